#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "shared/DataResult.h"
#include "shared/audio/AudioClip.h"

namespace tarla {
// RIFF WAVE files of 16-bit PCM, mono or stereo (plain or "extensible" headers). Anything else
// is refused with what was found and the byte offset it was found at.
DataResult<std::unique_ptr<AudioClip>> decodeWav(std::span<const std::uint8_t> bytes);
DataResult<std::unique_ptr<AudioClip>> readWavFile(const std::string& path);

// The clip as a plain 16-bit PCM WAV file.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);
Checked writeWavFile(const std::string& path, const AudioClip& clip);
}  // namespace tarla
