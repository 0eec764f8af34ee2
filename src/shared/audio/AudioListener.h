#pragma once
#include <vector>
#include "shared/Component.h"

namespace tarla {
// The ears of the game, usually on the camera's object. The first enabled listener on an
// active object is the one heard through; with none, the main camera is.
class AudioListener : public Component {
public:
    AudioListener() = default;
    ~AudioListener() override;
    AudioListener(const AudioListener&) = delete;
    AudioListener& operator=(const AudioListener&) = delete;

    void created();
    void destroyed();

    static AudioListener* active();
    // The same among these listeners (a scene's own list).
    static AudioListener* active(const std::vector<AudioListener*>& listeners);
    // Volume of everything heard, 0..1 (the game's sound on/off setting).
    static float volume();
    static void setVolume(float volume);

private:
    void forget();
};
}  // namespace tarla
