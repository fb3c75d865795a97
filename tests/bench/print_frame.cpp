// The frame the browser's floor page draws (tests/bench/web/floor.js): the
// same typical settled frame as the desktop floor's, as JSON: the clear
// colour and every draw's sprite id, position, size and intensity.
//   quarvel_print_frame out.json
#include <fstream>
#include <iostream>

#include "typical_frame.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quarvel_print_frame out.json\n";
        return 2;
    }
    const std::vector<rec::Call> frame = typical_frame();
    std::ofstream out(argv[1]);
    out << "{\"colour\": 0, \"draws\": [";
    const char* sep = "\n  ";
    for (const rec::Call& d : frame) {
        const auto [w, h] = rec::sprite_size(d.id);
        out << sep << "[" << d.id << ", " << d.x << ", " << d.y << ", " << w << ", " << h << ", " << d.intensity
            << "]";
        sep = ",\n  ";
    }
    out << "\n]}\n";
    return out ? 0 : 1;
}
