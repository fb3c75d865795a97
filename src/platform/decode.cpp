#include "decode.h"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// ---------------------------------------------------------------- PNG

namespace {

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

void png_read_from_memory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > r->size - r->pos) png_error(png, "PNG data ends early");
    std::memcpy(out, r->data + r->pos, count);
    r->pos += count;
}

void png_warning_silent(png_structp, png_const_charp) {}

// Bad data is refused without a word: the caller decides what to say.
[[noreturn]] void png_error_silent(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

bool decode_png(const unsigned char* data, std::size_t size, DecodedImage& out) {
    out = DecodedImage{};
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_silent,
                                             png_warning_silent);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{data, size, 0};
    // Held through pointers fixed before setjmp, so that a longjmp out of
    // libpng leaves nothing indeterminate and nothing leaked.
    auto img_holder = std::make_unique<DecodedImage>();
    auto rows_holder = std::make_unique<std::vector<png_bytep>>();
    DecodedImage& img = *img_holder;
    std::vector<png_bytep>& rows = *rows_holder;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, png_read_from_memory);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A fuzzer cannot forge checksums: let its changes past them.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
    png_read_info(png, info);

    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    img.png_colour_type = png_get_color_type(png, info);
    img.png_bit_depth = png_get_bit_depth(png, info);
    img.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (w == 0 || h == 0 || w > 8192 || h > 8192) png_error(png, "unreasonable size");
    // Deflate packs at most 1032 bytes into one: a header that claims more
    // rows than the whole file could hold is refused before any room is
    // made for them.
    const std::size_t stored_bytes = static_cast<std::size_t>(h) * (png_get_rowbytes(png, info) + 1);
    if (stored_bytes / 1032 > size) png_error(png, "image larger than its data could hold");

    // Whatever is stored, hand out 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != w * 4) png_error(png, "unexpected row size");

    img.width = static_cast<int>(w);
    img.height = static_cast<int>(h);
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = img.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(img);
    return true;
}

// ---------------------------------------------------------------- WAV

namespace {

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::int16_t float_to_16(float f) {
    if (!(f == f)) f = 0.0f;  // NaN
    f = std::clamp(f, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(f * 32767.0f));
}

}  // namespace

bool decode_wav(const unsigned char* data, std::size_t size, DecodedSound& out) {
    out = DecodedSound{};
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF header bounds the file; never trust it beyond the buffer.
    std::size_t end = std::min<std::size_t>(size, static_cast<std::size_t>(le32(data + 4)) + 8);

    int tag = -1, channels = 0, rate = 0, bits = 0, block = 0;
    const unsigned char* pcm = nullptr;
    std::size_t pcm_size = 0;
    for (std::size_t pos = 12; pos + 8 <= end;) {
        const unsigned char* chunk = data + pos;
        std::size_t len = le32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t avail = end - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16 || len > avail) return false;
            tag = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = static_cast<int>(le32(chunk + 12));
            block = le16(chunk + 20);
            bits = le16(chunk + 22);
            if (tag == 0xFFFE && len >= 40) tag = le16(chunk + 32);  // extensible: sub-format GUID
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = chunk + 8;
            pcm_size = std::min(len, avail);  // a short last chunk keeps what is there
        }
        if (len > avail) break;
        pos = body + len + (len & 1);  // chunks are padded to even length
    }
    if (!pcm || channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return false;

    std::string format;
    if (tag == 1 && bits == 16) format = "pcm16";
    else if (tag == 1 && bits == 24) format = "pcm24";
    else if (tag == 3 && bits == 32) format = "float32";
    else return false;
    int bytes = bits / 8;
    if (block != bytes * channels) return false;

    std::size_t count = pcm_size / bytes / channels * channels;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = pcm + i * bytes;
        if (bytes == 2) {
            out.samples[i] = static_cast<std::int16_t>(le16(s));
        } else if (bytes == 3) {
            std::int32_t v = s[0] | (s[1] << 8) | (s[2] << 16);
            if (v & 0x800000) v -= 0x1000000;
            out.samples[i] = static_cast<std::int16_t>(std::clamp((v + 128) >> 8, -32768, 32767));
        } else {
            std::uint32_t u = le32(s);
            float f;
            std::memcpy(&f, &u, 4);
            out.samples[i] = float_to_16(f);
        }
    }
    out.channels = channels;
    out.rate = rate;
    out.format = format;
    return true;
}

// ---------------------------------------------------------------- Ogg Vorbis

namespace {

std::size_t ogg_read(void* dst, std::size_t size, std::size_t n, void* src) {
    auto* r = static_cast<MemoryReader*>(src);
    if (size == 0) return 0;
    std::size_t want = size * n;
    std::size_t left = r->size - r->pos;
    std::size_t got = std::min(want, left) / size * size;
    std::memcpy(dst, r->data + r->pos, got);
    r->pos += got;
    return got / size;
}

int ogg_seek(void* src, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                                   : static_cast<ogg_int64_t>(r->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(r->size)) return -1;
    r->pos = static_cast<std::size_t>(to);
    return 0;
}

long ogg_tell(void* src) { return static_cast<long>(static_cast<MemoryReader*>(src)->pos); }

}  // namespace

namespace {

// The longest sound the game takes in: ten minutes of stereo at 48 kHz
// (its own music runs half a minute). A stream that claims or decodes to
// more is refused, so that bad data cannot make the decoder allocate
// without bound.
constexpr std::size_t max_decoded_samples = std::size_t{10} * 60 * 48000 * 2;

}  // namespace

bool decode_ogg(const unsigned char* data, std::size_t size, DecodedSound& out) {
    out = DecodedSound{};
    if (!data || size < 4 || std::memcmp(data, "OggS", 4) != 0) return false;
    MemoryReader reader{data, size, 0};
    ov_callbacks cb{ogg_read, ogg_seek, nullptr, ogg_tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    // The length in the stream's last page is only a claim: bad data can
    // claim any length, so it is checked before room is made for it.
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (!vi || vi->channels < 1 || vi->channels > 8 || vi->rate < 1000 || vi->rate > 384000 ||
        (total > 0 && static_cast<std::uint64_t>(total) > max_decoded_samples / static_cast<unsigned>(vi->channels))) {
        ov_clear(&vf);
        return false;
    }
    out.channels = vi->channels;
    out.rate = static_cast<int>(vi->rate);
    out.format = "vorbis";
    if (total > 0) out.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(vi->channels));

    char buffer[8192];
    int section = 0;
    for (;;) {
        long got = ov_read(&vf, buffer, sizeof buffer, 0 /*little endian*/, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: keep going
        if (got <= 0) break;
        std::size_t n = static_cast<std::size_t>(got) / 2;
        std::size_t at = out.samples.size();
        if (at + n > max_decoded_samples) {  // decodes to far more than it claimed
            ov_clear(&vf);
            out = DecodedSound{};
            return false;
        }
        out.samples.resize(at + n);
        for (std::size_t i = 0; i < n; ++i)
            out.samples[at + i] = static_cast<std::int16_t>(le16(reinterpret_cast<unsigned char*>(buffer) + 2 * i));
    }
    ov_clear(&vf);
    out.samples.resize(out.samples.size() / out.channels * out.channels);
    return !out.samples.empty();
}

bool decode_sound(const unsigned char* data, std::size_t size, DecodedSound& out) {
    if (data && size >= 4 && std::memcmp(data, "OggS", 4) == 0) return decode_ogg(data, size, out);
    return decode_wav(data, size, out);
}
