#pragma once
#include <memory>
#include <string>
#include "shared/Asset.h"
#include "shared/DataResult.h"

namespace tarla {
class AssetLibrary;

// Loads a clip named by a scene ("audio/crash.wav"): a 16-bit PCM WAV file under assets/.
DataResult<std::unique_ptr<Asset>> loadAudioClip(AssetLibrary& library, const std::string& relativePath);
// Makes the library load AudioClip assets with loadAudioClip.
void installAudioClipLoader(AssetLibrary& library);
}  // namespace tarla
