#pragma once
#include <memory>
#include <string>
#include <vector>
#include "shared/DataResult.h"
#include "shared/Math.h"

namespace tarla {
class Engine;

// A play script: JSON lines, one step each, run in order at the start of frames
// (docs/automation.md lists the steps). The runner feeds input the way the platform does, so a
// scripted press is the same pointer press and release a player makes.
class PlayScript {
public:
    struct Step {
        enum class Kind {
            Wait, WaitSeconds, WaitScene, WaitVisible, Press, Pointer, Key, Dump, Screenshot, DriveAlong, Sensor, FrameTime
        };
        Kind kind = Kind::Wait;
        int frames = 0;
        float seconds = 0.0f;
        float timeout = 60.0f;  // game seconds a wait_scene / wait_visible may take
        int timeoutFrames = 0;  // frames any waiting step may take (game time stands still while paused)
        std::string text;       // scene, object, key or file name
        std::string vehicle = "Vehicle";  // drive_along: what it steers
        float radius = 6.0f;              // drive_along: a waypoint counts as reached this close
        vec2 point{0.0f};
        vec3 acceleration{0.0f};  // sensor
        int pointerId = 0;        // pointer: which finger (0 the mouse)
        bool down = false;
        bool hasDown = false;
        int line = 0;
    };

    // Parses the whole script; every bad line is a fault of the result.
    Checked parse(const std::string& text, const std::string& fileName);
    Checked load(const std::string& path);

    // Runs steps until one has to wait for a later frame. A failed step ends the run
    // (Engine::failScript).
    void step(Engine& engine);
    bool finished() const { return next_ >= steps_.size(); }
    // The step that runs next (steps().size() once finished).
    size_t position() const { return next_; }
    const std::vector<Step>& steps() const { return steps_; }
    // The frame time the script asks for ({"frame_time": S}, as a recording starts), or 0.
    float frameTime() const { return frameTime_; }

private:
    bool runStep(Engine& engine, Step& s);  // true: done, go on to the next
    bool driveAlong(Engine& engine, Step& s);
    std::string where(const Step& s) const;

    std::string file_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int waitedFrames_ = 0;
    int stepFrames_ = 0;
    float waitStart_ = -1.0f;
    size_t waypoint_ = 0;
    float frameTime_ = 0.0f;
};
}  // namespace tarla
