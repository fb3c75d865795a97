#include "recording_layer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>

#include "platform/mm.h"
#include "platform/pass_input.h"
#include "platform/value_ranges.h"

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
    PassInput hands;  // the same rule as the real layers
    std::map<int, std::pair<int, int>> sprites;   // id -> drawn size
    std::map<int, std::pair<const unsigned char*, std::size_t>> sprite_data;
    std::map<int, std::size_t> sounds;
    std::map<int, int> volumes;
    std::vector<std::uint8_t> kept;
    std::vector<KeepCall> keeps;
    std::vector<std::string> forgets;
};

State& st() {
    static State s;
    return s;
}

// The reference points into the log vector and may dangle after the next record(), so callers fill
// in the remaining fields before recording anything else.
Call& record(Op op, int id = 0) {
    st().calls.push_back(Call{op, id, 0, 0, 0, 0, 0, st().passes});
    return st().calls.back();
}

// The size of a PNG from its header, without decoding it.
std::pair<int, int> png_size(const unsigned char* data, std::size_t size) {
    // Width and height are two 4-byte numbers at offsets 16 and 20, so 24 bytes is the least that
    // can be read. Shorter or null data gives a size of 0 by 0.
    if (!data || size < 24) return {0, 0};
    // The most significant byte comes first: bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [](const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; };
    return {be32(data + 16), be32(data + 20)};
}

// The scripted hands as events, in the order a real mouse sends them: the
// pointer goes there (or away), then the button and the keys change.
void feed_hands() {
    // Sends the whole scripted state, not just what changed. Both polls and the taps call this, so
    // the same state can be sent several times in one pass.
    State& s = st();
    const Input& in = s.input;
    const PassInput::Source source = in.finger ? PassInput::Source::touch : PassInput::Source::mouse;
    if (in.away) s.hands.pointer_away();
    else s.hands.pointer_moved(in.mouse_x, in.mouse_y, source);
    s.hands.left_button(in.left, source);
    s.hands.key(MM_KEY_RETURN, in.return_down);
    s.hands.key(MM_KEY_SPACE, in.space_down);
    s.hands.key(MM_KEY_UP, in.up);
    s.hands.key(MM_KEY_DOWN, in.down);
    s.hands.key(MM_KEY_LEFT, in.left_key);
    s.hands.key(MM_KEY_RIGHT, in.right);
    using B = PassInput::PadButton;
    s.hands.pad_button(B::up, in.pad_up);
    s.hands.pad_button(B::down, in.pad_down);
    s.hands.pad_button(B::left, in.pad_left);
    s.hands.pad_button(B::right, in.pad_right);
    s.hands.pad_button(B::south, in.pad_south);
    s.hands.pad_stick(in.stick_x, in.stick_y);
}

}  // namespace

void reset() { st() = State{}; }
Input& input() { return st().input; }
void queue_event(int event) { st().events.push_back(event); }
void seed_random(std::uint32_t seed) { st().engine.seed(seed); }
void script_random(std::vector<int> values) { st().scripted.assign(values.begin(), values.end()); }
void fail_window(bool fail) { st().fail_window = fail; }
void tap_left() {
    feed_hands();
    const PassInput::Source source = st().input.finger ? PassInput::Source::touch : PassInput::Source::mouse;
    st().hands.left_button(true, source);
    st().hands.left_button(false, source);
}
void start_with_finger() {
    st().input.finger = true;
    st().hands.start_lifted();
}
void tap_return() { tap_key(MM_KEY_RETURN); }
void tap_key(int key) {
    feed_hands();
    st().hands.key(key, true);
    st().hands.key(key, false);
}
void pads_gone() {
    Input& in = st().input;
    in.pad_up = in.pad_down = in.pad_left = in.pad_right = in.pad_south = false;
    in.stick_x = in.stick_y = 0;
    st().hands.pads_gone();
}
const std::vector<Call>& calls() { return st().calls; }
void clear_calls() { st().calls.clear(); }
int passes() { return st().passes; }
void set_kept(std::vector<std::uint8_t> bytes) { st().kept = std::move(bytes); }
const std::vector<std::uint8_t>& kept() { return st().kept; }
const std::vector<KeepCall>& keeps() { return st().keeps; }
const std::vector<std::string>& forgets() { return st().forgets; }

std::vector<Call> of(Op op, int pass) {
    std::vector<Call> out;
    for (const Call& c : st().calls)
        if (c.op == op && (pass < 0 || c.pass == pass)) out.push_back(c);
    return out;
}

std::vector<Call> last_frame() {
    const auto& calls = st().calls;
    // Ends up one past the last flip, so draws of a frame still in progress are left out. For
    // clear, draw A, flip, clear, draw B, end is 3, begin is 1 and only A is returned.
    std::size_t end = calls.size();
    while (end > 0 && calls[end - 1].op != Op::flip) --end;
    if (end == 0) return {};
    // Stops just after the nearest clear before that flip; with no clear in the log it reaches 0
    // and takes in everything from the start.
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
std::vector<unsigned char> sprite_png(int id) {
    auto it = st().sprite_data.find(id);
    if (it == st().sprite_data.end()) return {};
    return {it->second.first, it->second.first + it->second.second};
}
std::pair<int, int> sprite_size(int id) {
    auto it = st().sprites.find(id);
    return it == st().sprites.end() ? std::pair<int, int>{0, 0} : it->second;
}
bool sound_registered(int id) { return st().sounds.count(id) != 0; }
// The count check comes first because operator[] would insert an unknown id, and sound_registered
// would then report it as present.
std::size_t sound_bytes(int id) { return st().sounds.count(id) ? st().sounds[id] : 0; }
int sound_volume(int id) { return st().volumes.count(id) ? st().volumes[id] : -1; }
bool window_open() { return st().window; }
std::string window_title() { return st().title; }

}  // namespace rec

