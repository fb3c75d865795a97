/*
 * Turns locale names into one of the available language codes. Environment variables become an
 * ordered list of wishes; a wish is split into lower-case subtags and tried with its region, then
 * as the bare language, then as a regional variant. An empty string means no match, which sends
 * the search on to the next wish. No state is kept between calls.
 */
#include "language.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "de_DE.UTF-8@euro" or "zh-Hans-SG" as its subtags, lower case: {"de", "de"},
// {"zh", "hans", "sg"}.
std::vector<std::string> subtags(std::string_view wish) {
    // A missing mark gives npos, the largest value, so min picks the earlier cut, or keeps the
    // whole wish when there is neither.
    wish = wish.substr(0, std::min(wish.find('.'), wish.find('@')));
    std::vector<std::string> out;
    std::string part;
    for (char c : wish) {
        if (c == '_' || c == '-') {
            out.push_back(lower(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // Pushed even when empty, so the result has at least one element and match_language can call
    // front().
    out.push_back(lower(part));
    return out;
}

}  // namespace

std::string match_language(std::string_view wish, const std::vector<std::string>& available) {
    const std::vector<std::string> tags = subtags(wish);
    const std::string& lang = tags.front();
    if (lang.empty()) return "";
    if (lang == "c" || lang == "posix" || lang == "en") return "en";
    std::string with_region;
    for (std::size_t i = 1; i < tags.size() && with_region.empty(); ++i)
        if (tags[i].size() == 2 || tags[i].size() == 3) with_region = lang + "_" + tags[i];  // not a script
    const auto find = [&](auto matches) {
        // Compares in lower case but returns the code as available spells it: "pt-br" finds
        // "pt_BR".
        auto it = std::find_if(available.begin(), available.end(), [&](const std::string& a) { return matches(lower(a)); });
        return it == available.end() ? std::string() : *it;
    };
    if (!with_region.empty())
        if (std::string code = find([&](const std::string& a) { return a == with_region; }); !code.empty()) return code;
    if (std::string code = find([&](const std::string& a) { return a == lang; }); !code.empty()) return code;
    // The underscore keeps "fi" from matching "fil_PH"; of several variants the first in available
    // wins.
    return find([&](const std::string& a) { return a.rfind(lang + "_", 0) == 0; });
}

std::string choose_language(const std::vector<std::string>& wishes, const std::vector<std::string>& available) {
    for (const std::string& wish : wishes)
        if (std::string code = match_language(wish, available); !code.empty()) return code;
    return "en";
}

std::vector<std::string> wishes_from_environment(const char* (*env)(const char*)) {
    const auto get = [&](const char* name) {
        const char* v = env(name);
        return std::string(v ? v : "");
    };
    std::string locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {"C"};
    std::vector<std::string> wishes;
    std::string list = get("LANGUAGE"), part;
    // The added colon flushes the last entry; empty entries are skipped, so "de::fr" gives "de"
    // and "fr".
    for (char c : list + ":") {
        if (c != ':') {
            part += c;
        } else if (!part.empty()) {
            wishes.push_back(part);
            part.clear();
        }
    }
    wishes.push_back(locale);
    return wishes;
}
