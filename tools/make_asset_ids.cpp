// Gives every sprite and sound of assets/manifest.tsv its name in C++, so
// that the game draws `sprite::background` and plays `sound::rotate`
// rather than bare numbers.
//
// A name of the form `name#index` belongs to a range: the header then has
// `name_base` (the id of index 0), `name_first` and `name_last` (the indices
// the manifest lists) and `name(i)`, the id of index i. Every member of a
// range must lie at the same base.
//
//   make_asset_ids manifest.tsv out.h
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "manifest.h"

namespace {

bool is_identifier(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char ch : s)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
    return true;
}

struct Range {
    int base;
    int first;
    int last;
};

struct Kind {
    std::vector<std::pair<std::string, int>> singles;  // in manifest order
    std::vector<std::pair<std::string, Range>> ranges;
    std::map<std::string, std::string> seen;  // name -> where first named
};

void add(Kind& kind, const std::string& name, int id, const std::string& where) {
    const std::size_t hash = name.find('#');
    const std::string base_name = name.substr(0, hash);
    if (!is_identifier(base_name)) fail(where, "name '" + name + "' is not a lower-case identifier");
    if (hash == std::string::npos) {
        if (kind.seen.count(base_name)) fail(where, "name '" + name + "' is used twice");
        kind.seen[base_name] = where;
        kind.singles.emplace_back(base_name, id);
        return;
    }
    int index = 0;
    try {
        std::size_t used = 0;
        index = std::stoi(name.substr(hash + 1), &used);
        if (used != name.size() - hash - 1) throw 0;
    } catch (...) {
        fail(where, "name '" + name + "' needs a whole index after '#'");
    }
    for (auto& [n, range] : kind.ranges) {
        if (n != base_name) continue;
        if (id - index != range.base) fail(where, "'" + name + "' does not lie at the base of its range");
        if (index != range.last + 1) fail(where, "'" + name + "' does not follow the index before it");
        range.last = index;
        return;
    }
    if (kind.seen.count(base_name)) fail(where, "name '" + base_name + "' is used twice");
    kind.seen[base_name] = where;
    kind.ranges.emplace_back(base_name, Range{id - index, index, index});
}

void write_kind(std::ostream& out, const std::string& space, const Kind& kind) {
    out << "namespace " << space << " {\n";
    for (const auto& [name, id] : kind.singles) out << "inline constexpr int " << name << " = " << id << ";\n";
    for (const auto& [name, r] : kind.ranges) {
        out << "inline constexpr int " << name << "_base = " << r.base << ";\n"
            << "inline constexpr int " << name << "_first = " << r.first << ";\n"
            << "inline constexpr int " << name << "_last = " << r.last << ";\n"
            << "constexpr int " << name << "(int index) { return " << name << "_base + index; }\n";
    }
    out << "}  // namespace " << space << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_asset_ids manifest.tsv out.h\n";
        return 2;
    }
    const std::string manifest = argv[1];
    Kind sprites, sounds;
    for (const ManifestRow& m : read_manifest(manifest)) {
        if (m.kind == "sprite") add(sprites, m.name, m.id, m.where);
        else add(sounds, m.name, m.id, m.where);
    }
    std::ofstream out(argv[2]);
    if (!out) fail(argv[2], "cannot write");
    out << "// Generated from assets/manifest.tsv by make_asset_ids. Do not edit.\n"
        << "// The id of every sprite and sound, by the name the manifest gives it.\n"
        << "#pragma once\n\n";
    write_kind(out, "sprite", sprites);
    out << "\n";
    write_kind(out, "sound", sounds);
    return out ? 0 : 1;
}
