#include "platform/audio/AudioClipLoader.h"
#include <filesystem>
#include "platform/audio/WavFile.h"
#include "platform/files/DataFile.h"
#include "platform/runtime/AssetLibrary.h"

namespace tarla {
std::unique_ptr<Asset> loadAudioClip(AssetLibrary& library, const std::string& relativePath, std::string& error) {
    if (std::filesystem::path(relativePath).extension() != ".wav") {
        error = "an audio clip must be a .wav file (16-bit PCM)";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!readAssetBytes(library.root(), relativePath, bytes, error)) return nullptr;
    return decodeWav(bytes, error);
}

void installAudioClipLoader(AssetLibrary& library) { library.setLoader(AssetKind::AudioClip, loadAudioClip); }
}  // namespace tarla
