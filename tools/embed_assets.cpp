// Compiles the game's images, sounds and icon into a C++ source, so that
// nothing is read from disk at run time.
//
// Reads assets/manifest.tsv (kind, id, name, file or copy:N, role; tab-separated,
// '#' lines are comments) and writes the tables behind shell/embedded.h.
// Each file is embedded once, however many ids share it.
//
//   embed_assets manifest.tsv assets_dir icon.png out.cpp
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "manifest.h"

namespace {

std::vector<unsigned char> read_file(const std::string& path, const std::string& where) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(where, "cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Octal escapes never run into the next character, unlike hex ones.
void write_literal(std::ostream& out, const std::vector<unsigned char>& bytes) {
    out << "    \"";
    int column = 0;
    for (unsigned char b : bytes) {
        if (column >= 100) {
            out << "\"\n    \"";
            column = 0;
        }
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out << static_cast<char>(b);
            column += 1;
        } else {
            out << '\\' << static_cast<char>('0' + (b >> 6)) << static_cast<char>('0' + ((b >> 3) & 7))
                << static_cast<char>('0' + (b & 7));
            column += 4;
        }
    }
    out << "\"";
}

struct Row {
    std::string kind;
    int id;
    std::string file;  // empty for a copy
    int copy_of;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: embed_assets manifest.tsv assets_dir icon.png out.cpp\n";
        return 2;
    }
    const std::string manifest = argv[1], dir = argv[2], icon = argv[3];
    std::vector<Row> rows;
    std::map<std::string, int> file_index;  // file -> blob number
    std::vector<std::string> files;
    for (const ManifestRow& m : read_manifest(manifest)) {
        const std::string& where = m.where;
        Row row{m.kind, m.id, "", 0};
        const std::string& source = m.source;
        if (source.rfind("copy:", 0) == 0) {
            if (row.kind != "sprite") fail(where, "only sprites can be copies");
            row.copy_of = std::atoi(source.c_str() + 5);
        } else {
            row.file = source;
            if (row.file.find("..") != std::string::npos || row.file.empty() || row.file[0] == '/')
                fail(where, "file must lie inside the assets folder");
            if (!file_index.count(row.file)) {
                file_index[row.file] = static_cast<int>(files.size());
                files.push_back(row.file);
            }
        }
        rows.push_back(row);
    }

    std::ofstream out(argv[4]);
    if (!out) {
        std::cerr << argv[4] << ": error: cannot write\n";
        return 1;
    }
    out << "// Generated from assets/manifest.tsv by embed_assets. Do not edit.\n"
        << "#include \"shell/embedded.h\"\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto bytes = read_file(dir + "/" + files[i], manifest);
        out << "// " << files[i] << "\nconst std::size_t blob_" << i << "_size = " << bytes.size()
            << ";\nconst char blob_" << i << "[] =\n";
        write_literal(out, bytes);
        out << ";\n\n";
    }
    auto icon_bytes = read_file(icon, manifest);
    out << "const std::size_t icon_size = " << icon_bytes.size() << ";\nconst char icon_blob[] =\n";
    write_literal(out, icon_bytes);
    out << ";\n\n";

    out << "struct Entry {\n    bool sound;\n    int id;\n    const char* data;\n    std::size_t size;\n"
        << "    int copy_of;\n};\n\nconst Entry entries[] = {\n";
    for (const Row& r : rows) {
        out << "    {" << (r.kind == "sound" ? "true" : "false") << ", " << r.id << ", ";
        if (r.file.empty()) out << "nullptr, 0, " << r.copy_of;
        else out << "blob_" << file_index[r.file] << ", blob_" << file_index[r.file] << "_size, 0";
        out << "},\n";
    }
    out << "};\n\n"
        << "const Entry* find(bool sound, int id) {\n"
        << "    for (const Entry& e : entries)\n"
        << "        if (e.sound == sound && e.id == id) return &e;\n"
        << "    return nullptr;\n}\n\n"
        << "EmbeddedFile file_of(const Entry* e) {\n"
        << "    if (!e || !e->data) return {};\n"
        << "    return {reinterpret_cast<const unsigned char*>(e->data), e->size};\n}\n\n"
        << "}  // namespace\n\n"
        << "EmbeddedFile embedded_sprite(int id) { return file_of(find(false, id)); }\n"
        << "int embedded_sprite_copy_of(int id) {\n"
        << "    const Entry* e = find(false, id);\n    return e ? e->copy_of : 0;\n}\n"
        << "EmbeddedFile embedded_sound(int id) { return file_of(find(true, id)); }\n"
        << "EmbeddedFile embedded_icon() { return {reinterpret_cast<const unsigned char*>(icon_blob), icon_size}; }\n";
    return out ? 0 : 1;
}
