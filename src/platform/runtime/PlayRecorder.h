#pragma once
#include <cstdio>
#include <string>
#include "shared/DataResult.h"
#include "shared/engine/InputState.h"

namespace tarla {
// Writes the player's input as a play script while the game runs: the frame time first, then
// each key, pointer (with its id) and accelerometer event as the step that delivers it again,
// with waits between them so that each lands in the frame it came in. Played back headless with
// the same frame time, the script makes the same play.
class PlayRecorder final : public InputListener {
public:
    PlayRecorder() = default;
    ~PlayRecorder() override;
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // Starts the file (replacing one that is there); the fault names the path.
    Checked open(const std::string& path, float frameTime);
    // Ends the script so that its last step runs in `lastFrame` (the run's last frame; 0: as it
    // stands), writes out what is buffered and closes the file; false if a write failed.
    bool close(long long lastFrame = 0);
    bool isOpen() const { return file_ != nullptr; }

    void heardKey(long long frame, Key key, bool down) override;
    void heardPointer(long long frame, PointerEvent::Kind kind, vec2 topLeftPixels, int id) override;
    void heardAcceleration(long long frame, vec3 value) override;

private:
    // Waits until `frame`, where the next step is to run.
    void reach(long long frame);
    void line(const char* text);

    std::FILE* file_ = nullptr;
    std::string path_;
    long long scriptFrame_ = 1;  // the frame the script's next step runs in
    bool failed_ = false;
};
}  // namespace tarla
