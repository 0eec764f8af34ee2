/*
 * Turns 16-bit PCM WAV bytes into an AudioClip and back. Decoding walks the RIFF chunks in file
 * order: a fmt chunk must pass readFormat() before a data chunk is accepted, and the first data
 * chunk ends the walk, so whatever follows it is not looked at. Decoding faults carry a byte
 * offset where one applies but no path, which readWavFile() adds. Encoding writes a fixed 44-byte
 * header followed by the samples.
 */
#include "platform/audio/WavFile.h"
#include "platform/files/DataFile.h"
#include <cstring>
#include <fstream>
#include <iterator>

namespace tarla {
namespace {
constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;
// The tail shared by every WAVE_FORMAT_EXTENSIBLE sub-format GUID; the first two bytes are the format tag.
constexpr std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would reach the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::string at(size_t offset) { return " (at byte " + std::to_string(offset) + ")"; }

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Reads the fmt chunk; empty string when it is 16-bit PCM mono or stereo, else why not.
std::string readFormat(const std::uint8_t* p, std::uint32_t size, size_t offset, Format& f) {
    if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, too short" + at(offset);
    f.tag = u16(p);
    f.channels = u16(p + 2);
    // A rate of 2^31 or more turns negative here and is refused by the range check below.
    f.sampleRate = int(u32(p + 4));
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (f.tag == formatExtensible) {
        // The sub-format GUID takes bytes 24 to 39 of the chunk, so 40 is the least that can be
        // read.
        if (size < 40) return "extensible fmt chunk is " + std::to_string(size) + " bytes, too short" + at(offset);
        const std::uint8_t* guid = p + 24;
        if (std::memcmp(guid + 2, guidTail, sizeof guidTail) != 0)
            return "extensible format with an unknown sub-format" + at(offset + 24);
        f.tag = u16(guid);
        // Zero valid bits passes; 24 valid bits in 32-bit samples is refused here, before the
        // plain bit check.
        const int validBits = u16(p + 18);
        if (validBits != 0 && validBits != f.bits)
            return std::to_string(validBits) + " valid bits in " + std::to_string(f.bits) +
                   "-bit samples; only 16-bit PCM is supported" + at(offset + 18);
    }
    if (f.tag != formatPcm)
        return "sample format " + std::to_string(f.tag) + " (" + (f.tag == 3 ? "float" : "compressed") +
               "); only 16-bit PCM is supported" + at(offset);
    if (f.bits != 16) return std::to_string(f.bits) + "-bit samples; only 16-bit PCM is supported" + at(offset + 14);
    if (f.channels != 1 && f.channels != 2)
        return std::to_string(f.channels) + " channels; only mono or stereo is supported" + at(offset + 2);
    if (f.sampleRate <= 0 || f.sampleRate > 384000)
        return "sample rate " + std::to_string(f.sampleRate) + " Hz is not usable" + at(offset + 4);
    // Fixes blockAlign at 2 for mono or 4 for stereo, so the modulo in decodeWav() never divides
    // by zero.
    if (f.blockAlign != f.channels * 2)
        return "block size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
               " channel(s) of 16 bits" + at(offset + 12);
    return {};
}
}  // namespace

DataResult<std::unique_ptr<AudioClip>> decodeWav(std::span<const std::uint8_t> bytes) {
    // The bytes have no file name here: the caller that read them names it.
    auto fault = [](std::string message) { return DataError{"", "", 0, std::move(message)}; };
    const size_t n = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        return fault("not a WAV file (no RIFF/WAVE header)");
    }
    Format format;
    bool haveFormat = false;
    size_t offset = 12;
    while (offset + 8 <= n) {
        const std::uint8_t* chunk = b + offset;
        const std::uint32_t size = u32(chunk + 4);
        const size_t body = offset + 8;
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        // The loop condition keeps body at most n, so this subtraction cannot wrap, whereas body +
        // size could where size_t is 32 bits.
        if (size > n - body) {
            const std::string name(reinterpret_cast<const char*>(chunk), 4);
            return fault((isData ? std::string("data chunk is truncated") : "chunk \"" + name + "\" runs past the end of the file") +
                    ": it declares " + std::to_string(size) + " bytes, the file has " + std::to_string(n - body) +
                    " left" + at(offset));
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (std::string why = readFormat(b + body, size, body, format); !why.empty()) return fault(why);
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat) {
                return fault("data chunk before the fmt chunk" + at(offset));
            }
            if (size % std::uint32_t(format.blockAlign) != 0) {
                return fault("data chunk of " + std::to_string(size) + " bytes does not hold whole frames" + at(offset));
            }
            if (size == 0) {
                return fault("no samples" + at(offset));
            }
            // size is a multiple of 2 or 4 by now, so halving it loses no byte.
            std::vector<std::int16_t> samples(size / 2);
            const std::uint8_t* s = b + body;
            // Built byte by byte, so the result does not depend on the host's byte order; the
            // bytes FF FF give -1.
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(u16(s + 2 * i));
            return std::make_unique<AudioClip>(std::move(samples), format.channels, format.sampleRate);
        }
        // A 5-byte chunk at offset 12 has its body at 20 and puts the next header at 26. If the
        // file ends without that padding byte, the loop simply stops.
        offset = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fault(haveFormat ? "no data chunk" : "no fmt chunk");
}

DataResult<std::unique_ptr<AudioClip>> readWavFile(const std::string& path) {
    DataResult<std::string> text = readDataFile(path);
    if (!text) return text;
    const std::vector<std::uint8_t> bytes(text->begin(), text->end());
    auto clip = decodeWav(bytes);
    if (!clip) return DataError{path, "", 0, clip.error().message};
    return clip;
}

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    const std::uint32_t dataBytes = std::uint32_t(clip.samples().size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put16 = [&](std::uint32_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    const std::uint32_t channels = std::uint32_t(clip.channels());
    const std::uint32_t rate = std::uint32_t(clip.sampleRate());
    tag("RIFF");
    // Counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
    // header, then the samples. 100 mono samples give 236, in a file of 244 bytes.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(formatPcm);
    put16(channels);
    put32(rate);
    // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    tag("data");
    // An even number, at two bytes a sample, so no padding byte has to follow the data.
    put32(dataBytes);
    for (std::int16_t s : clip.samples()) put16(std::uint16_t(s));
    return out;
}

Checked writeWavFile(const std::string& path, const AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // shows in the check below.
    out.close();
    if (!out) return DataError{path, "", 0, "cannot be written"};
    return {};
}
}  // namespace tarla
