// libFuzzer target: any bytes through the PNG decoder. Bad data must be
// refused cleanly; an image that is accepted must be whole.
#include <cstddef>
#include <cstdint>

#include "platform/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedImage img;
    if (!decode_png(data, size, img)) {
        if (!img.rgba.empty() || img.width != 0) __builtin_trap();  // refused, yet something handed out
        return 0;
    }
    if (img.width < 1 || img.height < 1 ||
        img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4)
        __builtin_trap();
    return 0;
}
