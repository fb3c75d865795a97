// The floor the game is measured against: the most naive program of the
// game's shape. Every pass it clears, draws the sprites of a typical settled
// frame of the game with plain SDL_RenderCopy and presents, 60 passes a
// second by the clock. It borrows from the game only the list of draws (one
// pass of the real game in the recording layer) and the embedded images.
//   QUARVEL_STATS=file build-bench/tests/bench/quarvel_floor
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include "platform/decode.h"
#include "pass_stats.h"
#include "recording_layer.h"
#include "shell/embedded.h"
#include "shell/game.h"
#include "typical_frame.h"

namespace {

SDL_Texture* texture_of(SDL_Renderer* renderer, int id) {
    int source = embedded_sprite_copy_of(id);
    EmbeddedFile f = embedded_sprite(source ? source : id);
    DecodedImage img;
    if (!f.data || !decode_png(f.data, f.size, img)) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int, char**) {
    const std::vector<rec::Call> frame = typical_frame();

    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Quarvel floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1024, 719, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;

    struct Sprite {
        SDL_Texture* texture;
        int w, h;
    };
    std::map<int, Sprite> sprites;
    for (const rec::Call& d : frame) {
        if (sprites.count(d.id)) continue;
        auto [w, h] = rec::sprite_size(d.id);
        sprites[d.id] = {texture_of(renderer, d.id), w, h};
    }

    PassStats stats(std::getenv("QUARVEL_STATS"));
    const auto period = std::chrono::nanoseconds(16'666'667);
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) {
                stats.write();
                SDL_Quit();
                return 0;
            }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const rec::Call& d : frame) {
            const Sprite& s = sprites[d.id];
            SDL_SetTextureAlphaMod(s.texture, static_cast<Uint8>(d.intensity));
            SDL_Rect dst{d.x, d.y, s.w, s.h};
            SDL_RenderCopy(renderer, s.texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        stats.pass(true);
        next += period;
        const auto now = std::chrono::steady_clock::now();
        if (next < now - period) next = now;  // fell behind: start anew
        std::this_thread::sleep_until(next);
    }
}
