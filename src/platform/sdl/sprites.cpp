// The sprites of the SDL layer. A sprite is registered at start-up but
// decoded only when a frame first draws it: the first frame needs a third
// of the images, and many (the burst, the grey tiles, the banner) may never
// be shown in a session. The texture keeps only the visible part of the
// image (see image_trim.h).

#include "sprites.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "../decode.h"
#include "../image_trim.h"
#include "savings.h"

namespace sdl::sprites {
namespace {

struct Sprite {
    const unsigned char* png = nullptr;  // embedded data, decoded on first draw
    std::size_t png_size = 0;
    bool zoomed = false;
    int width = 0;  // drawn size: the image's own, or as zoomed
    int height = 0;
    bool decoded = false;            // tried already; texture may still be null
    SDL_Texture* texture = nullptr;  // null: bad data, or nothing visible
    ImageTrim trim;                  // the part of the image in the texture
};
std::map<int, Sprite> sprites;
SDL_Renderer* screen = nullptr;  // null before mm_open_screen and after shut-down

// A decoded image, cut to its visible part; no SDL here, so any thread may
// make one.
struct Prepared {
    bool ok = false;
    DecodedImage image;  // rgba holds only the trimmed rectangle
    ImageTrim trim;
};

Prepared prepare_one(const Sprite& s) {
    Prepared p;
    p.ok = decode_png(s.png, s.png_size, p.image);
    if (!p.ok) return p;
    if (s.zoomed) {
        // Scaled as a whole: nearest-neighbour of a cut part would not
        // land on the same pixels.
        p.trim = {0, 0, p.image.width, p.image.height, false};
        return p;
    }
    p.trim = find_trim(p.image.rgba, p.image.width, p.image.height);
    if (!measuring().savings.trim) {
        const bool whole = p.trim.width == p.image.width && p.trim.height == p.image.height;
        p.trim = {0, 0, p.image.width, p.image.height, p.trim.opaque && whole};
        return p;
    }
    apply_trim(p.image.rgba, p.image.width, p.trim);
    return p;
}

void make_texture(Sprite& s, const Prepared& p) {
    s.decoded = true;
    if (!p.ok) return;
    if (!s.zoomed) {
        s.width = p.image.width;
        s.height = p.image.height;
    }
    s.trim = p.trim;
    if (p.trim.width == 0 || !screen) return;
    s.texture = SDL_CreateTexture(screen, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.trim.width,
                                  p.trim.height);
    if (!s.texture) return;
    SDL_UpdateTexture(s.texture, nullptr, p.image.rgba.data(), p.trim.width * 4);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
}

// Made anew on its next draw.
void drop_texture(Sprite& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.decoded = false;
}

// Whether there was one to forget.
bool forget(int id) {
    auto it = sprites.find(id);
    if (it == sprites.end()) return false;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sprites.erase(it);
    return true;
}

// A render device that was reset took every texture with it: each is made
// anew on its next draw.
int SDLCALL watch_device(void*, SDL_Event* ev) {
    if (ev->type == SDL_RENDER_DEVICE_RESET)
        for (auto& [id, s] : sprites) drop_texture(s);
    return 1;
}

}  // namespace

void draw_on(SDL_Renderer* renderer) {
    screen = renderer;
    SDL_AddEventWatch(watch_device, nullptr);
}

bool load(int id, const unsigned char* png, std::size_t size) {
    const bool replaced = forget(id);
    if (!png || size == 0) return replaced;
    Sprite s;
    s.png = png;
    s.png_size = size;
    if (!measuring().savings.lazy) make_texture(s, prepare_one(s));
    sprites[id] = s;
    return replaced;
}

bool copy(int source, int id) {
    auto it = sprites.find(source);
    if (it == sprites.end() || source == id) return false;
    return load(id, it->second.png, it->second.png_size);  // own texture: independent
}

bool zoom(int id, int width, int height) {
    auto it = sprites.find(id);
    if (it == sprites.end() || width <= 0 || height <= 0) return false;
    Sprite& s = it->second;
    if (s.decoded && !s.zoomed) drop_texture(s);  // cut to its visible part: decoded again whole
    s.zoomed = true;
    s.width = width;
    s.height = height;
    return true;
}

bool registered(int id) { return sprites.count(id) != 0; }

// Decodes spread over the cores (the first frame holds dozens), then the
// textures made on this thread in the order of the frame's draws.
void prepare(const std::vector<FrameMemory::Draw>& draws) {
    std::vector<Sprite*> fresh;
    for (const FrameMemory::Draw& d : draws) {
        auto it = sprites.find(d.id);
        if (it == sprites.end()) continue;
        Sprite& s = it->second;
        if (!s.decoded && std::find(fresh.begin(), fresh.end(), &s) == fresh.end()) fresh.push_back(&s);
    }
    if (fresh.empty()) return;
    std::vector<Prepared> ready(fresh.size());
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(fresh.size(), cores) - 1;
    auto share = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < fresh.size(); i += step) ready[i] = prepare_one(*fresh[i]);
    };
    std::vector<std::thread> threads;
    for (std::size_t h = 1; h <= helpers; ++h) threads.emplace_back(share, h, helpers + 1);
    share(0, helpers + 1);
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < fresh.size(); ++i) make_texture(*fresh[i], ready[i]);
    ready.clear();
#if defined(__GLIBC__)
    // The decoded pixels now live in textures; hand their (and the helper
    // threads') freed heap back to the system.
    malloc_trim(0);
#endif
}

void draw(const FrameMemory::Draw& d) {
    auto it = sprites.find(d.id);
    if (it == sprites.end() || !it->second.texture) return;
    const Sprite& s = it->second;
    const Uint8 alpha = static_cast<Uint8>(d.intensity);
    // An opaque image at full strength covers what lies below it: copying
    // gives the same pixels as blending, for less work.
    const bool cover = measuring().savings.opaque && s.trim.opaque && alpha == 255;
    SDL_SetTextureBlendMode(s.texture, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(s.texture, alpha);
    const SDL_Rect dst = s.zoomed ? SDL_Rect{d.x, d.y, s.width, s.height}
                                  : SDL_Rect{d.x + s.trim.x, d.y + s.trim.y, s.trim.width, s.trim.height};
    SDL_RenderCopy(screen, s.texture, nullptr, &dst);  // clipped by the renderer
}

FrameMemory::Rect area(const FrameMemory::Draw& d) {
    auto it = sprites.find(d.id);  // the frame on screen may show a sprite since forgotten
    if (it == sprites.end() || !it->second.texture) return {d.x, d.y, 0, 0};
    const Sprite& s = it->second;
    if (s.zoomed) return {d.x, d.y, s.width, s.height};
    return {d.x + s.trim.x, d.y + s.trim.y, s.trim.width, s.trim.height};
}

bool zoomed(int id) {
    auto it = sprites.find(id);
    return it != sprites.end() && it->second.zoomed;
}

void release() {
    if (screen) SDL_DelEventWatch(watch_device, nullptr);
    screen = nullptr;
    for (auto& [id, s] : sprites)
        if (s.texture) SDL_DestroyTexture(s.texture);
    sprites.clear();
}

}  // namespace sdl::sprites
