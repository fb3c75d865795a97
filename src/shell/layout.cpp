/*
 * Holds the landscape arrangement and a pointer to the arrangement in use, which layout() reads
 * and use_layout() changes. The small mappings here turn a pointer position into a pivot and a
 * puzzle number into the place of its digits.
 */
#include "layout.h"

#include <cmath>

std::int32_t round_even(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

namespace {

const Layout* current = &landscape_layout;

}  // namespace

// In landscape, x = 195 gives about 2.07 and so column 2, while x = 0 gives -1: the result is not
// clamped to 1..5.
std::int32_t PivotMap::col(int x) const { return round_even(static_cast<double>(x - origin.x) * scale + offset); }
std::int32_t PivotMap::row(int y) const { return round_even(static_cast<double>(y - origin.y) * scale + offset); }

// The limits must ascend, as the first that fits wins: 50 fits 99 and starts at 664. Numbers above
// the last limit use the last base.
int NumberPlace::base_for(int number) const {
    for (int i = 0; i < 6; ++i)
        if (number <= up_to[i]) return base_x[i];
    return base_x[5];
}

const Layout landscape_layout = {
    "landscape",
    1024, 719,
    {500, 150},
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

const Layout& layout() { return *current; }
// Keeps the address, not a copy, so the layout must outlive its use.
void use_layout(const Layout& l) { current = &l; }
