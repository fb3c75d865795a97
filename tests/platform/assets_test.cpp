// Every embedded image and sound decodes through the layer's own decoders
// and has the size or format the game expects.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "shell/embedded.h"

namespace {

// One line of the asset manifest. The file field holds either a file name or "copy:N", which makes
// the sprite a copy of sprite N with no data of its own.
struct ManifestRow {
    std::string kind;
    int id;
    std::string file;
};

// Splits each line at its tabs into kind, id, name and file; the name is read only to step past
// it. Blank lines and lines starting with # are skipped. A manifest that cannot be opened gives no
// rows, which the coverage test below reports as missing ids.
std::vector<ManifestRow> manifest() {
    std::ifstream in(std::string(QUARVEL_ASSET_DIR) + "/manifest.tsv");
    std::vector<ManifestRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        ManifestRow r;
        std::string id, name;
        std::getline(ss, r.kind, '\t');
        std::getline(ss, id, '\t');
        std::getline(ss, name, '\t');
        std::getline(ss, r.file, '\t');
        // std::stoi throws when the id column does not start with a number, so a malformed row
        // fails the calling test.
        r.id = std::stoi(id);
        rows.push_back(r);
    }
    return rows;
}

// The size each sprite id is drawn from.
std::pair<int, int> expected_size(int id) {
    static const std::map<int, std::pair<int, int>> single = {
        {101, {32, 32}}, {102, {72, 72}}, {103, {1024, 719}}, {104, {430, 430}}, {105, {430, 430}},
        {106, {30, 30}}, {107, {427, 130}}, {108, {427, 130}}, {124, {50, 20}}, {125, {427, 92}},
        {5000, {24, 24}},
        // the portrait screen's background, target panel, close button and bar rows
        {301, {470, 950}}, {302, {216, 216}}, {303, {60, 60}}, {304, {427, 100}}, {305, {427, 100}},
        // the wide screen's background, close button and bars of two rows
        {306, {944, 480}}, {307, {64, 64}}, {308, {217, 198}}, {309, {217, 198}}};
    // Single ids are looked up first, then the ranges. An id in neither gets 0 by 0, which no
    // decoded image can match, so a new sprite needs an entry here.
    if (single.count(id)) return single.at(id);
    if (id >= 109 && id <= 123) return {70, 70};
    if (id >= 126 && id <= 129) return {60, 60};
    if (id >= 130 && id <= 153) return {600, 600};
    if (id >= 154 && id <= 172) return {23, 26};
    if (id >= 173 && id <= 288) return {72, 72};
    if ((id >= 401 && id <= 458) || (id >= 461 && id <= 518)) return {72, 72};  // copies of the tiles, zoomed
    if (id >= 5001 && id <= 5015) return {24, 24};
    return {0, 0};
}

// The comparison runs both ways: saving one of these images without interlacing, or another one
// with it, fails the test.
bool stored_interlaced(int id) {
    return id == 103 || id == 107 || id == 125 || (id >= 227 && id <= 230) || id == 285 || id == 301 || id == 306;
}

}  // namespace

