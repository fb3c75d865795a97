#include "recording_layer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>

#include "platform/input_sampler.h"
#include "platform/key_memory.h"
#include "platform/mm.h"

namespace rec {
namespace {

struct State {
    std::vector<Call> calls;
    Input input;
    std::deque<int> events;
    std::mt19937 engine{1};
    std::deque<int> scripted;
    bool fail_window = false;
    bool window = false;
    std::string title;
    int passes = 0;
    int sample_x = 0, sample_y = 0;
    bool sample_left = false;
    bool sample_return = false;
    KeyReleaseMemory return_memory;
    InputSampler sampler;  // the same rule as the real layers
    std::map<int, std::pair<int, int>> sprites;   // id -> drawn size
    std::map<int, std::pair<const unsigned char*, std::size_t>> sprite_data;
    std::map<int, std::size_t> sounds;
    std::map<int, int> volumes;
};

State& st() {
    static State s;
    return s;
}

Call& record(Op op, int id = 0) {
    st().calls.push_back(Call{op, id, 0, 0, 0, 0, 0, st().passes});
    return st().calls.back();
}

// The size of a PNG from its header, without decoding it.
std::pair<int, int> png_size(const unsigned char* data, std::size_t size) {
    if (!data || size < 24) return {0, 0};
    auto be32 = [](const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; };
    return {be32(data + 16), be32(data + 20)};
}

// The scripted hands as events, in the order a real mouse sends them: the
// pointer goes there, then the button and the key change.
void feed_sampler() {
    State& s = st();
    s.sampler.pointer_moved(std::clamp(s.input.mouse_x, 0, 1023), std::clamp(s.input.mouse_y, 0, 718));
    s.sampler.left_button(s.input.left);
    s.sampler.return_key(s.input.return_down);
}

}  // namespace

void reset() { st() = State{}; }
Input& input() { return st().input; }
void queue_event(int event) { st().events.push_back(event); }
void seed_random(std::uint32_t seed) { st().engine.seed(seed); }
void script_random(std::vector<int> values) { st().scripted.assign(values.begin(), values.end()); }
void fail_window(bool fail) { st().fail_window = fail; }
void tap_left() {
    feed_sampler();
    st().sampler.left_button(true);
    st().sampler.left_button(false);
}
void tap_return() {
    feed_sampler();
    st().sampler.return_key(true);
    st().sampler.return_key(false);
}
const std::vector<Call>& calls() { return st().calls; }
void clear_calls() { st().calls.clear(); }
int passes() { return st().passes; }

std::vector<Call> of(Op op, int pass) {
    std::vector<Call> out;
    for (const Call& c : st().calls)
        if (c.op == op && (pass < 0 || c.pass == pass)) out.push_back(c);
    return out;
}

std::vector<Call> last_frame() {
    const auto& calls = st().calls;
    std::size_t end = calls.size();
    while (end > 0 && calls[end - 1].op != Op::flip) --end;
    if (end == 0) return {};
    std::size_t begin = end - 1;
    while (begin > 0 && calls[begin - 1].op != Op::clear_screen) --begin;
    std::vector<Call> out;
    for (std::size_t i = begin; i < end; ++i)
        if (calls[i].op == Op::draw) out.push_back(calls[i]);
    return out;
}

std::vector<Call> last_frame_draws(int id) {
    std::vector<Call> out;
    for (const Call& c : last_frame())
        if (c.id == id) out.push_back(c);
    return out;
}

std::vector<int> played(int pass) {
    std::vector<int> out;
    for (const Call& c : of(Op::play, pass)) out.push_back(c.id);
    return out;
}

bool sprite_registered(int id) { return st().sprites.count(id) != 0; }
std::pair<int, int> sprite_size(int id) {
    auto it = st().sprites.find(id);
    return it == st().sprites.end() ? std::pair<int, int>{0, 0} : it->second;
}
bool sound_registered(int id) { return st().sounds.count(id) != 0; }
std::size_t sound_bytes(int id) { return st().sounds.count(id) ? st().sounds[id] : 0; }
int sound_volume(int id) { return st().volumes.count(id) ? st().volumes[id] : -1; }
bool window_open() { return st().window; }
std::string window_title() { return st().title; }

}  // namespace rec

