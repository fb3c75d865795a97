// The browser page's languages: for every language of po/LINGUAS, SITE/lang/CODE.json
// with the page's texts in that language (from po/CODE.po) and the images
// of that language that stand in for English ones (assets/web/lang/CODE/,
// copied to SITE/assets/lang/CODE/), with their sizes and bytes:
//
//   {"texts": {"Retry": "Erneut versuchen", ...},
//    "sprites": {"107": {"file": "assets/lang/de/images/bar_left.webp", "w": 427, "h": 130}, ...},
//    "bytes": {"assets/lang/de/images/bar_left.webp": 20544, ...}}
//
// Only a page in another language than English fetches it (language.js).
// A text that a .po file lacks (or marks fuzzy) is left out: the page keeps
// its English.
//
//   make_page_languages manifest.tsv assets_dir po_dir site_dir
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

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so a PNG's bytes arrive unchanged. A .po file with CRLF
// line ends therefore keeps its '\r', which read_po strips.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "cannot read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PO string's value: the text between the quotes, with C escapes.
std::string po_string(const std::string& line, const std::string& where) {
    // Taking the first and the last quote of the line keeps escaped quotes inside the value. A
    // line with a single quote gives close == open and fails; `""` gives an empty string.
    const auto open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close == open) fail(where, "a string in quotes was expected");
    std::string out;
    for (std::size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < close) {
            c = line[++i];
            // Besides \n and \t, the character after the backslash stands for itself, which covers
            // \" and \\.
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        out += c;
    }
    return out;
}

// msgid -> msgstr of the translated, non-fuzzy entries of a .po file that
// the page's own sources use (their "#:" reference names src/platform/web/).
std::map<std::string, std::string> read_po(const std::string& path) {
    std::map<std::string, std::string> done;
    std::istringstream in(read_text(path));
    std::string line, key, msgid, msgstr, msgctxt;
    bool fuzzy = false, any = false, page = false;
    int line_no = 0;
    // Stores the entry if it qualifies, then resets everything for the next. The header entry,
    // with its empty msgid, is dropped here. An entry with a context gets the key context, byte 4,
    // msgid. Clearing key matters: otherwise the second comment line of the next entry would call
    // finish again and wipe the flags the first had set.
    auto finish = [&] {
        if (any && page && !msgid.empty() && !msgstr.empty() && !fuzzy) done[msgctxt.empty() ? msgid : msgctxt + "\x04" + msgid] = msgstr;
        msgid.clear();
        msgstr.clear();
        msgctxt.clear();
        fuzzy = any = page = false;
        key.clear();
    };
    while (std::getline(in, line)) {
        ++line_no;
        const std::string where = path + ":" + std::to_string(line_no);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A comment after a msgstr already belongs to the next entry, so the finished one must
            // be stored before the flags below are set.
            if (key == "msgstr") finish();
            if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
            if (line.rfind("#:", 0) == 0 && line.find("src/platform/web/") != std::string::npos) page = true;
            continue;
        }
        // A continuation line: its text is appended to whichever string the last keyword opened.
        if (line[0] == '"') {
            (key == "msgid" ? msgid : key == "msgstr" ? msgstr : msgctxt) += po_string(line, where);
            continue;
        }
        const std::string word = line.substr(0, line.find(' '));
        // The next entry can also start without a comment line. A msgid that follows a msgctxt
        // closes nothing, since both belong to the same entry.
        if ((word == "msgid" || word == "msgctxt") && key == "msgstr") {
            const bool was_fuzzy = fuzzy, was_page = page;
            finish();
            fuzzy = was_fuzzy;
            page = was_page;
        }
        // Plural forms end up here too: msgid_plural and msgstr[0] are not among the three words
        // and stop the build.
        if (word != "msgid" && word != "msgstr" && word != "msgctxt") fail(where, "unknown keyword " + word);
        key = word;
        any = true;
        (key == "msgid" ? msgid : key == "msgstr" ? msgstr : msgctxt) = po_string(line, where);
    }
    // Nothing follows the last entry to close it.
    if (key == "msgstr") finish();
    return done;
}

