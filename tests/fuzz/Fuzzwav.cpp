// A sound file's bytes, decoded as a WAV clip.
#include <cstddef>
#include <cstdint>
#include <span>
#include "FuzzSetup.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)tarla::decodeWav(std::span<const uint8_t>(data, size));
    return 0;
}
