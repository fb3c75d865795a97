// Compiles the game's images, sounds and icon into a C++ source, so that
// nothing is read from disk at run time.
//
// Every language's images with words (assets_dir/lang/CODE/, each under the
// path of the English file it stands for) are embedded too, with the
// language's code; the game registers them under the English file's ids.
//
// Reads assets/manifest.tsv (kind, id, name, file or copy:N, role; tab-separated,
// '#' lines are comments) and writes the tables behind shell/embedded.h.
// Each file is embedded once, however many ids share it.
//
//   embed_assets manifest.tsv assets_dir icon.png out.cpp
//
// For the browser the files stay out of the module: the page fetches them.
// The tables then hold no data (ids and copies only), and the site gets the
// browser's form of each file (assets/web/: lossless WebP for PNG, Ogg
// Vorbis for WAV; an Ogg file as it is) under SITE/assets/, with their list,
// SITE/assets.json: every sprite's file, size in pixels and copy source,
// every sound's file, and each file's length in bytes. A sound served as Ogg
// has its MP3 form too (web/sounds/mp3.tsv lists them), for a browser that
// cannot decode Vorbis: its entry names it, with its length in bytes and
// the samples to keep of it ("mp3": {"file", "bytes", "offset", "length"});
// these files are left out of "bytes", which lists what every browser fetches.
// An image served trimmed or in a sheet (web/images/cuts.tsv) names the file
// that holds it and where: "cut": [x, y, width, height, offset_x, offset_y],
// the rectangle of that file drawn at that offset inside the image ("w" and
// "h" stay the image's own size).
//
//   embed_assets --web manifest.tsv assets_dir out.cpp site_dir
#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
    std::string name;
    std::string file;  // empty for a copy
    int copy_of;
};

// The browser's form of a file of the manifest (relative to assets/): in
// web/, a PNG as WebP, a WAV as Ogg Vorbis (or, when that would save too
// little, as it is); an Ogg file is served as it is.
std::string web_form(const std::string& dir, const std::string& file) {
    auto ends = [&](const char* ext) { return file.size() > 4 && file.compare(file.size() - 4, 4, ext) == 0; };
    const std::string stem = file.substr(0, file.size() - 4);
    if (ends(".png")) return "web/" + stem + ".webp";
    if (ends(".wav")) return std::filesystem::exists(dir + "/web/" + stem + ".ogg") ? "web/" + stem + ".ogg" : "web/" + file;
    return file;
}

// web/sounds/mp3.tsv: name -> "offset, length" of the samples to keep.
std::map<std::string, std::string> mp3_forms(const std::string& dir) {
    std::map<std::string, std::string> forms;
    std::ifstream in(dir + "/web/sounds/mp3.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        long offset = -1, length = -1;
        if (!(fields >> name >> offset >> length) || offset < 0 || length <= 0)
            fail(dir + "/web/sounds/mp3.tsv", "a line is not 'name offset length': " + line);
        forms[name] = "\"offset\": " + std::to_string(offset) + ", \"length\": " + std::to_string(length);
    }
    return forms;
}

// web/images/cuts.tsv: png -> web file (relative to web/) and "x, y, w, h, ox, oy".
struct Cut {
    std::string file;
    std::string place;
};
std::map<std::string, Cut> cuts(const std::string& dir) {
    std::map<std::string, Cut> out;
    std::ifstream in(dir + "/web/images/cuts.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string png, file;
        long v[6];
        if (!(fields >> png >> file >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]) || v[2] <= 0 || v[3] <= 0)
            fail(dir + "/web/images/cuts.tsv", "a line is not 'png file x y width height offset_x offset_y': " + line);
        std::string place;
        for (long n : v) place += (place.empty() ? "" : ", ") + std::to_string(n);
        out[png] = {file, place};
    }
    return out;
}

