// Which language a player's wishes give, and which wishes a POSIX
// environment makes.
#include "platform/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Answers use exactly these spellings, whatever form the wish had: "pt-BR" gives "pt_BR". Only
// Portuguese and Chinese carry a country here.
const std::vector<std::string> available = {"en", "de", "es", "fr", "it", "ja", "ko",
                                            "nl", "pl", "pt_BR", "ru", "tr", "zh_CN"};

TEST(Language, OneWishMatchesTheGamesLanguages) {
    // Case, encoding and modifier do not matter, and "-" is as good as "_". A country the game
    // lacks falls back on the same language, so "pt_PT" gives "pt_BR"; "C" and "POSIX" count as
    // English.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"de", "de"}, {"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"de_CH@euro", "de"}, {"DE_de", "de"},
        {"pt_BR.utf8", "pt_BR"}, {"pt-BR", "pt_BR"}, {"pt_PT", "pt_BR"}, {"pt", "pt_BR"},
        {"zh_CN.UTF-8", "zh_CN"}, {"zh-SG", "zh_CN"}, {"zh-Hans-SG", "zh_CN"}, {"zh_TW", "zh_CN"}, {"zh", "zh_CN"},
        {"ja_JP.eucJP", "ja"}, {"ko-KR", "ko"}, {"es-419", "es"}, {"tr_TR", "tr"},
        {"en_US.UTF-8", "en"}, {"en-GB", "en"}, {"C", "en"}, {"C.UTF-8", "en"}, {"POSIX", "en"},
        {"sv_SE", ""}, {"", ""}, {"x", ""}, {"sr@latin", ""},
    };
    for (const auto& [wish, code] : cases) EXPECT_EQ(match_language(wish, available), code) << wish;
}

TEST(Language, TheFirstWishTheGameHasWinsElseEnglish) {
    // Swedish and Finnish are passed over, and Russian wins because it stands before German.
    EXPECT_EQ(choose_language({"sv_SE", "fi", "ru_RU", "de"}, available), "ru");
    EXPECT_EQ(choose_language({"en_GB", "de"}, available), "en");
    EXPECT_EQ(choose_language({"sv", "fi"}, available), "en");
    EXPECT_EQ(choose_language({}, available), "en");
    // only English in the game: everyone gets English
    EXPECT_EQ(choose_language({"de"}, {"en"}), "en");
}

// fake_env takes nothing but a name, so its variables live here, shared by the whole namespace; a
// test has to set them before it asks.
std::map<std::string, std::string> environment;
const char* fake_env(const char* name) {
    auto it = environment.find(name);
    // The pointer is into the map's own string and is good only until environment is assigned
    // again.
    return it == environment.end() ? nullptr : it->second.c_str();
}

TEST(Language, TheEnvironmentInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> wishes;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE is split at its colons, with
    // the gap in "::" skipped, and the locale itself follows as the last wish.
    const std::vector<Case> cases = {
        {{}, {"C"}},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {"C"}},  // LANGUAGE counts only with a locale
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"C"}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, {"C"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "sv:pt_PT::ru"}}, {"sv", "pt_PT", "ru", "en_US.UTF-8"}},
        {{{"LANG", ""}, {"LC_MESSAGES", ""}, {"LC_ALL", "ko_KR.UTF-8"}}, {"ko_KR.UTF-8"}},
    };
    for (const Case& c : cases) {
        environment = c.env;
        EXPECT_EQ(wishes_from_environment(fake_env), c.wishes);
    }
    // Both steps together: "sv" finds nothing, then "pt_PT" gives "pt_BR" before "ru" is reached.
    environment = {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "sv:pt_PT:ru"}};
    EXPECT_EQ(choose_language(wishes_from_environment(fake_env), available), "pt_BR");
}

}  // namespace
