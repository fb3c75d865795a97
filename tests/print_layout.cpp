// Prints an arrangement of the layout table as JSON, for the test harnesses
// that drive the real game and compose the frames they expect to see.
//
//   print_layout landscape out.json
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "layout/layout.h"

namespace {

// x comes first, so a point at 296, 216 is written as [296, 216]. Readers must index by position,
// as the pair carries no names.
std::string point(Point p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// The four hit numbers go out as left, right, top, bottom: both horizontal bounds first, then both
// vertical ones. A harness that reads them as left, top, right, bottom would aim at the wrong
// place.
std::string button(const ButtonPlace& b) {
    const HitBox& h = b.hit;
    return "{\"image\": " + point(b.image) + ", \"hit\": [" + std::to_string(h.left) + ", " +
           std::to_string(h.right) + ", " + std::to_string(h.top) + ", " + std::to_string(h.bottom) + "]}";
}

std::string grid(const CellGrid& g) {
    return "{\"x\": " + std::to_string(g.x) + ", \"y\": " + std::to_string(g.y) + ", \"step\": " +
           std::to_string(g.step) + "}";
}

// The bar as the arrow keys walk it: rows of button names.
std::string key_walk(const KeyWalk& w) {
    std::string out = "[";
    // The first empty row ends the walk, so rows in use must come first with no gap. The bound is
    // tested before the length, which keeps r inside the table when every row is filled.
    for (int r = 0; r < KeyWalk::most_rows && w.length(r) > 0; ++r) {
        out += r ? ", [" : "[";
        // Names are quoted but not escaped, so a control name must hold no quote or backslash.
        // Rows of two names and one come out as [["a", "b"], ["c"]].
        for (int i = 0; i < w.length(r); ++i) out += (i ? ", \"" : "\"") + std::string(control_name(w.rows[r][i])) + "\"";
        out += "]";
    }
    return out + "]";
}

std::string real(double v) {
    char text[32];
    // Seventeen significant digits let a reader get back exactly the same double, where a stream's
    // default six would round it; 0.1 becomes 0.10000000000000001. The longest finite result has
    // 24 characters, so 32 is enough. The value must be finite, since JSON has no infinity or NaN.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Builds the whole text by hand, with braces and commas inside the literals. A new field must
// therefore bring its own comma, and the last entry of each object must have none.
std::string json(const Layout& l) {
    std::ostringstream o;
    o << "{\n  \"arrangement\": \"" << l.arrangement << "\",\n"
      << "  \"screen\": {\"width\": " << l.width << ", \"height\": " << l.height << "},\n"
      << "  \"pointer_start\": " << point(l.pointer_start) << ",\n"
      << "  \"art\": {\"background\": " << l.art.background << ", \"target_panel\": " << l.art.target_panel
      << ", \"close\": " << l.art.close << ", \"bar_left\": " << l.art.bar_left << ", \"bar_right\": "
      << l.art.bar_right << ",\n          \"target_tile_base\": " << l.art.target_tile_base
      << ", \"target_grey_base\": " << l.art.target_grey_base << ", \"target_tile_size\": "
      << l.art.target_tile_size << ", \"arrow\": " << (l.art.arrow ? "true" : "false") << "},\n"
      << "  \"images\": {\n"
      << "    \"background\": " << point(l.background) << ", \"board_panel\": " << point(l.board_panel)
      << ", \"target_panel\": " << point(l.target_panel) << ",\n"
      << "    \"bar_left\": " << point(l.bar_left) << ", \"bar_right\": " << point(l.bar_right)
      << ", \"arrow\": " << point(l.arrow) << ",\n"
      << "    \"field\": " << point(l.field) << ", \"banner\": " << point(l.banner)
      << ", \"level_digit\": " << point(l.level_digit) << "\n  },\n"
      << "  \"buttons\": {\n"
      << "    \"close\": " << button(l.close) << ",\n"
      << "    \"shuffle\": " << button(l.shuffle) << ",\n"
      << "    \"restart\": " << button(l.restart) << ",\n"
      << "    \"random\": " << button(l.random) << ",\n"
      << "    \"sound\": " << button(l.sound) << ",\n"
      << "    \"next\": " << button(l.next) << ",\n"
      << "    \"differences\": " << button(l.differences) << ",\n"
      << "    \"level\": " << button(l.level) << "\n  },\n"
      << "  \"key_walk\": " << key_walk(l.key_walk) << ",\n"
      << "  \"board\": " << grid(l.board) << ",\n"
      << "  \"target\": " << grid(l.target) << ",\n"
      << "  \"pivot_map\": {\"origin\": " << point(l.pivot_map.origin) << ", \"scale\": " << real(l.pivot_map.scale)
      << ", \"offset\": " << real(l.pivot_map.offset) << "},\n"
      << "  \"hover\": " << point(l.hover) << ",\n"
      << "  \"markers_origin\": " << point(l.markers_origin) << ",\n"
      << "  \"puzzle_number\": {\"y\": " << l.puzzle_number.y << ", \"step\": " << l.puzzle_number.step
      << ", \"base_x\": [";
    // Joins two parallel arrays by index, giving six [up_to, base_x] pairs under the one key
    // base_x.
    for (int i = 0; i < 6; ++i)
        o << (i ? ", " : "") << "[" << l.puzzle_number.up_to[i] << ", " << l.puzzle_number.base_x[i] << "]";
    o << "]},\n"
      << "  \"burst\": " << point(l.burst) << ",\n"
      << "  \"hearts\": {\"x\": [" << l.hearts_x.from << ", " << l.hearts_x.to << "], \"y\": [" << l.hearts_y.from
      << ", " << l.hearts_y.to << "]}\n}\n";
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's own name, so exactly two arguments are required. Wrong usage exits
    // with 2, an unknown arrangement with 1.
    if (argc != 3) {
        std::cerr << "usage: print_layout ARRANGEMENT out.json\n";
        return 2;
    }
    // Looked up before the output is opened, because opening truncates: a mistyped name leaves an
    // existing file as it was.
    const Layout* l = layout_named(argv[1]);
    if (!l) {
        std::cerr << "print_layout: no arrangement named " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2]);
    out << json(*l);
    // If the file could not be opened, the stream is already failed, the write does nothing and
    // the status is 1.
    return out ? 0 : 1;
}