// Width and height from a PNG's header (IHDR comes first).
std::pair<unsigned, unsigned> png_size(const std::vector<unsigned char>& png, const std::string& where) {
    if (png.size() < 24 || png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R')
        fail(where, "not a PNG image");
    auto be32 = [&](std::size_t at) {
        return (unsigned{png[at]} << 24) | (unsigned{png[at + 1]} << 16) | (unsigned{png[at + 2]} << 8) | png[at + 3];
    };
    return {be32(16), be32(20)};
}

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// SITE/assets/ with the browser's form of every file, and SITE/assets.json:
// an entry a line, without indentation (every page fetches it).
void write_site(const std::vector<Row>& rows, const std::string& dir, const std::string& manifest,
                const std::string& site) {
    namespace fs = std::filesystem;
    std::ostringstream sprites, sounds, files;
    std::map<std::string, bool> copied;
    const auto mp3 = mp3_forms(dir);
    const auto cut = cuts(dir);
    for (const Row& r : rows) {
        std::ostringstream entry;
        entry << "\n\"" << r.id << "\": {\"name\": " << json_string(r.name);
        if (r.file.empty()) {
            entry << ", \"copy\": " << r.copy_of << "}";
        } else {
            const auto cut_at = r.kind == "sprite" ? cut.find(r.file) : cut.end();
            const std::string form = cut_at != cut.end() ? "web/" + cut_at->second.file : web_form(dir, r.file);
            const std::string url = "assets/" + form.substr(form.rfind("web/", 0) == 0 ? 4 : 0);
            entry << ", \"file\": " << json_string(url);
            if (r.kind == "sprite") {
                auto [w, h] = png_size(read_file(dir + "/" + r.file, manifest), manifest + ": " + r.file);
                entry << ", \"w\": " << w << ", \"h\": " << h;
                if (cut_at != cut.end()) entry << ", \"cut\": [" << cut_at->second.place << "]";
            }
            const std::string stem = fs::path(r.file).stem().string();
            if (r.kind == "sound" && url.size() > 4 && url.compare(url.size() - 4, 4, ".ogg") == 0) {
                const auto range = mp3.find(stem);
                const fs::path from = fs::path(dir) / "web" / "sounds" / (stem + ".mp3");
                if (range == mp3.end() || !fs::exists(from))
                    fail(manifest, "no MP3 form of " + r.file + " (bash assets/src/web_forms.sh)");
                const std::string mp3_url = "assets/sounds/" + stem + ".mp3";
                fs::create_directories((fs::path(site) / mp3_url).parent_path());
                fs::copy_file(from, fs::path(site) / mp3_url, fs::copy_options::overwrite_existing);
                copied[mp3_url] = true;
                entry << ", \"mp3\": {\"file\": " << json_string(mp3_url) << ", \"bytes\": " << fs::file_size(from)
                      << ", " << range->second << "}";
            }
            entry << "}";
            if (!copied[url]) {
                copied[url] = true;
                const fs::path from = fs::path(dir) / form, to = fs::path(site) / url;
                if (!fs::exists(from)) fail(manifest, "no browser form " + from.string() + " (bash assets/src/web_forms.sh)");
                fs::create_directories(to.parent_path());
                fs::copy_file(from, to, fs::copy_options::overwrite_existing);
                files << (files.tellp() > 0 ? "," : "") << "\n" << json_string(url) << ": " << fs::file_size(from);
            }
        }
        std::ostringstream& list = r.kind == "sprite" ? sprites : sounds;
        list << (list.tellp() > 0 ? "," : "") << entry.str();
    }
    // Files an earlier build copied and this one does not serve (an image
    // now in a sheet) go: the service worker keeps every file of the site.
    // The languages' files (assets/lang/) are make_page_languages'.
    std::vector<fs::path> stale;
    if (fs::is_directory(fs::path(site) / "assets"))
        for (const auto& e : fs::recursive_directory_iterator(fs::path(site) / "assets")) {
            const std::string rel = fs::relative(e.path(), site).generic_string();
            if (e.is_regular_file() && rel.rfind("assets/lang/", 0) != 0 && !copied.count(rel)) stale.push_back(e.path());
        }
    for (const fs::path& p : stale) fs::remove(p);
    std::ofstream json(site + "/assets.json");
    json << "{\n  \"sprites\": {" << sprites.str() << "\n  },\n  \"sounds\": {" << sounds.str()
         << "\n  },\n  \"bytes\": {" << files.str() << "\n  }\n}\n";
    if (!json) fail(site + "/assets.json", "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    const bool web = argc > 1 && std::string(argv[1]) == "--web";
    if (argc != 5 + web) {
        std::cerr << "usage: embed_assets manifest.tsv assets_dir icon.png out.cpp\n"
                  << "       embed_assets --web manifest.tsv assets_dir out.cpp site_dir\n";
        return 2;
    }
    argv += web;
    const std::string manifest = argv[1], dir = argv[2], icon = web ? "" : argv[3];
    const char* out_path = argv[web ? 3 : 4];
    std::vector<Row> rows;
    std::map<std::string, int> file_index;  // file -> blob number
    std::vector<std::string> files;
    for (const ManifestRow& m : read_manifest(manifest)) {
        const std::string& where = m.where;
        Row row{m.kind, m.id, m.name, "", 0};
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

    if (web) write_site(rows, dir, manifest, argv[4]);

    // Each language's own files: a file of the manifest drawn again under
    // lang/CODE/ (the browser's page fetches its own, see the site).
    namespace fs = std::filesystem;
    std::vector<std::string> languages;
    struct Translated {
        std::string language;
        int id;
        std::string file;
    };
    std::vector<Translated> translated;
    if (!web && fs::is_directory(dir + "/lang")) {
        for (const auto& entry : fs::directory_iterator(dir + "/lang"))
            if (entry.is_directory()) languages.push_back(entry.path().filename().string());
        std::sort(languages.begin(), languages.end());
        for (const std::string& language : languages)
            for (const Row& r : rows) {
                const std::string file = "lang/" + language + "/" + r.file;
                if (r.kind != "sprite" || r.file.empty() || !fs::exists(dir + "/" + file)) continue;
                translated.push_back({language, r.id, file});
                if (!file_index.count(file)) {
                    file_index[file] = static_cast<int>(files.size());
                    files.push_back(file);
                }
            }
    }

    std::ofstream out(out_path);
    if (!out) {
        std::cerr << out_path << ": error: cannot write\n";
        return 1;
    }
    out << "// Generated from assets/manifest.tsv by embed_assets. Do not edit.\n"
        << "#include \"shell/embedded.h\"\n\n#include <cstring>\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < files.size() && !web; ++i) {
        auto bytes = read_file(dir + "/" + files[i], manifest);
        out << "// " << files[i] << "\nconst std::size_t blob_" << i << "_size = " << bytes.size()
            << ";\nconst char blob_" << i << "[] =\n";
        write_literal(out, bytes);
        out << ";\n\n";
    }
    if (!web) {
        auto icon_bytes = read_file(icon, manifest);
        out << "const std::size_t icon_size = " << icon_bytes.size() << ";\nconst char icon_blob[] =\n";
        write_literal(out, icon_bytes);
        out << ";\n\n";
    }

    out << "struct Entry {\n    bool sound;\n    int id;\n    const char* data;\n    std::size_t size;\n"
        << "    int copy_of;\n};\n\nconst Entry entries[] = {\n";
    for (const Row& r : rows) {
        out << "    {" << (r.kind == "sound" ? "true" : "false") << ", " << r.id << ", ";
        if (r.file.empty() || web) out << "nullptr, 0, " << r.copy_of;
        else out << "blob_" << file_index[r.file] << ", blob_" << file_index[r.file] << "_size, 0";
        out << "},\n";
    }
    out << "};\n\n";
    out << "struct Translation {\n    const char* language;\n    int id;\n    const char* data;\n"
        << "    std::size_t size;\n};\n\nconst Translation translations[] = {\n";
    for (const Translated& t : translated)
        out << "    {\"" << t.language << "\", " << t.id << ", blob_" << file_index[t.file] << ", blob_"
            << file_index[t.file] << "_size},\n";
    out << "    {nullptr, 0, nullptr, 0},\n};\n\nconst char* const language_codes[] = {\"en\", ";
    for (const std::string& language : languages) out << "\"" << language << "\", ";
    out << "nullptr};\n\n"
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
        << "EmbeddedFile embedded_sprite_in(const char* language, int id) {\n"
        << "    for (const Translation* t = translations; t->language; ++t)\n"
        << "        if (t->id == id && std::strcmp(t->language, language) == 0)\n"
        << "            return {reinterpret_cast<const unsigned char*>(t->data), t->size};\n"
        << "    return {};\n}\n"
        << "const char* const* embedded_languages() { return language_codes; }\n"
        << (web ? "EmbeddedFile embedded_icon() { return {}; }\n"
                : "EmbeddedFile embedded_icon() { return {reinterpret_cast<const unsigned char*>(icon_blob), icon_size}; }\n");
    return out ? 0 : 1;
}
