// The WAV reader on hand-made files: the chunk layouts and sample formats
// the game's sounds use, and files that must be refused or bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/decode.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void chunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

Bytes fmt(int tag, int channels, int rate, int bits) {
    Bytes f;
    put16(f, static_cast<std::uint16_t>(tag));
    put16(f, static_cast<std::uint16_t>(channels));
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(f, static_cast<std::uint16_t>(channels * bits / 8));
    put16(f, static_cast<std::uint16_t>(bits));
    return f;
}

Bytes riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const auto& [id, data] : chunks) chunk(body, id, data);
    Bytes file{'R', 'I', 'F', 'F'};
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes info_list() {  // a LIST/INFO chunk with an odd-length name, so padding matters
    Bytes l{'I', 'N', 'F', 'O'};
    chunk(l, "INAM", Bytes{'a', 'b', 'c', 0, 'd'});
    return l;
}

}  // namespace

TEST(DecodeWav, SampleFormatsAndChunkPlacements) {
    // 16-bit: two stereo frames.
    Bytes pcm16;
    for (int v : {1000, -1000, 32767, -32768}) put16(pcm16, static_cast<std::uint16_t>(v));
    // 24-bit mono: full scale and a half.
    Bytes pcm24{0xFF, 0xFF, 0x7F, 0x00, 0x00, 0xC0};
    // 32-bit float stereo: 0.5, -0.5 and an out-of-range 2.0 that must clip.
    Bytes f32;
    for (float f : {0.5f, -0.5f, 2.0f, 0.0f}) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        put32(f32, u);
    }
    struct Case {
        const char* what;
        Bytes file;
        int channels, rate;
        const char* format;
        std::vector<std::int16_t> samples;
    };
    const Case cases[] = {
        {"16-bit", riff({{"fmt ", fmt(1, 2, 44100, 16)}, {"data", pcm16}}), 2, 44100, "pcm16", {1000, -1000, 32767, -32768}},
        {"24-bit, list before data", riff({{"fmt ", fmt(1, 1, 48000, 24)}, {"LIST", info_list()}, {"data", pcm24}}),
         1, 48000, "pcm24", {32767, -16384}},
        {"float, list after data", riff({{"fmt ", fmt(3, 2, 96000, 32)}, {"data", f32}, {"LIST", info_list()}}),
         2, 96000, "float32", {16384, -16384, 32767, 0}},
    };
    for (const Case& c : cases) {
        DecodedSound s;
        ASSERT_TRUE(decode_wav(c.file.data(), c.file.size(), s)) << c.what;
        EXPECT_EQ(s.channels, c.channels) << c.what;
        EXPECT_EQ(s.rate, c.rate) << c.what;
        EXPECT_EQ(s.format, c.format) << c.what;
        EXPECT_EQ(s.samples, c.samples) << c.what;
    }
}

TEST(DecodeWav, RefusesWhatItCannotPlayAndNeverReadsPastTheData) {
    Bytes pcm(8, 0);
    DecodedSound s;
    Bytes eight_bit = riff({{"fmt ", fmt(1, 2, 44100, 8)}, {"data", pcm}});
    EXPECT_FALSE(decode_wav(eight_bit.data(), eight_bit.size(), s));
    Bytes no_data = riff({{"fmt ", fmt(1, 2, 44100, 16)}});
    EXPECT_FALSE(decode_wav(no_data.data(), no_data.size(), s));
    Bytes not_wave{'R', 'I', 'F', 'X', 0, 0, 0, 0};
    EXPECT_FALSE(decode_wav(not_wave.data(), not_wave.size(), s));
    EXPECT_FALSE(decode_sound(nullptr, 0, s));

    // A data chunk claiming more than the file holds keeps what is there.
    Bytes file = riff({{"fmt ", fmt(1, 1, 44100, 16)}, {"data", Bytes(6, 0)}});
    file[file.size() - 10] = 0xFF;  // the data chunk's size: now far too large
    file[file.size() - 9] = 0xFF;
    ASSERT_TRUE(decode_wav(file.data(), file.size(), s));
    EXPECT_EQ(s.samples.size(), 3u);
}

TEST(DecodePng, RefusesDataThatIsNotAPng) {
    DecodedImage img;
    const unsigned char junk[] = "\x89PNG\r\n\x1a\n but then nothing sensible";
    EXPECT_FALSE(decode_png(junk, sizeof junk, img));
    EXPECT_FALSE(decode_png(nullptr, 0, img));
    EXPECT_TRUE(img.rgba.empty());
}

namespace {

Bytes fixture(const char* name) {
    std::ifstream f(std::string(QUARVEL_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

// Malformed files found while fuzzing the decoders, each refused cleanly
// before it can make the decoder allocate without bound:
// - a 69-byte PNG whose header claims 8192 by 8192 pixels (room for 256 MB
//   was made, and zeroed, before the missing data was noticed);
// - the first pages of an Ogg Vorbis stream whose last page claims 2^62
//   samples (making room for them threw, and the game ended at start-up).
TEST(DecodeFaults, MalformedFilesAreRefused) {
    for (const char* name : {"png_claims_8192_square.png", "ogg_claims_huge_length.ogg"}) {
        Bytes data = fixture(name);
        ASSERT_GT(data.size(), 8u) << name;
        DecodedImage img;
        DecodedSound snd;
        EXPECT_FALSE(decode_png(data.data(), data.size(), img)) << name;
        EXPECT_TRUE(img.rgba.empty()) << name;
        EXPECT_FALSE(decode_sound(data.data(), data.size(), snd)) << name;
        EXPECT_TRUE(snd.samples.empty()) << name;
    }
}

// The music's own first pages, with their true length, still decode: the
// limit is on absurd claims, not on short streams.
TEST(DecodeFaults, ShortenedMusicStillDecodes) {
    std::ifstream f(std::string(QUARVEL_ASSET_DIR) + "/sounds/music.ogg", std::ios::binary);
    Bytes music((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(music.size(), 20000u);
    music.resize(20000);  // cut inside a page: the stream just ends early
    DecodedSound snd;
    ASSERT_TRUE(decode_ogg(music.data(), music.size(), snd));
    EXPECT_EQ(snd.channels, 2);
    EXPECT_GT(snd.frames(), 10000u);
}
