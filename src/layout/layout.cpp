#include "layout.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "asset_ids.h"

std::int32_t round_even(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

namespace {

const Layout* current = &landscape_layout;

}  // namespace

std::int32_t PivotMap::col(int x) const { return round_even(static_cast<double>(x - origin.x) * scale + offset); }
std::int32_t PivotMap::row(int y) const { return round_even(static_cast<double>(y - origin.y) * scale + offset); }

int NumberPlace::base_for(int number) const {
    for (int i = 0; i < 6; ++i)
        if (number <= up_to[i]) return base_x[i];
    return base_x[5];
}

const Layout landscape_layout = {
    "landscape",
    1024, 719,
    {500, 150},
    {sprite::background, sprite::target_panel, sprite::close, sprite::bar_left, sprite::bar_right,
     sprite::tile_base, sprite::grey_tile_base, 72, true},
    // background, panels, control bar halves, arrow, field plate, banner, level digit
    {0, 0}, {50, 50}, {546, 50}, {50, 501}, {547, 501}, {486, 251},
    {672, 516},
    {296, 216},
    {909, 537},
    // close, shuffle, restart, random, sound, next, differences, level
    {{985, 10}, {984, 1014, 10, 39}},
    {{72, 516}, {73, 138, 517, 581}},
    {{177, 516}, {179, 243, 517, 581}},
    {{282, 516}, {283, 348, 517, 581}},
    {{387, 516}, {388, 452, 517, 581}},
    {{567, 516}, {568, 633, 517, 581}},
    {{777, 516}, {778, 843, 517, 581}},
    {{885, 516}, {885, 955, 517, 581}},
    // the keys' walk along the bar: the field plate stepped over
    {{{Control::shuffle, Control::restart, Control::random, Control::sound, Control::next, Control::differences,
       Control::level, Control::none}}},
    // board, target
    {61, 61, 67},
    {557, 61, 67},
    {{0, 0}, 0.01424348, -0.7075791},
    {-36, -38},
    {0, 0},
    {535, 20, {9, 19, 99, 100, 101, 105}, {674, 662, 664, 651, 653, 652}},
    {-109, -30},
    {10, 1000}, {750, 1400},
};

const Layout portrait_layout = {
    "portrait",
    470, 950,
    {400, 600},  // beside the target, on no pivot
    {sprite::portrait_background, sprite::portrait_target_panel, sprite::portrait_close, sprite::portrait_bar_top,
     sprite::portrait_bar_bottom, sprite::small_tile_base, sprite::small_grey_tile_base, 36, false},
    // background, panels, control bar rows, arrow (not drawn), field plate, banner, level digit
    {0, 0}, {20, 72}, {127, 512}, {21, 738}, {21, 844}, {0, 0},
    {148, 852},
    {21, 238},
    {382, 873},
    // close (a fingertip's size), shuffle, restart, random, sound; next, differences, level
    {{404, 6}, {403, 464, 5, 66}},
    {{43, 746}, {44, 109, 747, 811}},
    {{148, 746}, {150, 214, 747, 811}},
    {{253, 746}, {254, 319, 747, 811}},
    {{358, 746}, {359, 423, 747, 811}},
    {{43, 852}, {44, 109, 853, 917}},
    {{253, 852}, {254, 319, 853, 917}},
    {{358, 852}, {358, 428, 853, 917}},
    // the keys' walk: the two rows of four, the field plate stepped over
    {{{Control::shuffle, Control::restart, Control::random, Control::sound, Control::none},
      {Control::next, Control::differences, Control::level, Control::none}}},
    // board, target (half-size tiles, 34 apart)
    {31, 83, 67},
    {132, 517, 34},
    {{-30, 22}, 0.01424348, -0.7075791},
    {-36, -38},
    {-30, 22},
    {871, 20, {9, 19, 99, 100, 101, 105}, {150, 138, 140, 127, 129, 128}},
    {-128, -8},  // the burst's centre 3 pixels right of the board's, as far left as the game's byte holds
    {10, 446}, {981, 1631},
};

const Layout wide_layout = {
    "wide",
    944, 480,
    {578, 330},  // between the target and the title, on no pivot
    {sprite::wide_background, sprite::portrait_target_panel, sprite::wide_close, sprite::wide_bar_top,
     sprite::wide_bar_bottom, sprite::small_tile_base, sprite::small_grey_tile_base, 36, false},
    // background, panels, control bar halves (two rows of two each), arrow (not drawn), field plate, banner,
    // level digit
    {0, 0}, {20, 25}, {470, 25}, {706, 72}, {706, 272}, {0, 0},
    {833, 280},
    {258, 191},
    {857, 399},
    // close (a fingertip's size, in the corner), shuffle, restart; random, sound; next; differences, level
    {{874, 4}, {873, 938, 3, 68}},
    {{728, 80}, {729, 794, 81, 145}},
    {{833, 80}, {835, 899, 81, 145}},
    {{728, 178}, {729, 794, 179, 243}},
    {{833, 178}, {834, 898, 179, 243}},
    {{728, 280}, {729, 794, 281, 345}},
    {{728, 378}, {729, 794, 379, 443}},
    {{833, 378}, {833, 903, 379, 443}},
    // the keys' walk: four rows of two, the field plate stepped over
    {{{Control::shuffle, Control::restart, Control::none},
      {Control::random, Control::sound, Control::none},
      {Control::next, Control::none},
      {Control::differences, Control::level, Control::none}},
     true},  // beside the board
    // board, target (half-size tiles, 34 apart)
    {31, 36, 67},
    {475, 30, 34},
    {{-30, -25}, 0.01424348, -0.7075791},
    {-36, -38},
    {-30, -25},
    {299, 20, {9, 19, 99, 100, 101, 105}, {835, 823, 825, 812, 814, 813}},
    {-128, -55},  // moved with the board would be -139, past what the game's byte holds
    {10, 920}, {511, 1161},
};

int KeyWalk::length(int row) const {
    if (row < 0 || row >= most_rows) return 0;
    int n = 0;
    while (n < most_per_row && rows[row][n] != Control::none) ++n;
    return n;
}

const ButtonPlace* Layout::button(Control c) const {
    switch (c) {
        case Control::none: return nullptr;
        case Control::close: return &close;
        case Control::shuffle: return &shuffle;
        case Control::restart: return &restart;
        case Control::random: return &random;
        case Control::sound: return &sound;
        case Control::next: return &next;
        case Control::differences: return &differences;
        case Control::level: return &level;
    }
    return nullptr;
}

const char* control_name(Control c) {
    switch (c) {
        case Control::none: return "none";
        case Control::close: return "close";
        case Control::shuffle: return "shuffle";
        case Control::restart: return "restart";
        case Control::random: return "random";
        case Control::sound: return "sound";
        case Control::next: return "next";
        case Control::differences: return "differences";
        case Control::level: return "level";
    }
    return "none";
}

const Layout& layout() { return *current; }
void use_layout(const Layout& l) { current = &l; }

const Layout* layout_named(const char* arrangement) {
    for (const Layout* l : {&landscape_layout, &portrait_layout, &wide_layout})
        if (std::strcmp(l->arrangement, arrangement) == 0) return l;
    return nullptr;
}
