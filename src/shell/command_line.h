// The program's command line: --language CODE (or --language=CODE) picks the
// language of the game's words over the system's; --help says what the
// program takes. Anything else is ignored, as it always was.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    std::string language;  // as given; "" when not given
    std::string error;     // what is wrong with it; "" when nothing
};

CommandLine read_command_line(int argc, const char* const* argv);

// What --help prints, naming the languages the game has.
std::string help_text(const std::vector<std::string>& languages);
