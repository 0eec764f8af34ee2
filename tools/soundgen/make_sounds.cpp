// Writes the game's generated sounds as WAV files: make_sounds [DIR] (default: assets/audio
// of the source tree).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include "platform/audio/WavFile.h"
#include "shared/audio/AudioClip.h"
#include "soundgen/CrashThump.h"
#include "soundgen/EngineLoop.h"
#include "soundgen/EngineStart.h"

// Returns 0 when all the files are written. The first failed write ends the run with 1, and files
// written before it stay on disk.
int main(int argc, char** argv) {
    using namespace tarla;
    const std::string dir = argc > 1 ? argv[1] : std::string(TARLA_SOURCE_ASSETS) + "/audio";
    std::error_code ec;
    // The error_code overload reports failure without throwing; a directory that could not be made
    // then shows up as a failed write below.
    std::filesystem::create_directories(dir, ec);
    struct Sound {
        const char* file;
        std::unique_ptr<AudioClip> clip;
    };
    // All the clips are synthesised here, before the first file is written, and each entry owns
    // its clip until main returns.
    Sound sounds[] = {
        {"engine_loop.wav", soundgen::makeEngineLoop()},
        {"engine_start.wav", soundgen::makeEngineStart()},
        {"crash.wav", soundgen::makeCrash()},
    };
    for (const Sound& s : sounds) {
        const std::string path = dir + "/" + s.file;
        if (Checked written = writeWavFile(path, *s.clip); !written) {
            std::fprintf(stderr, "make_sounds: %s\n", written.error().text().c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", path.c_str(), double(s.clip->length()));
    }
    return 0;
}
