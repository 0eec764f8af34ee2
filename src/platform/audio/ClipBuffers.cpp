/*
 * Caches OpenAL buffers by the clip's address, so a clip that goes away must be erased first, or a
 * new clip at that address would play the old sound.
 */
#include "platform/audio/ClipBuffers.h"
#include "shared/Log.h"
#include "shared/audio/AudioClip.h"

namespace tarla {
ClipBuffers::~ClipBuffers() {
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

ALuint ClipBuffers::get(const AudioClip& clip) {
    if (ALuint b = find(clip)) return b;
    // Clears an older error, so that the check below sees only what these calls raise.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto bytes = ALsizei(clip.samples().size() * sizeof(clip.samples()[0]));
    alBufferData(buffer, format, clip.samples().data(), bytes, clip.sampleRate());
    if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
        Log::error("audio: OpenAL refused the clip " + clip.path + " (error " + std::to_string(e) + ")");
        // Nothing is cached on failure, so the next play of the clip tries the upload again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(&clip, buffer);
    return buffer;
}

ALuint ClipBuffers::find(const AudioClip& clip) const {
    auto it = buffers_.find(&clip);
    return it == buffers_.end() ? 0 : it->second;
}

void ClipBuffers::erase(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}
}  // namespace tarla
