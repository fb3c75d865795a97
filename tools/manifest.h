// Reading assets/manifest.tsv, shared by the generators that use it: one
// row per sprite or sound (kind, id, name, file or copy:N, role;
// tab-separated, '#' lines are comments). A malformed row stops the build
// with its file and line.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": error: " << what << "\n";
    std::exit(1);
}

struct ManifestRow {
    std::string where;  // file:line, for messages
    std::string kind;   // sprite or sound
    int id = 0;
    std::string name;
    std::string source;  // a file relative to assets/, or copy:N
};

inline std::vector<ManifestRow> read_manifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot read the manifest");
    std::vector<ManifestRow> rows;
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        ManifestRow row;
        row.where = path + ":" + std::to_string(line_no);
        if (cols.size() < 4) fail(row.where, "a row needs kind, id, name and file");
        row.kind = cols[0];
        if (row.kind != "sprite" && row.kind != "sound") fail(row.where, "kind must be sprite or sound");
        try {
            row.id = std::stoi(cols[1]);
        } catch (...) {
            fail(row.where, "bad id '" + cols[1] + "'");
        }
        row.name = cols[2];
        row.source = cols[3];
        rows.push_back(row);
    }
    return rows;
}
