#pragma once
#include <AL/al.h>
#include <cstddef>
#include <unordered_map>

namespace tarla {
class AudioClip;

// The OpenAL buffer of each clip that has been played, made on its first play.
class ClipBuffers {
public:
    ClipBuffers() = default;
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // The clip's buffer, uploading it the first time; 0 if OpenAL refused it.
    ALuint get(const AudioClip& clip);
    // 0 when the clip was never uploaded.
    ALuint find(const AudioClip& clip) const;
    // Deletes the clip's buffer; no voice may still be using it.
    void erase(const AudioClip& clip);
    std::size_t size() const { return buffers_.size(); }

private:
    std::unordered_map<const AudioClip*, ALuint> buffers_;
};
}  // namespace tarla
