/*
 * Settles the language from the command line or the system, then hands over to init_game, which
 * does not return. Errors are reported ahead of help; a refused command line exits with 2, help
 * with 0, both before any window is opened.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "embedded.h"
#include "game.h"
#include "platform/language.h"

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv);
    std::vector<std::string> available;
    for (const char* const* code = embedded_languages(); *code; ++code) available.push_back(*code);
    if (!line.error.empty()) {
        std::fprintf(stderr, "quarvel: %s\n", line.error.c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(help_text(available).c_str(), stdout);
        return 0;
    }
    if (!line.language.empty()) {
        language = match_language(line.language, available);
        if (language.empty()) {
            // Names the code as typed, because language has been overwritten with the empty
            // result.
            std::fprintf(stderr, "quarvel: no language '%s'; try --help\n", line.language.c_str());
            return 2;
        }
    } else {
        language = choose_language(system_language_wishes(), available);
    }
    init_game();
}
