#pragma once
#include <memory>
#include <string>
#include "shared/Asset.h"

namespace tarla {
class AssetLibrary;

// Loads a clip named by a scene ("audio/crash.wav"): a 16-bit PCM WAV file under assets/.
std::unique_ptr<Asset> loadAudioClip(AssetLibrary& library, const std::string& relativePath, std::string& error);
// Makes the library load AudioClip assets with loadAudioClip.
void installAudioClipLoader(AssetLibrary& library);
}  // namespace tarla