using rec::Call;
using rec::Op;
using rec::record;
using rec::st;
using rec::feed_sampler;

bool mm_open_window(int width, int height, const char* title, const unsigned char*, std::size_t) {
    Call& c = record(Op::open_window);
    c.x = width;
    c.y = height;
    if (st().fail_window) return false;
    st().window = true;
    st().title = title ? title : "";
    return true;
}

void mm_window_on_top() { record(Op::window_on_top); }

void mm_open_screen(int width, int height) {
    Call& c = record(Op::open_screen);
    c.x = width;
    c.y = height;
}

int mm_next_event() {
    int ev = MM_EVENT_NONE;
    if (!st().events.empty()) {
        ev = st().events.front();
        st().events.pop_front();
    }
    record(Op::next_event, ev);
    return ev;
}

void mm_clear_screen(std::uint32_t colour) { record(Op::clear_screen, static_cast<int>(colour)); }

void mm_flip() {
    record(Op::flip);
    ++st().passes;
}

void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    record(Op::load_sprite, id).x = static_cast<int>(size);
    if (!png || size == 0) return;
    st().sprites[id] = rec::png_size(png, size);
    st().sprite_data[id] = {png, size};
}

void mm_copy_sprite(int source, int id) {
    record(Op::copy_sprite, id).x = source;
    if (!st().sprite_data.count(source)) return;
    auto [data, size] = st().sprite_data[source];
    st().sprites[id] = rec::png_size(data, size);  // at the source's own size
    st().sprite_data[id] = {data, size};
}

void mm_zoom_sprite(int id, int width, int height) {
    Call& c = record(Op::zoom_sprite, id);
    c.x = width;
    c.y = height;
    if (st().sprites.count(id)) st().sprites[id] = {width, height};
}

void mm_draw_sprite(int id, int x, int y, int intensity) {
    Call& c = record(Op::draw, id);
    c.x = x;
    c.y = y;
    c.intensity = intensity;
}

void mm_load_sound(int id, const unsigned char* data, std::size_t size) {
    record(Op::load_sound, id).x = static_cast<int>(size);
    if (data && size) st().sounds[id] = size;
}

void mm_play_sound(int id) { record(Op::play, id); }
void mm_stop_sound(int id) { record(Op::stop, id); }

void mm_sound_volume(int id, int volume) {
    record(Op::volume, id).x = volume;
    st().volumes[id] = volume;
}

void mm_poll_mouse() {
    record(Op::poll_mouse);
    if (!st().input.focus) {  // the position holds; the button is let go
        st().sampler.focus_lost();
        st().sample_left = false;
        return;
    }
    feed_sampler();
    InputSampler::Sample s = st().sampler.sample_pointer();
    st().sample_x = s.x;
    st().sample_y = s.y;
    st().sample_left = s.left;
}

int mm_mouse_x() { return st().sample_x; }
int mm_mouse_y() { return st().sample_y; }
int mm_mouse_button(int button) { return button == 1 && st().sample_left ? 1 : 0; }

void mm_place_mouse(int x, int y) {
    Call& c = record(Op::place_mouse);
    c.x = x;
    c.y = y;
    st().input.mouse_x = st().sample_x = x;
    st().input.mouse_y = st().sample_y = y;
    st().sampler.place(x, y);
}

void mm_poll_keyboard() {
    record(Op::poll_keyboard);
    if (!st().input.focus) return;
    feed_sampler();
    st().sample_return = st().sampler.sample_return();
}

int mm_key_released(int key) {
    if (key != MM_KEY_RETURN) return 0;
    return st().return_memory.ask(st().sample_return);
}

void mm_delay(int ms) { record(Op::delay).x = ms; }

int mm_random(int max, int min) {
    int v;
    if (!st().scripted.empty()) {
        v = st().scripted.front();
        st().scripted.pop_front();
        if (v < min || v > max) throw std::logic_error("scripted random value outside the range asked");
    } else {
        v = std::uniform_int_distribution<int>(min, max)(st().engine);
    }
    Call& c = record(Op::random);
    c.x = v;
    c.min = min;
    c.max = max;
    return v;
}

void mm_shutdown() {
    record(Op::shutdown);
    st().window = false;
}
