/*
 * Tests the WAV codec in memory and the clip loader on disk. Small byte helpers build files or
 * patch a good one at fixed offsets, and the decoder must return the same samples or an error that
 * names the fault. The loader tests write such files into a temporary folder and fetch them
 * through an AssetLibrary, checking that a clip is loaded once and that a message begins with the
 * path. Each test runs inside an EngineScope, held as a local or inherited by the fixture.
 */
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include "TempDir.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/WavFile.h"
#include "platform/runtime/AssetLibrary.h"
#include "Collect.h"

namespace tarla::audiotest {
namespace {
using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV fields are little-endian: 0xFFFE is stored as FE FF. Both bytes must
// already exist, since nothing grows here.
void put16(Bytes& b, size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void put32(Bytes& b, size_t at, std::uint32_t v) {
    put16(b, at, std::uint16_t(v));
    put16(b, at + 2, std::uint16_t(v >> 16));
}
// Adds one RIFF chunk: a four-character tag, the body size, then the body. An odd body gets a zero
// pad byte that the size leaves out, so the 5-byte LIST below declares 5 and takes up 6.
void append(Bytes& b, const char* tag, const Bytes& body) {
    b.insert(b.end(), tag, tag + 4);
    const size_t at = b.size();
    b.resize(at + 4);
    put32(b, at, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// Holds both 16-bit extremes, so a slip in sign or range shows. The count matters too: 8 samples
// split evenly into 4 stereo frames, and the error texts below quote their 16 bytes.
const std::vector<std::int16_t> someSamples = {0, 1200, -32768, 32767, -5, 77, 4000, -4000};

// A plain mono file of someSamples: fmt body at byte 20, data chunk at byte 36.
Bytes monoFile() { return encodeWav(AudioClip(someSamples, 1, 22050)); }

// An extensible header with the given sub-format, then an odd-sized LIST chunk, then data.
Bytes extensibleFile(std::uint16_t subFormat) {
    Bytes fmt(40, 0);
    // This tag marks the header as extensible; the actual format code sits at the start of the
    // sub-format, at byte 24.
    put16(fmt, 0, 0xFFFE);
    put16(fmt, 2, 2);
    put32(fmt, 4, 44100);
    // Byte rate and block size both follow from 2 channels of 2 bytes, 4 bytes per frame.
    put32(fmt, 8, 44100 * 4);
    put16(fmt, 12, 4);
    put16(fmt, 14, 16);
    put16(fmt, 16, 22);
    put16(fmt, 18, 16);
    put32(fmt, 20, 3);  // front left, front right
    const std::uint8_t guid[16] = {0, 0, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                   0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    std::memcpy(&fmt[24], guid, 16);
    // Must come after the memcpy, which would put zeros back over the format code.
    put16(fmt, 24, subFormat);
    Bytes data(someSamples.size() * 2);
    for (size_t i = 0; i < someSamples.size(); ++i) put16(data, 2 * i, std::uint16_t(someSamples[i]));
    Bytes file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    append(file, "fmt ", fmt);
    append(file, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});
    append(file, "data", data);
    // The size is known only now, and it leaves out the first 8 bytes: a file of 98 bytes declares
    // 90.
    put32(file, 4, std::uint32_t(file.size() - 8));
    return file;
}

TEST(WavFile, RoundTripsMonoAndStereo) {
    tarla::testing::EngineScope scope;
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const AudioClip original(someSamples, channels, 32000);
        std::string error;
        auto clip = collect(decodeWav(encodeWav(original)), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->samples(), someSamples);
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_EQ(clip->sampleRate(), 32000);
        // 8 frames in mono, 4 in stereo.
        EXPECT_EQ(clip->frames(), someSamples.size() / size_t(channels));
    }
}

TEST(WavFile, ReadsExtensibleHeadersAndSkipsOddChunks) {
    tarla::testing::EngineScope scope;
    std::string error;
    auto clip = collect(decodeWav(extensibleFile(1)), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), someSamples);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);

    // The layout is the same but for the sub-format, so the refusal shows that the decoder reads
    // the code inside the extension.
    EXPECT_FALSE(collect(decodeWav(extensibleFile(3)), error));
    EXPECT_NE(error.find("sample format 3 (float)"), std::string::npos) << error;
}

// One way to damage monoFile(). A case that changes the sample width or the channel count also
// sets the block size at byte 32 to match, so the fault reported is the intended one and not a
// block size mismatch.
struct BadFile {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* error;  // expected within the message
};

TEST(WavFile, RefusesWhatItCannotPlayAndSaysWhere) {
    tarla::testing::EngineScope scope;
    const BadFile cases[] = {
        {"not riff", [](Bytes& b) { b[0] = 'X'; }, "not a WAV file"},
        {"too short for a header", [](Bytes& b) { b.resize(8); }, "not a WAV file"},
        {"float samples", [](Bytes& b) { put16(b, 20, 3); }, "sample format 3 (float); only 16-bit PCM is supported (at byte 20)"},
        {"compressed", [](Bytes& b) { put16(b, 20, 2); }, "sample format 2 (compressed)"},
        {"8-bit", [](Bytes& b) { put16(b, 34, 8); put16(b, 32, 1); }, "8-bit samples; only 16-bit PCM is supported (at byte 34)"},
        {"24-bit", [](Bytes& b) { put16(b, 34, 24); put16(b, 32, 3); }, "24-bit samples"},
        {"three channels", [](Bytes& b) { put16(b, 22, 3); put16(b, 32, 6); }, "3 channels; only mono or stereo is supported (at byte 22)"},
        {"no sample rate", [](Bytes& b) { put32(b, 24, 0); }, "sample rate 0 Hz is not usable (at byte 24)"},
        {"block size", [](Bytes& b) { put16(b, 32, 4); }, "block size 4 does not match 1 channel(s) of 16 bits (at byte 32)"},
        {"data truncated", [](Bytes& b) { b.resize(b.size() - 3); },
         "data chunk is truncated: it declares 16 bytes, the file has 13 left (at byte 36)"},
        {"header truncated", [](Bytes& b) { b.resize(30); }, "chunk \"fmt \" runs past the end of the file"},
        {"short fmt", [](Bytes& b) { put32(b, 16, 14); }, "fmt chunk is 14 bytes, too short (at byte 20)"},
        {"half a frame", [](Bytes& b) { put32(b, 40, 15); }, "data chunk of 15 bytes does not hold whole frames (at byte 36)"},
        {"no samples", [](Bytes& b) { put32(b, 40, 0); b.resize(44); }, "no samples (at byte 36)"},
        {"no data chunk", [](Bytes& b) { b.resize(36); }, "no data chunk"},
        {"fmt missing", [](Bytes& b) { std::memcpy(&b[12], "junk", 4); }, "data chunk before the fmt chunk (at byte 36)"},
        {"nothing but a header", [](Bytes& b) { b.resize(12); }, "no fmt chunk"},
    };
    // Each case starts from a fresh 60-byte file, so damage does not add up. Cutting 3 bytes
    // leaves 57, of which 13 follow the 44 bytes of headers.
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = monoFile();
        c.spoil(bytes);
        std::string error;
        EXPECT_FALSE(collect(decodeWav(bytes), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The EngineScope base is built before the members and destroyed after them, so the library lives
// wholly inside it.
class AudioClipLoading : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    void SetUp() override {
        // Comes before the writes because ofstream does not create folders.
        std::filesystem::create_directories(folder.file("audio"));
        write("audio/ok.wav", monoFile());
        Bytes eightBit = monoFile();
        put16(eightBit, 34, 8);
        put16(eightBit, 32, 1);
        write("audio/bad.wav", eightBit);
        // Good WAV bytes under another extension, so the refusal has to come from the name.
        write("audio/music.ogg", monoFile());
        installAudioClipLoader(library);
    }
    void write(const std::string& path, const Bytes& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are flushed before
        // the library reads the file.
        std::ofstream(folder.file(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Null when loading fails, with the reason in error, and also when the asset is not an
    // AudioClip.
    AudioClip* get(const std::string& path, std::string& error) {
        return dynamic_cast<AudioClip*>(collect(library.get(AssetKind::AudioClip, path), error));
    }

    // Declared before library, whose initialiser reads its path, and therefore destroyed after it.
    tarla::testing::TempDir folder;
    AssetLibrary library{folder.path()};
};

TEST_F(AudioClipLoading, LoadsAWavFileOnceByItsPath) {
    std::string error;
    AudioClip* clip = get("audio/ok.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->path, "audio/ok.wav");
    EXPECT_EQ(clip->samples(), someSamples);
    // The same pointer, not just equal samples: the second request must reuse the loaded clip.
    EXPECT_EQ(get("audio/ok.wav", error), clip);
}

TEST_F(AudioClipLoading, NamesTheFileAndTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"audio/bad.wav", "audio/bad.wav: 8-bit samples; only 16-bit PCM is supported (at byte 34)"},
        {"audio/music.ogg", "audio/music.ogg: an audio clip must be a .wav file (16-bit PCM)"},
        {"audio/missing.wav", "audio/missing.wav: file not found"},
    };
    for (const auto& [path, expected] : cases) {
        std::string error;
        EXPECT_FALSE(get(path, error));
        // Compared whole, unlike the substring checks above: the path comes first and nothing may
        // follow the fault.
        EXPECT_EQ(error, expected);
    }
}
}  // namespace
}  // namespace tarla::audiotest
