// The game in another language: the images with words are that language's,
// registered under the same ids as the English ones; every other image is
// the same. And the program's command line.
#include <fstream>
#include <iterator>
#include <string>

#include "game_fixture.h"
#include "shell/command_line.h"
#include "shell/embedded.h"

namespace {

// Reads a whole file as raw bytes. A path that cannot be opened is reported by name but does not
// stop the test: the result is then empty, so the caller's comparison still runs. The check is
// EXPECT because gtest's ASSERT macros need a function that returns void.
std::vector<unsigned char> file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every image that carries words, by id and file.
const std::vector<std::pair<int, std::string>> worded = {
    {sprite::bar_left, "images/bar_left.png"},
    {sprite::bar_right, "images/bar_right.png"},
    {sprite::banner, "images/banner.png"},
    {sprite::portrait_bar_top, "images/portrait/bar_top.png"},
    {sprite::portrait_bar_bottom, "images/portrait/bar_bottom.png"},
};

class InLanguage : public GameTest {
protected:
    // The last registered_in call leaves its own code in `language`, so English is put back here.
    void TearDown() override { language = "en"; }

    // Every registered sprite's PNG, by id, for the game started in `code`.
    std::map<int, std::vector<unsigned char>> registered_in(const std::string& code) {
        // The language has to be chosen before start(), which registers the images.
        language = code;
        start();
        std::map<int, std::vector<unsigned char>> out;
        // Copied sprites count as well as loaded ones; an id logged more than once still gives one
        // entry.
        for (const rec::Call& c : rec::calls())
            if (c.op == rec::Op::load_sprite || c.op == rec::Op::copy_sprite) out[c.id] = rec::sprite_png(c.id);
        return out;
    }
};

TEST_F(InLanguage, TheImagesWithWordsAreTheLanguagesUnderTheSameIds) {
    const auto english = registered_in("en");
    for (const auto& [id, path] : worded)
        EXPECT_EQ(english.at(id), file(std::string(QUARVEL_ASSET_DIR) + "/" + path)) << path;
    for (const char* code : {"de", "ja", "pt_BR", "zh_CN"}) {
        const auto translated = registered_in(code);
        // Equal sizes alone do not prove equal ids; the at(id) calls below do the rest, since they
        // throw for an id the translation lacks.
        ASSERT_EQ(translated.size(), english.size()) << code;  // the same ids
        for (const auto& [id, png] : english) {
            const auto it = std::find_if(worded.begin(), worded.end(), [&](const auto& w) { return w.first == id; });
            if (it == worded.end()) {
                EXPECT_EQ(translated.at(id), png) << code << ": sprite " << id << " is not the English one";
            } else {
                // For "de" and the left bar this is lang/de/images/bar_left.png under the asset
                // directory.
                EXPECT_EQ(translated.at(id), file(std::string(QUARVEL_ASSET_DIR) + "/lang/" + code + "/" + it->second))
                    << code << ": " << it->second;
                // Catches a language whose folder merely holds a copy of the English image.
                EXPECT_NE(translated.at(id), png) << code << ": " << it->second << " is the English one";
            }
        }
    }
}

TEST(Languages, EveryLanguageOfLinguasIsInTheProgramEnglishFirst) {
    std::ifstream in(std::string(QUARVEL_SOURCE_DIR) + "/po/LINGUAS");
    // English is put in by hand, so a line "en" in LINGUAS would make it appear twice and fail the
    // comparison.
    std::vector<std::string> linguas = {"en"}, embedded;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') linguas.push_back(line);
    for (const char* const* code = embedded_languages(); *code; ++code) embedded.push_back(*code);
    // Sorting starts after "en" to keep it first. The embedded list is compared unsorted, so its
    // order is tested too.
    std::sort(linguas.begin() + 1, linguas.end());
    EXPECT_EQ(embedded, linguas);
}

TEST(CommandLine, LanguageAndHelp) {
    struct Case {
        std::vector<const char*> argv;
        bool help;
        std::string language, error;
    };
    const std::string needs = "--language needs a language's code, for instance --language de";
    // A code is expected back just as typed: "pt-BR" keeps its hyphen. A missing code and an empty
    // one, in either spelling, give the same error and no language.
    const std::vector<Case> cases = {
        {{"quarvel"}, false, "", ""},
        {{"quarvel", "--language", "ja"}, false, "ja", ""},
        {{"quarvel", "--language=pt-BR"}, false, "pt-BR", ""},
        {{"quarvel", "--help"}, true, "", ""},
        {{"quarvel", "-h", "--language", "de"}, true, "de", ""},
        {{"quarvel", "whatever", "--language", "de"}, false, "de", ""},  // other words are ignored, as ever
        {{"quarvel", "--language"}, false, "", needs},
        {{"quarvel", "--language", ""}, false, "", needs},
        {{"quarvel", "--language="}, false, "", needs},
    };
    for (const Case& c : cases) {
        // The argument array has no null pointer at its end, so the reader must stop at the count.
        const CommandLine line = read_command_line(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(line.help, c.help) << c.argv.size();
        EXPECT_EQ(line.language, c.language);
        EXPECT_EQ(line.error, c.error);
    }
    const std::string help = help_text({"en", "de", "pt_BR"});
    EXPECT_NE(help.find("--language CODE"), std::string::npos);
    // The codes are expected in the order given, with one space between them.
    EXPECT_NE(help.find("en de pt_BR"), std::string::npos);
}

}  // namespace
