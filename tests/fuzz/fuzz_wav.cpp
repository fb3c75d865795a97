// libFuzzer target: any bytes through the WAV reader. It must never read
// past the buffer, and what it accepts must be a whole number of frames.
#include <cstddef>
#include <cstdint>

#include "platform/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedSound snd;
    if (!decode_wav(data, size, snd)) return 0;
    if (snd.channels < 1 || snd.channels > 8 || snd.rate < 1 || snd.samples.size() % snd.channels != 0)
        __builtin_trap();
    // 16-bit output never holds more samples than the input had bytes.
    if (snd.samples.size() > size / 2) __builtin_trap();
    return 0;
}
