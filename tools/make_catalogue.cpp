// Turns assets/catalogue.txt into the game's catalogue of pictures: a C++
// source holding 105 entries of 72 bytes, each picture stored twice (board
// copy, target copy).
//
// The text holds the pictures in order, each six lines of six numbers 0..58,
// separated by blank lines; '#' starts a comment. Any fault stops the build
// with a message naming the line.
//
//   make_catalogue catalogue.txt out.cpp
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int pictures = 105;
constexpr int side = 6;

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    std::cerr << file << ":" << line << ": error: " << what << "\n";
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_catalogue catalogue.txt out.cpp\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path);
    if (!in) fail(path, 0, "cannot read the file");

    std::vector<std::vector<int>> done;  // finished pictures, 36 cells each
    std::vector<int> current;
    int picture_start = 0;
    std::string text;
    int line_no = 0;
    auto close_picture = [&](int line) {
        if (current.empty()) return;
        if (current.size() != side * side)
            fail(path, line, "picture " + std::to_string(done.size() + 1) + " (from line " +
                                 std::to_string(picture_start) + ") has " + std::to_string(current.size() / side) +
                                 " rows; a picture has 6");
        done.push_back(current);
        current.clear();
    };
    while (std::getline(in, text)) {
        ++line_no;
        const bool comment = text.find('#') != std::string::npos;
        if (comment) text.erase(text.find('#'));
        std::istringstream words(text);
        std::vector<int> row;
        std::string word;
        while (words >> word) {
            if (word.size() > 2 || word.find_first_not_of("0123456789") != std::string::npos)
                fail(path, line_no, "'" + word + "' is not a cell value 0..58");
            int v = std::stoi(word);
            if (v > 58) fail(path, line_no, "cell value " + word + " is above 58");
            row.push_back(v);
        }
        if (row.empty()) {
            // A blank line ends a picture; a comment line does not.
            if (!comment) close_picture(line_no);
            continue;
        }
        if (row.size() != side) fail(path, line_no, "a row has " + std::to_string(row.size()) + " cells; it needs 6");
        if (current.empty()) picture_start = line_no;
        current.insert(current.end(), row.begin(), row.end());
        if (current.size() > side * side) fail(path, line_no, "a picture has more than 6 rows (missing blank line?)");
    }
    close_picture(line_no);
    if (done.size() != pictures)
        fail(path, line_no, "the catalogue holds " + std::to_string(done.size()) + " pictures; it needs 105");

    std::ofstream out(argv[2]);
    if (!out) {
        std::cerr << argv[2] << ": error: cannot write\n";
        return 1;
    }
    out << "// Generated from assets/catalogue.txt by make_catalogue. Do not edit.\n"
        << "#include \"puzzle/board.h\"\n\n"
        << "const std::uint8_t puzzle_catalogue[catalogue_pictures * catalogue_entry_bytes] = {\n";
    for (std::size_t p = 0; p < done.size(); ++p) {
        out << "    // picture " << p + 1 << "\n";
        for (int copy = 0; copy < 2; ++copy) {
            out << "   ";
            for (int v : done[p]) out << " " << v << ",";
            out << "\n";
        }
    }
    out << "};\n";
    return out ? 0 : 1;
}
