// Costs of the game's own work, without any drawing: one pass of the loop,
// the hardest shuffle, and decoding every embedded image at start-up.
//   build/tests/bench/quarvel_bench (scripts/bench.sh runs it)
#include <benchmark/benchmark.h>

#include "asset_ids.h"
#include "platform/decode.h"
#include "play/control_bar.h"
#include "platform/mm.h"
#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "recording_layer.h"
#include "shell/embedded.h"
#include "shell/game.h"

namespace {

void start_game() {
    rec::reset();
    reset_game_variables();
    set_start_values();
    setup_game();
}

// A pass of a settled game, the pointer parked off the board: what the
// game itself costs while the player only thinks.
void BM_IdlePass(benchmark::State& state) {
    start_game();
    rec::input().mouse_x = 1000;
    rec::input().mouse_y = 300;
    int n = 0;
    for (auto _ : state) {
        game_pass();
        if (++n % 4096 == 0) rec::clear_calls();
    }
}
BENCHMARK(BM_IdlePass);

// A pass with the pointer resting on a pivot: markers, highlight and the
// full board and target drawn.
void BM_GamePass(benchmark::State& state) {
    start_game();
    rec::input().mouse_x = 195;
    rec::input().mouse_y = 195;
    int n = 0;
    for (auto _ : state) {
        game_pass();
        if (++n % 4096 == 0) rec::clear_calls();
    }
}
BENCHMARK(BM_GamePass);

void BM_ShuffleLevel9(benchmark::State& state) {
    start_game();
    puzzle.difficulty = 9;
    for (auto _ : state) shuffle_board(puzzle, mm_random);
}
BENCHMARK(BM_ShuffleLevel9);

void BM_DecodeEveryImage(benchmark::State& state) {
    for (auto _ : state) {
        for (int id = sprite::pointer; id <= sprite::grey_tile(sprite::grey_tile_last); ++id) {
            EmbeddedFile f = embedded_sprite(id);
            if (!f.data) continue;
            DecodedImage img;
            decode_png(f.data, f.size, img);
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
}
BENCHMARK(BM_DecodeEveryImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
