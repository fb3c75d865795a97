/*
 * Reads the arguments once from left to right into a CommandLine, and builds the help text from
 * the language codes. Errors are returned in the result rather than printed, and the first one
 * ends the reading.
 */
#include "command_line.h"

#include <string_view>

CommandLine read_command_line(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--language") {
            // The range test must come first, since it guards the read of argv[i + 1].
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                line.error = "--language needs a language's code, for instance --language de";
                return line;
            }
            // Steps past the code as well, so in "--language --help" the second word is taken as
            // the language.
            line.language = argv[++i];
        } else if (arg.rfind("--language=", 0) == 0) {
            // 11 is the length of "--language=", so "--language=de" leaves "de".
            line.language = arg.substr(11);
            if (line.language.empty()) {
                line.error = "--language needs a language's code, for instance --language de";
                return line;
            }
        }
    }
    return line;
}

std::string help_text(const std::vector<std::string>& languages) {
    std::string list;
    for (const std::string& code : languages) list += (list.empty() ? "" : " ") + code;
    return "Usage: quarvel [--language CODE]\n"
           "A picture-rotation puzzle: turn four tiles at a time until the board\n"
           "matches the target picture.\n"
           "\n"
           "  --language CODE  the language of the game's words, over the system's\n"
           "                   (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); one of:\n"
           "                   " + list + "\n"
           "  --help           this text\n";
}
