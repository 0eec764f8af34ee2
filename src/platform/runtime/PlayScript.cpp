/*
 * Parses a play script, one JSON object per line, into steps, and plays them into the running
 * game. parse() checks each line fully and reports all faulty lines together, so running can rely
 * on the values. step() then runs steps until one has to wait; next_ and the counters for the
 * current step carry the progress from one call to the next. It is meant to be called once a
 * frame, because the waits count calls as frames. Steps act through the input state, the UI and
 * the engine, and a step that cannot succeed reports through failScript.
 */
#include "platform/runtime/PlayScript.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include "platform/json/JsonNumbers.h"
#include "platform/json/JsonText.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"
#include "shared/Game.h"
#include "shared/Log.h"
#include "shared/Scene.h"
#include "shared/engine/InputState.h"
#include "shared/engine/TimeState.h"

namespace tarla {
using nlohmann::json;
namespace {
// The kinds of step, each named by its one action key: the parser, its error text and the list of
// keys a step may have all read this table.
struct StepKey {
    const char* key;
    PlayScript::Step::Kind kind;
};
// A new kind of step needs a row here and a case in both parse() and runStep().
const StepKey stepKeys[] = {
    {"wait", PlayScript::Step::Kind::Wait},
    {"wait_seconds", PlayScript::Step::Kind::WaitSeconds},
    {"wait_scene", PlayScript::Step::Kind::WaitScene},
    {"wait_visible", PlayScript::Step::Kind::WaitVisible},
    {"press", PlayScript::Step::Kind::Press},
    {"pointer", PlayScript::Step::Kind::Pointer},
    {"key", PlayScript::Step::Kind::Key},
    {"drive_along", PlayScript::Step::Kind::DriveAlong},
    {"dump", PlayScript::Step::Kind::Dump},
    {"screenshot", PlayScript::Step::Kind::Screenshot},
    {"sensor", PlayScript::Step::Kind::Sensor},
    {"frame_time", PlayScript::Step::Kind::FrameTime},
};
// What a step may say beside its action.
const char* const optionKeys[] = {"down", "timeout", "vehicle", "radius", "timeout_frames", "id"};
// Pointer ids a script may use: 0 the mouse, 1 and up fingers.
constexpr long long maxPointerId = 10;

// "wait, wait_seconds, ... or screenshot"
std::string stepKindList() {
    std::string list;
    const size_t n = std::size(stepKeys);
    // The separator goes before each key: none before the first, " or " before the last and a
    // comma before the others.
    for (size_t i = 0; i < n; ++i) list += (i == 0 ? "" : i + 1 == n ? " or " : ", ") + std::string(stepKeys[i].key);
    return list;
}
// No wait of a script runs longer than an hour of game time.
constexpr double maxSeconds = 3600.0;
// 1073741823, which fits an int, so the frame counts checked against it can be cast without loss.
constexpr long long maxFrames = (1 << 30) - 1;
// A game-time budget holds in frames up to this frame rate.
constexpr double framesPerSecondBudget = 240.0;
}  // namespace

Checked PlayScript::load(const std::string& path) {
    DataResult<std::string> text = readTextFile(path);
    if (!text) return DataError{path, "", 0, "cannot read the play script"};
    return parse(*text, path);
}

// Replaces any script held before and rewinds to its start. Steps from good lines are kept even
// when other lines have faults, so the result must be checked before playing.
Checked PlayScript::parse(const std::string& text, const std::string& fileName) {
    file_ = fileName;
    steps_.clear();
    frameTime_ = 0.0f;
    next_ = 0;
    DataErrors errors;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends at the text's end; `start` then lies one past it and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Blank lines are skipped after being counted, so the line numbers in messages match the
        // file. The "\r" covers lines ending in CR LF.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto bad = [&](const std::string& m) { errors.push_back({fileName, "", lineNo, m}); };
        json j;
        JsonFault fault;
        if (!parseJsonText(line, j, fault)) {
            bad("not a JSON object: " + fault.message + " (column " + std::to_string(fault.column) + ")");
            continue;
        }
        if (!j.is_object()) {
            bad("not a JSON object");
            continue;
        }
        // One action a step: {"wait": 1, "press": "X"} would otherwise do half of what it says.
        std::string actions;
        int actionCount = 0;
        const StepKey* action = nullptr;
        for (const StepKey& k : stepKeys)
            if (j.contains(k.key)) {
                // The count before the increment picks the opening: a line with "wait" and "press"
                // gives "wait" and "press" in quotes, joined by one " and ".
                actions += std::string(actionCount++ ? " and \"" : "\"") + k.key + "\"";
                action = &k;
            }
        if (actionCount > 1) {
            bad("a step does one thing; this one has " + actions);
            continue;
        }
        Step s;
        s.line = lineNo;
        // Reads a required string into s.text. Called only for a key known to be there: the [] of
        // a non-const json object would add a missing one.
        auto str = [&](const char* key) -> bool {
            if (!j[key].is_string() || j[key].get<std::string>().empty()) {
                bad(std::string("\"") + key + "\" needs a non-empty string");
                return false;
            }
            s.text = j[key].get<std::string>();
            return true;
        };
        if (!action) {
            bad("unknown step (expected " + stepKindList() + ")");
            continue;
        }
        s.kind = action->kind;
        bool ok = true;
        switch (s.kind) {
        case Step::Kind::Wait: {
            long long frames = 0;
            // The range check comes first, so the cast to int below cannot overflow. Zero is
            // allowed and makes a step that finishes at once.
            ok = jsonInt64(j["wait"], 0, maxFrames, frames);
            if (ok) s.frames = int(frames);
            else bad("\"wait\" needs a whole number of frames from 0 to " + std::to_string(maxFrames));
            break;
        }
        case Step::Kind::WaitSeconds: {
            double seconds = 0.0;
            ok = jsonDouble(j["wait_seconds"], seconds) && seconds >= 0.0 && seconds <= maxSeconds;
            if (ok) s.seconds = float(seconds);
            else bad("\"wait_seconds\" needs a number of seconds from 0 to " + std::to_string(int(maxSeconds)));
            break;
        }
        case Step::Kind::WaitScene:
            ok = str("wait_scene");
            break;
        case Step::Kind::WaitVisible:
            ok = str("wait_visible");
            break;
        case Step::Kind::Press:
            ok = str("press");
            break;
        case Step::Kind::Pointer: {
            const json& p = j["pointer"];
            ok = p.is_array() && p.size() == 2 && jsonFloat(p[0], s.point.x) && jsonFloat(p[1], s.point.y);
            if (!ok) bad("\"pointer\" needs [x, y] in window pixels");
            break;
        }
        case Step::Kind::Key:
            ok = str("key");
            // Names are checked while loading, so a typing mistake shows before the run and not in
            // the middle of it.
            if (ok && keyFromName(s.text) == Key::Unknown) {
                bad("unknown key \"" + s.text + "\"");
                ok = false;
            }
            // Only the presence is checked here; the shared check of "down" further on makes sure
            // that it is a boolean.
            if (ok && !j.contains("down")) {
                bad("a key step needs \"down\": true or false");
                ok = false;
            }
            break;
        case Step::Kind::DriveAlong:
            ok = str("drive_along");
            if (ok && j.contains("vehicle")) {
                ok = j["vehicle"].is_string() && !j["vehicle"].get<std::string>().empty();
                if (ok) s.vehicle = j["vehicle"].get<std::string>();
                else bad("\"vehicle\" needs an object name");
            }
            if (ok && j.contains("radius")) {
                ok = jsonFloat(j["radius"], s.radius) && s.radius > 0.0f;
                if (!ok) bad("\"radius\" needs a positive number");
            }
            // Driving a route takes longer than other waits, so it gets 180 seconds unless the
            // line says otherwise. A given "timeout" is read further down.
            if (!j.contains("timeout")) s.timeout = 180.0f;
            break;
        case Step::Kind::Dump:
            ok = str("dump");
            break;
        case Step::Kind::Screenshot:
            ok = str("screenshot");
            break;
        case Step::Kind::Sensor: {
            const json& a = j["sensor"];
            ok = a.is_array() && a.size() == 3 && jsonFloat(a[0], s.acceleration.x) &&
                 jsonFloat(a[1], s.acceleration.y) && jsonFloat(a[2], s.acceleration.z);
            if (!ok) bad("\"sensor\" needs [x, y, z] in m/s²");
            break;
        }
        case Step::Kind::FrameTime: {
            double seconds = 0.0;
            ok = jsonDouble(j["frame_time"], seconds) && seconds > 0.0 && seconds <= 1.0;
            if (!ok) bad("\"frame_time\" needs seconds above 0 and at most 1");
            else if (!steps_.empty()) {
                bad("\"frame_time\" belongs on the script's first line");
                ok = false;
            } else {
                frameTime_ = float(seconds);
            }
            break;
        }
        }
        if (j.contains("id")) {
            long long id = 0;
            // Refused on other steps, where it would have no effect.
            if (s.kind != Step::Kind::Pointer) {
                bad("\"id\" belongs to a pointer step");
                ok = false;
            } else if (!jsonInt64(j["id"], 0, maxPointerId, id)) {
                bad("\"id\" needs a whole number from 0 to " + std::to_string(maxPointerId));
                ok = false;
            } else {
                s.pointerId = int(id);
            }
        }
        if (j.contains("down")) {
            if (!j["down"].is_boolean()) {
                bad("\"down\" needs true or false");
                ok = false;
            } else {
                s.down = j["down"].get<bool>();
                // Kept apart from the value, because a pointer step without "down" is a plain
                // move, while "down": false is a release.
                s.hasDown = true;
            }
        }
        if (j.contains("timeout")) {
            double seconds = 0.0;
            if (!jsonDouble(j["timeout"], seconds) || seconds <= 0.0 || seconds > maxSeconds) {
                bad("\"timeout\" needs a positive number of seconds, at most " + std::to_string(int(maxSeconds)));
                ok = false;
            } else {
                s.timeout = float(seconds);
            }
        }
        // The game-time budget in frames too: while the game is paused its time stands still.
        const float budget = s.kind == Step::Kind::WaitSeconds ? s.seconds : s.timeout;
        // Example: 180 seconds give 180 * 240 + 600 = 43800 frames. The 600 leaves room for very
        // short waits, and the minimum keeps the result inside an int.
        s.timeoutFrames = int(std::min<double>(std::ceil(double(budget) * framesPerSecondBudget) + 600.0, maxFrames));
        // Replaces the derived budget, so a script can allow more frames or fewer.
        if (j.contains("timeout_frames")) {
            long long frames = 0;
            if (!jsonInt64(j["timeout_frames"], 1, maxFrames, frames)) {
                bad("\"timeout_frames\" needs a whole number of frames from 1 to " + std::to_string(maxFrames));
                ok = false;
            } else {
                s.timeoutFrames = int(frames);
            }
        }
        // Catches misspelt options such as "timout", which would otherwise be ignored and leave
        // the default in force.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (const StepKey& k : stepKeys) isKnown = isKnown || it.key() == k.key;
            for (const char* k : optionKeys) isKnown = isKnown || it.key() == k;
            if (!isKnown) {
                bad("unknown key \"" + it.key() + "\" in a step");
                ok = false;
            }
        }
        // A line may have several faults reported, but it becomes a step only if it has none.
        if (ok) steps_.push_back(s);
    }
    return errors;
}

