// The benchmark build of the game: the real game and its SDL layer, which in
// this build counts its passes and presents and can leave out its savings
// (see counting.h), and can start in a scene the benchmark and the tests
// cannot reach by mouse alone, named by QUARVEL_BENCH_SCENE:
//   celebration   a solve just made: hearts rising, banner at full strength;
//   banner_fade   the banner alone, standing still for 3 s, then fading.
// and still frames for comparing the pixels of two builds (same_pixels.py):
//   burst:K       burst image K (1..24) standing over the board;
//   banner:I      the banner standing at intensity I;
//   hearts        the fifteen hearts standing, some cut by the window's edges;
//   hearts_pass   the fifteen hearts rising fast through the window and out.
// QUARVEL_BENCH_PICTURE=N starts with picture N in place of a random one.
// QUARVEL_HOLD names the passes at whose end the game stops for a test to
// look at the window (see counting.h), a comma-separated list of
//   board:I   each pass that drew the board fading in at opacity I (1..254),
//             once in each fade a button starts;
//   banner:P  the banner's P-th pass after a solve (1: the solve's own).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "asset_ids.h"
#include "counting.h"
#include "play/board_view.h"
#include "play/celebration.h"
#include "play/control_bar.h"
#include "puzzle/board.h"
#include "puzzle/solve.h"
#include "shell/game.h"

namespace {

bool scene_is(const char* name) {
    const char* scene = std::getenv("QUARVEL_BENCH_SCENE");
    return scene && std::strcmp(scene, name) == 0;
}

// The number after "name:" in the scene, or -1.
int scene_value(const char* name) {
    const char* scene = std::getenv("QUARVEL_BENCH_SCENE");
    const std::size_t n = std::strlen(name);
    if (!scene || std::strncmp(scene, name, n) != 0 || scene[n] != ':') return -1;
    return std::atoi(scene + n + 1);
}

void start_scene() {
    if (const char* n = std::getenv("QUARVEL_BENCH_PICTURE"); n && std::atoi(n) >= 1 && std::atoi(n) <= 105) {
        puzzle.puzzle_number = std::atoi(n);
        load_puzzle(puzzle);
    }
    if (scene_is("celebration") || scene_is("banner_fade")) {
        puzzle.game_state = GameState::solved;
        celebration.banner_on = 1;
        celebration.banner_intensity = 255;
    }
    if (scene_is("celebration")) launch_hearts();
    if (scene_is("banner_fade")) celebration.banner_passes = banner_full_passes - 180;

    if (int k = scene_value("burst"); k >= sprite::burst_first && k <= sprite::burst_last)
        control_bar.shuffle_anim_frame = static_cast<std::uint8_t>(k);
    if (int i = scene_value("banner"); i >= 1 && i <= 255) {
        puzzle.game_state = GameState::solved;
        celebration.banner_on = 1;
        celebration.banner_intensity = static_cast<std::uint8_t>(i);
        celebration.banner_passes = -1'000'000;  // stands for hours
    }
    if (scene_is("hearts_pass")) {
        celebration.hearts_active = 1;
        for (int i = 1; i <= heart_count; ++i) {
            celebration.heart_x[i] = -20 + 73 * (i - 1);
            celebration.heart_y[i] = 720 + 13 * i;
            celebration.heart_speed[i] = static_cast<std::int8_t>(2 + i % 2);
        }
    }
    if (scene_is("hearts")) {
        celebration.hearts_active = 1;
        for (int i = 1; i <= heart_count; ++i) {
            celebration.heart_x[i] = -20 + 73 * (i - 1);
            celebration.heart_y[i] = (i % 3 == 0) ? 700 : 40 * i - 30;
            celebration.heart_speed[i] = 0;
        }
    }
}

// The value after "name:" in QUARVEL_HOLD's list, or -1.
int hold_value(const char* name) {
    const char* list = std::getenv("QUARVEL_HOLD");
    const std::size_t n = std::strlen(name);
    for (const char* p = list; p && *p; p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : nullptr)
        if (std::strncmp(p, name, n) == 0 && p[n] == ':') return std::atoi(p + n + 1);
    return -1;
}

int hold_board = -1, hold_banner = -1;

bool hold_here() {
    return (hold_board >= 1 && hold_board <= 254 && board_view.board_intensity == hold_board) ||
           (hold_banner >= 1 && celebration.banner_shown && celebration.banner_passes == hold_banner);
}

}  // namespace

int main() {
    hold_board = hold_value("board");
    hold_banner = hold_value("banner");
    start_counting(hold_board > 0 || hold_banner > 0 ? hold_here : nullptr);
    reset_game_variables();
    set_start_values();
    start_scene();
    run_game();
}
