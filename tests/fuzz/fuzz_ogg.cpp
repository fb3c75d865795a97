// libFuzzer target: any bytes through the Ogg Vorbis path (the signature
// check of decode_sound, then vorbisfile from memory). Bad streams must be
// refused or decoded to whole frames, without hanging or growing unbounded.
#include <cstddef>
#include <cstdint>

#include "platform/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedSound snd;
    if (!decode_sound(data, size, snd)) return 0;
    if (snd.channels < 1 || snd.channels > 8 || snd.rate < 1 || snd.samples.size() % snd.channels != 0)
        __builtin_trap();
    return 0;
}
