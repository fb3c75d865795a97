// The frames the browser's floor page draws (tests/bench/web/floor.js), as
// JSON:
// - out.json: the same typical settled frame as the desktop floor's: the
//   clear colour and every draw's sprite id, position, size and intensity;
// - light.json: one lap of the markers' light as the browser's layer draws
//   it: for each pass, the areas that changed (found by the layer's own
//   frame memory) and, for each area, the draws that touch it. The floor
//   draws only those, with nothing of the game around them: what the
//   light's pixels cost the browser, whatever draws them.
//   quarvel_print_frame out.json [light.json]
#include <fstream>
#include <iostream>

#include "platform/frame_memory.h"
#include "typical_frame.h"

namespace {

void write_draw(std::ostream& out, const rec::Call& d) {
    const auto [w, h] = rec::sprite_size(d.id);
    out << "[" << d.id << ", " << d.x << ", " << d.y << ", " << w << ", " << h << ", " << d.intensity << "]";
}

FrameMemory::Rect rect_of(const FrameMemory::Draw& d) {
    const auto [w, h] = rec::sprite_size(d.id);
    return {d.x, d.y, w, h};
}

bool write_light(const char* path) {
    const std::vector<std::vector<rec::Call>> lap = light_frames();
    FrameMemory memory;
    auto remember = [&](const std::vector<rec::Call>& frame) {
        memory.clear(0);
        for (const rec::Call& d : frame) memory.draw(d.id, d.x, d.y, d.intensity);
    };
    // The lap's last frame is the one on screen when it starts again.
    remember(lap.back());
    memory.presented();
    std::ofstream out(path);
    out << "{\"colour\": 0, \"passes\": [";
    const char* pass_sep = "\n  ";
    for (const std::vector<rec::Call>& frame : lap) {
        remember(frame);
        out << pass_sep << "[";
        const char* area_sep = "";
        for (const FrameMemory::Rect& a : memory.changed_areas(rect_of, 1024, 719)) {
            out << area_sep << "[" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ", [";
            const char* draw_sep = "";
            for (const rec::Call& d : frame) {
                if (!rect_of({d.id, d.x, d.y, d.intensity}).overlaps(a)) continue;
                out << draw_sep;
                write_draw(out, d);
                draw_sep = ", ";
            }
            out << "]]";
            area_sep = ", ";
        }
        out << "]";
        pass_sep = ",\n  ";
        memory.presented();
    }
    out << "\n]}\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: quarvel_print_frame out.json [light.json]\n";
        return 2;
    }
    const std::vector<rec::Call> frame = typical_frame();
    std::ofstream out(argv[1]);
    out << "{\"colour\": 0, \"draws\": [";
    const char* sep = "\n  ";
    for (const rec::Call& d : frame) {
        out << sep;
        write_draw(out, d);
        sep = ",\n  ";
    }
    out << "\n]}\n";
    if (!out) return 1;
    return argc == 3 && !write_light(argv[2]) ? 1 : 0;
}