using rec::Call;
using rec::Op;
using rec::record;
using rec::st;
using rec::feed_hands;

bool mm_open_window(int width, int height, const char* title, const unsigned char*, std::size_t) {
    Call& c = record(Op::open_window);
    c.x = width;
    c.y = height;
    // The attempt is already logged at this point, but a failed open leaves the window flag, the
    // title and the screen size as they were.
    if (st().fail_window) return false;
    st().hands.set_screen(width, height);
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
    // Logged even when the queue is empty, with MM_EVENT_NONE as the id.
    record(Op::next_event, ev);
    return ev;
}

void mm_clear_screen(std::uint32_t colour) { record(Op::clear_screen, static_cast<int>(colour)); }

void mm_flip() {
    // Recorded before the counter goes up, so a flip belongs to the pass it ends: the first flip
    // carries pass 0 and the calls after it pass 1.
    record(Op::flip);
    ++st().passes;
}

void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    record(Op::load_sprite, id).x = static_cast<int>(size);
    // An empty load is logged but registers nothing, and a sprite already held under this id
    // stays.
    if (!png || size == 0) return;
    st().sprites[id] = rec::png_size(png, size);
    st().sprite_data[id] = {png, size};
}

void mm_copy_sprite(int source, int id) {
    record(Op::copy_sprite, id).x = source;
    if (!st().sprite_data.count(source)) return;
    auto [data, size] = st().sprite_data[source];
    // Read from the PNG header again because the source's stored size may have been zoomed: a 60
    // by 60 image zoomed to 30 by 30 still gives a 60 by 60 copy.
    st().sprites[id] = rec::png_size(data, size);  // at the source's own size
    st().sprite_data[id] = {data, size};
}

void mm_zoom_sprite(int id, int width, int height) {
    Call& c = record(Op::zoom_sprite, id);
    c.x = width;
    c.y = height;
    // Without this check, zooming an unknown id would create an entry and make it look registered.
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

// The scripted hands reach the pass input only while the window has the
// focus, as a real window's events do.
void mm_poll_mouse() {
    record(Op::poll_mouse);
    // Feeding comes before sampling so that this pass sees the scripted state. Without focus the
    // sample is still taken, but nothing new is fed.
    if (st().input.focus) feed_hands();
    st().hands.poll_pointer(st().input.focus);
}

int mm_mouse_x() { return st().hands.pointer().x; }
int mm_mouse_y() { return st().hands.pointer().y; }
int mm_mouse_button(int button) { return st().hands.button(button); }
int mm_pointer_kind() { return st().hands.pointer().kind; }

void mm_place_mouse(int x, int y) {
    Call& c = record(Op::place_mouse);
    c.x = x;
    c.y = y;
    // The returned position is written back to the script, and away is cleared, because the next
    // feed_hands would otherwise move the pointer off again.
    const PassInput::Pointer at = st().hands.place(x, y);
    st().input.mouse_x = at.x;  // the scripted hand is moved there too
    st().input.mouse_y = at.y;
    st().input.away = false;
}

void mm_poll_keyboard() {
    record(Op::poll_keyboard);
    if (st().input.focus) feed_hands();
    st().hands.poll_keys(st().input.focus);
}

int mm_key_released(int key) { return st().hands.key_released(key); }
int mm_key_down(int key) { return st().hands.key_down(key); }
int mm_key_pressed(int key) { return st().hands.key_pressed(key); }

void mm_delay(int ms) { record(Op::delay).x = ms; }

int mm_random(int max, int min) {
    const RandomRange range = RandomRange::of(max, min);
    int v;
    if (!st().scripted.empty()) {
        v = st().scripted.front();
        st().scripted.pop_front();
        // The value has already left the queue, and the throw comes before record(), so a rejected
        // value is used up without appearing in the log.
        if (!range.holds(v)) throw std::logic_error("scripted random value outside the range asked");
    } else {
        // Scripted values do not advance the engine, so a given seed yields the same numbers
        // however many scripted ones came first.
        v = std::uniform_int_distribution<int>(range.min, range.max)(st().engine);
    }
    Call& c = record(Op::random);
    c.x = v;
    c.min = range.min;
    c.max = range.max;
    return v;
}

void mm_keep_game(const std::uint8_t* data, std::size_t size) {
    record(Op::keep_game).x = static_cast<int>(size);
    st().kept.assign(data, data + size);
    st().keeps.push_back(rec::KeepCall{st().passes, st().kept});
}

std::size_t mm_kept_game(std::uint8_t* data, std::size_t capacity) {
    const std::vector<std::uint8_t>& k = st().kept;
    record(Op::kept_game).x = static_cast<int>(k.size());
    if (!k.empty()) std::memcpy(data, k.data(), std::min(capacity, k.size()));
    return k.size();
}

void mm_forget_game(const char* why) {
    record(Op::forget_game);
    st().kept.clear();
    st().forgets.push_back(why ? why : "");
}

void mm_shutdown() {
    record(Op::shutdown);
    // Only the window flag changes; the log, sprites and sounds can still be queried after
    // shutdown.
    st().window = false;
}
