// Which of the game's languages a player gets: the rules, the same on every
// platform (the browser's page follows them too, in language.js). A
// language is named by the code of its po/ file: "de", "pt_BR", "zh_CN".
//
// A wish (a locale name or language tag: "de_DE.UTF-8", "pt-PT", "zh-Hans-SG",
// "C") is matched against the languages the game has:
//   - "C", "POSIX" and "en..." are English;
//   - the language with the wish's region when the game has it ("pt_BR");
//   - the language alone ("de" for "de_AT");
//   - else the game's only variant of that language: "pt_PT" gets pt_BR,
//     "zh_SG" or "zh_TW" zh_CN, rather than English;
//   - else no match.
// The first of the player's wishes that matches wins; English when none does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The code a wish asks for, of `available`, or "" when it has none of them.
std::string match_language(std::string_view wish, const std::vector<std::string>& available);

// The first wish that matches, or "en".
std::string choose_language(const std::vector<std::string>& wishes, const std::vector<std::string>& available);

// The wishes a POSIX system's environment makes, in gettext's order: the
// locale of messages is LC_ALL, else LC_MESSAGES, else LANG; when it is
// set and not "C" or "POSIX", LANGUAGE's list (colon-separated) comes first,
// then the locale itself. A "C" locale (or none) is one wish: "C".
// `env` reads a variable (nullptr when unset), as std::getenv does.
std::vector<std::string> wishes_from_environment(const char* (*env)(const char*));

// The player's wishes as the system tells them (the desktop's layer).
std::vector<std::string> system_language_wishes();
