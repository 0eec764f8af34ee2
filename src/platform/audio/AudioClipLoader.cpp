#include "platform/audio/AudioClipLoader.h"
#include <filesystem>
#include "platform/audio/WavFile.h"
#include "platform/runtime/AssetLibrary.h"

namespace tarla {
std::unique_ptr<Asset> loadAudioClip(AssetLibrary& library, const std::string& relativePath, std::string& error) {
    if (std::filesystem::path(relativePath).extension() != ".wav") {
        error = "an audio clip must be a .wav file (16-bit PCM)";
        return nullptr;
    }
    const std::string full = library.fullPath(relativePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = "file not found";
        return nullptr;
    }
    return readWavFile(full, error);
}

void installAudioClipLoader(AssetLibrary& library) { library.setLoader(AssetKind::AudioClip, loadAudioClip); }
}  // namespace tarla