TEST(Assets, ManifestCoversEverySpriteAndSoundOnce) {
    std::set<int> sprites, sounds;
    for (const ManifestRow& r : manifest()) {
        // Any kind other than "sprite" counts as a sound, so a misspelt kind shows up as an
        // unexpected sound id.
        auto& set = r.kind == "sprite" ? sprites : sounds;
        EXPECT_TRUE(set.insert(r.id).second) << r.kind << " " << r.id << " listed twice";
    }
    // The sets must match exactly, so a missing id and an extra one both fail. The ranges leave
    // gaps: 459 and 460, for example, must not be listed.
    std::set<int> want;
    for (int id = 101; id <= 288; ++id) want.insert(id);
    for (int id = 5000; id <= 5015; ++id) want.insert(id);
    for (int id = 301; id <= 309; ++id) want.insert(id);
    for (int id = 401; id <= 458; ++id) want.insert(id);
    for (int id = 461; id <= 518; ++id) want.insert(id);
    EXPECT_EQ(sprites, want);
    EXPECT_EQ(sounds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Assets, EveryImageDecodesAtItsSizeAsRgba) {
    int images = 0;
    for (const ManifestRow& r : manifest()) {
        if (r.kind != "sprite") continue;
        // rfind with position 0 tests for a prefix only. "copy:173" gives source 173, from the
        // text after the five characters of "copy:".
        if (r.file.rfind("copy:", 0) == 0) {
            int source = std::stoi(r.file.substr(5));
            EXPECT_EQ(embedded_sprite_copy_of(r.id), source) << r.id;
            EXPECT_EQ(expected_size(source), expected_size(r.id)) << r.id;
            EXPECT_EQ(embedded_sprite(r.id).data, nullptr) << "a copy carries no data of its own";
            continue;
        }
        ++images;
        EmbeddedFile f = embedded_sprite(r.id);
        DecodedImage img;
        // A failed decode ends the test here, since the checks below would have no image to look
        // at.
        ASSERT_TRUE(decode_png(f.data, f.size, img)) << "sprite " << r.id << " (" << r.file << ")";
        EXPECT_EQ(std::make_pair(img.width, img.height), expected_size(r.id)) << "sprite " << r.id;
        EXPECT_EQ(img.png_colour_type, 6) << "sprite " << r.id << " must be RGBA";
        EXPECT_EQ(img.png_bit_depth, 8) << "sprite " << r.id;
        EXPECT_EQ(img.interlaced, stored_interlaced(r.id)) << "sprite " << r.id;
    }
    // The coverage test wants 188 + 16 + 9 + 58 + 58 = 329 sprite ids, so 189 images with their
    // own data leave 140 copies. Turning a copy into a real image, or the reverse, changes this
    // number.
    EXPECT_EQ(images, 189);

    DecodedImage icon;
    EmbeddedFile f = embedded_icon();
    ASSERT_TRUE(decode_png(f.data, f.size, icon));
    EXPECT_EQ(icon.width, 215);
    EXPECT_EQ(icon.height, 215);
    EXPECT_EQ(icon.png_colour_type, 6);
}

TEST(Assets, ImagesThatMustShowNothingOrTheSame) {
    DecodedImage empty;
    ASSERT_TRUE(decode_png(embedded_sprite(130).data, embedded_sprite(130).size, empty));
    // Every fourth byte from index 3 is a pixel's alpha; the colour bytes may hold anything.
    // ASSERT stops at the first visible pixel instead of reporting up to 360,000 of them.
    for (std::size_t i = 3; i < empty.rgba.size(); i += 4) ASSERT_EQ(empty.rgba[i], 0) << "burst image 1 is empty";

    // Panels 104 and 105 are one image; the grey forms of kinds 55..58 are one square.
    auto pixels = [](int id) {
        DecodedImage img;
        decode_png(embedded_sprite(id).data, embedded_sprite(id).size, img);
        return img.rgba;
    };
    EXPECT_EQ(pixels(104), pixels(105));
    for (int id : {286, 287, 288}) EXPECT_EQ(pixels(285), pixels(id));
    // The pointer's tip is its top-left pixel.
    EXPECT_GT(pixels(101)[3], 200);
}

TEST(Assets, EverySoundDecodesInItsFormatAndLength) {
    struct Want {
        int channels, rate;
        const char* format;
        double seconds;
    };
    // Sound 6 lasts just 113 frames, about 1.2 ms. The 1% tolerance below is 1.13 frames there, so
    // 112 to 114 frames pass.
    const std::map<int, Want> want = {
        {1, {2, 44100, "pcm16", 0.104}}, {2, {1, 48000, "pcm24", 1.588}},
        {3, {2, 44100, "pcm24", 1.299}}, {4, {2, 44100, "pcm16", 0.028}},
        {5, {2, 44100, "pcm16", 2.000}}, {6, {2, 96000, "float32", 113 / 96000.0}},
        {7, {2, 44100, "pcm16", 2.500}}, {8, {2, 44100, "vorbis", 32.64}},
    };
    for (const auto& [id, w] : want) {
        EmbeddedFile f = embedded_sound(id);
        DecodedSound s;
        ASSERT_TRUE(decode_sound(f.data, f.size, s)) << "sound " << id;
        EXPECT_EQ(s.channels, w.channels) << "sound " << id;
        EXPECT_EQ(s.rate, w.rate) << "sound " << id;
        EXPECT_EQ(s.format, w.format) << "sound " << id;
        // The cast comes before the division because whole-number division would turn any sound
        // shorter than a second into 0.
        double seconds = static_cast<double>(s.frames()) / s.rate;
        // The music gets a fixed 0.1 s, tighter than the 0.33 s that 1% of its length would allow.
        if (id == 8) EXPECT_NEAR(seconds, w.seconds, 0.1) << "music";
        else EXPECT_NEAR(seconds, w.seconds, w.seconds * 0.01) << "sound " << id;
    }
    EXPECT_EQ(DecodedSound{}.frames(), 0u);
}