std::string json_string(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and fall into the
    // control character branch; they pass through as they are.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Width and height from a PNG's header.
std::pair<unsigned, unsigned> png_size(const std::string& path) {
    const std::string png = read_text(path);
    // The signature takes 8 bytes and the chunk length 4, so the chunk type is at 12, the width at
    // 16 and the height at 20, ending at byte 24.
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) fail(path, "not a PNG image");
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        // Big-endian: 00 00 01 AB gives 1 * 256 + 171 = 427. Without the cast, a byte like AB
        // could be sign-extended and overwrite the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_page_languages manifest.tsv assets_dir po_dir site_dir\n";
        return 2;
    }
    const std::string manifest = argv[1], assets = argv[2], po = argv[3], site = argv[4];
    const std::vector<ManifestRow> rows = read_manifest(manifest);
    std::istringstream linguas(read_text(po + "/LINGUAS"));
    fs::create_directories(site + "/lang");
    for (std::string code; linguas >> code;) {
        if (code[0] == '#') {
            std::string rest;
            // Drops the rest of the comment line, whose words would otherwise be read as language
            // codes.
            std::getline(linguas, rest);
            continue;
        }
        // One list per JSON object, begun afresh for each language. tellp() is 0 until the first
        // entry, so a comma precedes only the later ones.
        std::ostringstream texts, sprites, bytes;
        for (const auto& [msgid, msgstr] : read_po(po + "/" + code + ".po"))
            texts << (texts.tellp() > 0 ? "," : "") << "\n    " << json_string(msgid) << ": " << json_string(msgstr);
        // Several rows may name the same source: each id gets its sprite entry, but the file is
        // copied and its bytes listed once.
        std::map<std::string, bool> copied;
        for (const ManifestRow& r : rows) {
            // The length test must come before the compare, because size() - 4 would wrap around
            // for a shorter name.
            if (r.kind != "sprite" || r.source.rfind("copy:", 0) == 0 || r.source.size() < 4 ||
                r.source.compare(r.source.size() - 4, 4, ".png") != 0)
                continue;
            const std::string png = assets + "/lang/" + code + "/" + r.source;
            // The language's PNG decides whether a sprite is replaced; without one the sprite is
            // left out. With one, the .webp must exist too.
            if (!fs::exists(png)) continue;
            const std::string stem = r.source.substr(0, r.source.size() - 4);
            const std::string form = assets + "/web/lang/" + code + "/" + stem + ".webp";
            const std::string url = "assets/lang/" + code + "/" + stem + ".webp";
            if (!fs::exists(form)) fail(form, "missing: bash assets/src/web_forms.sh");
            // The size comes from the PNG, while the page is given the .webp.
            auto [w, h] = png_size(png);
            sprites << (sprites.tellp() > 0 ? "," : "") << "\n    \"" << r.id << "\": {\"file\": " << json_string(url)
                    << ", \"w\": " << w << ", \"h\": " << h << "}";
            if (!copied[url]) {
                copied[url] = true;
                // The stem may contain folders, as in images/bar_left.
                fs::create_directories(fs::path(site + "/" + url).parent_path());
                // Without overwrite_existing, a second run into the same site would throw.
                fs::copy_file(form, site + "/" + url, fs::copy_options::overwrite_existing);
                bytes << (bytes.tellp() > 0 ? "," : "") << "\n    " << json_string(url) << ": " << fs::file_size(form);
            }
        }
        std::ofstream out(site + "/lang/" + code + ".json", std::ios::binary);
        out << "{\n  \"texts\": {" << texts.str() << "\n  },\n  \"sprites\": {" << sprites.str()
            << "\n  },\n  \"bytes\": {" << bytes.str() << "\n  }\n}\n";
        // Also catches a failed open, as writing to an unopened stream leaves it in a failed
        // state.
        if (!out) fail(site + "/lang/" + code + ".json", "cannot write");
    }
    return 0;
}
