/*
 * Turns a relative asset path into a decoded clip by checking the extension, reading and decoding,
 * and stops at the first failure.
 */
#include "platform/audio/AudioClipLoader.h"
#include <filesystem>
#include "platform/audio/WavFile.h"
#include "platform/files/DataFile.h"
#include "platform/runtime/AssetLibrary.h"

namespace tarla {
DataResult<std::unique_ptr<Asset>> loadAudioClip(AssetLibrary& library, const std::string& relativePath) {
    // The comparison is case-sensitive: "crash.WAV" is refused before anything is read.
    if (std::filesystem::path(relativePath).extension() != ".wav")
        return DataError{relativePath, "", 0, "an audio clip must be a .wav file (16-bit PCM)"};
    auto bytes = readAssetBytes(library.root(), relativePath);
    if (!bytes) return bytes;
    auto clip = decodeWav(*bytes);
    // The decoder is given only bytes, so its message goes into a new error that names the path.
    if (!clip) return DataError{relativePath, "", 0, clip.error().message};
    return std::unique_ptr<Asset>(std::move(clip).value());
}

void installAudioClipLoader(AssetLibrary& library) { library.setLoader(AssetKind::AudioClip, loadAudioClip); }
}  // namespace tarla
