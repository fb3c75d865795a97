// Decoders for the embedded images and sounds: PNG through libpng, WAV by
// hand (16- and 24-bit PCM, 32-bit float, any extra chunks), Ogg Vorbis
// through vorbisfile. No SDL here, so the tests decode exactly as the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    int png_colour_type = -1;  // as stored in the file (6 = RGBA)
    int png_bit_depth = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, R G B A
};

struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::string format;                 // "pcm16", "pcm24", "float32", "vorbis"
    std::vector<std::int16_t> samples;  // interleaved, channels per frame
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Any PNG to 8-bit RGBA. Returns false (and leaves `out` empty) on bad data.
bool decode_png(const unsigned char* data, std::size_t size, DecodedImage& out);

// RIFF/WAVE with PCM 16/24-bit or IEEE float 32-bit; never reads past `size`.
bool decode_wav(const unsigned char* data, std::size_t size, DecodedSound& out);

// Ogg Vorbis, decoded whole to 16-bit PCM.
bool decode_ogg(const unsigned char* data, std::size_t size, DecodedSound& out);

// Picks the decoder by the data's signature.
bool decode_sound(const unsigned char* data, std::size_t size, DecodedSound& out);