std::string PlayScript::where(const Step& s) const { return file_ + ":" + std::to_string(s.line) + ": "; }

// Runs as many steps as can finish in this frame. Steps that act at once, such as keys and sensor
// values, therefore land in the same frame until a wait or a press comes.
void PlayScript::step(Engine& engine) {
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        // An unfinished step stays current, and its counters are kept for the next call.
        if (!runStep(engine, steps_[next_])) return;
        ++next_;
        // These belong to the step that just ended. The next one must start from zero, or it would
        // inherit used-up time, frames or waypoints; -1 marks a start time not yet taken.
        waitedFrames_ = 0;
        stepFrames_ = 0;
        waitStart_ = -1.0f;
        waypoint_ = 0;
        // A failed step may also count as finished, so the error is checked before another step
        // gets to run.
        if (!engine.scriptError().empty()) return;
        // A press is answered in this frame; the next step looks at what it did.
        if (s.kind == Step::Kind::Press) return;
    }
}

// Returns true when the step is over, whether it worked or failed through failScript, and false
// when it must be looked at again next frame.
bool PlayScript::runStep(Engine& engine, Step& s) {
    const float now = timeState().gameTime;
    // Set on the step's first look, so time spent on earlier steps does not count against it.
    if (waitStart_ < 0.0f) waitStart_ = now;
    Scene* scene = engine.scene();
    // Counts every look at this step. With a budget of N frames, the look numbered N + 1 is the
    // first one past it.
    const bool outOfFrames = ++stepFrames_ > s.timeoutFrames;
    auto framesRanOut = [&](const std::string& what) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", double(now - waitStart_));
        engine.failScript(where(s) + what + " did not happen within " + std::to_string(s.timeoutFrames) +
                          " frames (game time moved " + seconds + " s" + (Game::isPaused() ? "; the game is paused)" : ")"));
    };
    // `what` makes the message only when the wait has failed: waiting frames allocate nothing.
    auto timedOut = [&](auto what) {
        // Tested before game time, which may stand still while the game is paused and would then
        // never reach the timeout.
        if (outOfFrames) {
            framesRanOut(what());
            return true;
        }
        if (now - waitStart_ < s.timeout) return false;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", double(s.timeout));
        engine.failScript(where(s) + what() + " did not happen within " + seconds + " s");
        return true;
    };
    auto findObject = [&](SceneObject*& out) {
        // An object that is missing fails the script at once; a script that expects it later has
        // to wait for it first.
        out = scene ? scene->find(s.text) : nullptr;
        if (!out) engine.failScript(where(s) + "no object \"" + s.text + "\" (or more than one) in scene \"" +
                                    (scene ? scene->name() : "") + "\"");
        return out != nullptr;
    };
    switch (s.kind) {
        // With N = 2 the counter reads 0, 1 and then 2 on successive calls, so the third call
        // finishes the step. N = 0 finishes on the first.
        case Step::Kind::Wait:
            // {"wait": N} lets N frames run before the next step.
            return waitedFrames_++ >= s.frames;
        case Step::Kind::WaitSeconds: {
            // Frame times summed as floats can end a hair below the target; the small margin keeps
            // that from costing one more frame.
            if (now - waitStart_ >= s.seconds - 1e-5f) return true;
            if (!outOfFrames) return false;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", double(s.seconds));
            framesRanOut(std::string(seconds) + " s of game time passing");
            return true;
        }
        case Step::Kind::WaitScene:
            // The name alone is not enough: the scene must also have started before the next step
            // may use it. Success is tested before the timeout, so it still counts on the last
            // look.
            if (scene && scene->name() == s.text && scene->started()) return true;
            // A level the menu will not open: no amount of waiting brings it.
            if (engine.context().scenes.lockedName == s.text) {
                engine.failScript(where(s) + "scene \"" + s.text + "\" is locked: " + engine.context().scenes.lockedWhy);
                return true;
            }
            // The result can be ignored: a timeout has already failed the script, and returning
            // false makes step() stop either way.
            timedOut([&] { return "scene \"" + s.text + "\""; });
            return false;
        case Step::Kind::WaitVisible: {
            // An object that does not exist yet counts as not visible, so this step can wait for
            // one that is created later.
            SceneObject* o = scene ? scene->find(s.text) : nullptr;
            if (o && isVisible(*o)) return true;
            timedOut([&] { return "\"" + s.text + "\" visible"; });
            return false;
        }
        case Step::Kind::Press: {
            SceneObject* o;
            if (!findObject(o)) return true;
            UiSystem& ui = engine.ui();
            // Laid out now, so that the rectangle and the hit test below match the scene as it
            // stands when the press comes.
            ui.layout(*scene, engine.config().windowSize);
            const UiSystem::Element* e = ui.element(*o);
            if (!e) {
                engine.failScript(where(s) + "\"" + s.text + "\" is not a UI element");
                return true;
            }
            if (!e->visible) {
                engine.failScript(where(s) + "\"" + s.text + "\" is hidden");
                return true;
            }
            const vec2 c = e->rect.center();
            // The press goes where a player's finger would, so whatever lies on top of the
            // element's centre receives it.
            const UiSystem::Element* hit = ui.hitTest(c);
            bool ours = false;
            // Climbs from the object that was hit to its parents: a label inside a button still
            // counts as the button, while a panel lying over it does not.
            for (SceneObject* h = hit ? hit->object : nullptr; h && !ours; h = h->parent()) ours = h == o;
            if (!ours) {
                engine.failScript(where(s) + "\"" + s.text + "\" is covered by \"" +
                                  (hit ? hit->object->path() : std::string("nothing that takes the pointer")) + "\"");
                return true;
            }
            // UI rectangles measure y from the bottom and pointer events from the top: in a window
            // 720 high, a centre at y = 100 becomes 620.
            const vec2 topLeft{c.x, float(engine.config().windowSize.y) - c.y};
            // The pointer moves there first, then goes down and up in the same frame, which makes
            // a whole click.
            inputState().pointerEvent(PointerEvent::Kind::Move, topLeft);
            inputState().pointerEvent(PointerEvent::Kind::Down, topLeft);
            inputState().pointerEvent(PointerEvent::Kind::Up, topLeft);
            return true;
        }
        case Step::Kind::Pointer: {
            InputState& in = inputState();
            PointerEvent::Kind kind = PointerEvent::Kind::Move;
            // A second "down" for a held pointer becomes a move, which is how a drag is written; a
            // release of a pointer that is not held is also just a move.
            const bool held = in.pointerIdHeld(s.pointerId);
            if (s.hasDown && s.down && !held) kind = PointerEvent::Kind::Down;
            if (s.hasDown && !s.down && held) {
                // Brings the pointer to the release point first, so that the last stretch of a
                // drag is delivered before the release.
                in.pointerEvent(PointerEvent::Kind::Move, s.point, s.pointerId);
                kind = PointerEvent::Kind::Up;
            }
            in.pointerEvent(kind, s.point, s.pointerId);
            return true;
        }
        case Step::Kind::Sensor: inputState().accelerometerEvent(s.acceleration); return true;
        // Nothing is left to do: parse() has already stored the value in frameTime_.
        case Step::Kind::FrameTime: return true;
        case Step::Kind::Key: inputState().keyEvent(keyFromName(s.text), s.down); return true;
        case Step::Kind::DriveAlong: return driveAlong(engine, s);
        case Step::Kind::Dump: {
            if (Checked dumped = writeDump(engine, s.text); !dumped) engine.failScript(where(s) + dumped.error().text());
            return true;
        }
        case Step::Kind::Screenshot: {
            // Without a renderer the picture is skipped and logged rather than failed, so the same
            // script can also run with no drawing.
            if (!engine.renderer()) Log::info("screenshot " + s.text + " skipped: nothing is rendered in this run");
            else if (Checked shot = engine.renderer()->screenshot(s.text); !shot)
                engine.failScript(where(s) + shot.error().text());
            return true;
        }
    }
    return true;
}
// Steers the vehicle through the route's children in order, as a player on the keys would:
// full throttle, the steering axis towards the next waypoint. Done past the last one.
bool PlayScript::driveAlong(Engine& engine, Step& s) {
    Scene* scene = engine.scene();
    // Both are looked up again on each call, so no pointer is kept from one frame to the next.
    SceneObject* route = scene ? scene->find(s.text) : nullptr;
    SceneObject* vehicle = scene ? scene->find(s.vehicle) : nullptr;
    // Called on every path that ends the step, so the vehicle is not left steering or at full
    // throttle for the steps that follow.
    auto release = [] {
        inputState().scriptAxis(0, 0.0f);
        inputState().scriptAxis(1, 0.0f);
    };
    if (!route || !vehicle || route->children().empty()) {
        release();
        engine.failScript(where(s) + "drive_along needs a route with waypoints and a vehicle in scene \"" +
                          (scene ? scene->name() : "") + "\"");
        return true;
    }
    const auto& points = route->children();
    const Transform& car = vehicle->transform();
    // Passes every waypoint already within the radius, which may be several in one frame. Height
    // is ignored, so a waypoint above or below the vehicle still counts. waypoint_ lasts between
    // calls, so a passed point is not visited again.
    while (waypoint_ < points.size()) {
        vec3 to = points[waypoint_]->transform().position() - car.position();
        to.y = 0.0f;
        if (glm::length(to) > s.radius) break;
        ++waypoint_;
    }
    // Tested before the timeout, so arriving on the last allowed frame still succeeds.
    if (waypoint_ >= points.size()) {
        release();
        return true;
    }
    if (timeState().gameTime - waitStart_ >= s.timeout || stepFrames_ > s.timeoutFrames) {
        release();
        engine.failScript(where(s) + "the route was not driven within " + std::to_string(int(s.timeout)) + " s (" +
                          std::to_string(s.timeoutFrames) + " frames)");
        return true;
    }
    // In the vehicle's own frame a waypoint straight ahead along +z gives angle 0, and one towards
    // +x a positive angle.
    const vec3 local = car.toLocalDirection(points[waypoint_]->transform().position() - car.position());
    const float angle = std::atan2(local.x, local.z);
    // Steering grows with the angle and is full from 0.35 radians, about 20 degrees: 0.175 gives
    // 0.5, and a waypoint behind gives full lock.
    inputState().scriptAxis(0, std::clamp(angle / 0.35f, -1.0f, 1.0f));
    inputState().scriptAxis(1, 1.0f);
    // The step goes on: the next frame steers anew from where the vehicle is then.
    return false;
}
}  // namespace tarla
