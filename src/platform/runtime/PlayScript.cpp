#include "platform/runtime/PlayScript.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/JsonFile.h"
#include "platform/ui/UiSystem.h"
#include "shared/Log.h"
#include "shared/Scene.h"
#include "shared/engine/InputState.h"
#include "shared/engine/TimeState.h"

namespace tarla {
using nlohmann::json;

bool PlayScript::load(const std::string& path, LoadErrors& errors) {
    std::string text;
    if (!readTextFile(path, text)) {
        errors.push_back({path, "", 0, "cannot read the play script"});
        return false;
    }
    return parse(text, path, errors);
}

bool PlayScript::parse(const std::string& text, const std::string& fileName, LoadErrors& errors) {
    file_ = fileName;
    steps_.clear();
    next_ = 0;
    const size_t before = errors.size();
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto bad = [&](const std::string& m) { errors.push_back({fileName, "", lineNo, m}); };
        json j;
        try {
            j = json::parse(line);
        } catch (const json::parse_error&) {
            bad("not a JSON object");
            continue;
        }
        if (!j.is_object()) {
            bad("not a JSON object");
            continue;
        }
        Step s;
        s.line = lineNo;
        auto str = [&](const char* key) -> bool {
            if (!j[key].is_string() || j[key].get<std::string>().empty()) {
                bad(std::string("\"") + key + "\" needs a non-empty string");
                return false;
            }
            s.text = j[key].get<std::string>();
            return true;
        };
        bool ok = true;
        if (j.contains("wait")) {
            s.kind = Step::Kind::Wait;
            ok = j["wait"].is_number_integer() && j["wait"].get<long long>() >= 0 && j["wait"].get<long long>() < (1 << 30);
            if (ok) s.frames = j["wait"].get<int>();
            else bad("\"wait\" needs a whole number of frames");
        } else if (j.contains("wait_seconds")) {
            s.kind = Step::Kind::WaitSeconds;
            ok = j["wait_seconds"].is_number() && j["wait_seconds"].get<double>() >= 0.0;
            if (ok) s.seconds = j["wait_seconds"].get<float>();
            else bad("\"wait_seconds\" needs a number of seconds");
        } else if (j.contains("wait_scene")) {
            s.kind = Step::Kind::WaitScene;
            ok = str("wait_scene");
        } else if (j.contains("wait_visible")) {
            s.kind = Step::Kind::WaitVisible;
            ok = str("wait_visible");
        } else if (j.contains("press")) {
            s.kind = Step::Kind::Press;
            ok = str("press");
        } else if (j.contains("pointer")) {
            s.kind = Step::Kind::Pointer;
            const json& p = j["pointer"];
            ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
            if (ok) s.point = {p[0].get<float>(), p[1].get<float>()};
            else bad("\"pointer\" needs [x, y] in window pixels");
        } else if (j.contains("key")) {
            s.kind = Step::Kind::Key;
            ok = str("key");
            if (ok && keyFromName(s.text) == Key::Unknown) {
                bad("unknown key \"" + s.text + "\"");
                ok = false;
            }
            if (ok && !j.contains("down")) {
                bad("a key step needs \"down\": true or false");
                ok = false;
            }
        } else if (j.contains("drive_along")) {
            s.kind = Step::Kind::DriveAlong;
            ok = str("drive_along");
            if (ok && j.contains("vehicle")) {
                ok = j["vehicle"].is_string() && !j["vehicle"].get<std::string>().empty();
                if (ok) s.vehicle = j["vehicle"].get<std::string>();
                else bad("\"vehicle\" needs an object name");
            }
            if (ok && j.contains("radius")) {
                ok = j["radius"].is_number() && j["radius"].get<double>() > 0.0;
                if (ok) s.radius = j["radius"].get<float>();
                else bad("\"radius\" needs a positive number");
            }
            if (!j.contains("timeout")) s.timeout = 180.0f;
        } else if (j.contains("dump")) {
            s.kind = Step::Kind::Dump;
            ok = str("dump");
        } else if (j.contains("screenshot")) {
            s.kind = Step::Kind::Screenshot;
            ok = str("screenshot");
        } else {
            bad("unknown step (expected wait, wait_seconds, wait_scene, wait_visible, press, pointer, key, drive_along, "
                "dump or screenshot)");
            continue;
        }
        if (j.contains("down")) {
            if (!j["down"].is_boolean()) {
                bad("\"down\" needs true or false");
                ok = false;
            } else {
                s.down = j["down"].get<bool>();
                s.hasDown = true;
            }
        }
        if (j.contains("timeout")) {
            if (!j["timeout"].is_number() || j["timeout"].get<double>() <= 0.0) {
                bad("\"timeout\" needs a positive number of seconds");
                ok = false;
            } else {
                s.timeout = j["timeout"].get<float>();
            }
        }
        static const char* known[] = {"wait", "wait_seconds", "wait_scene", "wait_visible", "press", "pointer",
                                      "key", "dump", "screenshot", "down", "timeout", "drive_along", "vehicle", "radius"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown) {
                bad("unknown key \"" + it.key() + "\" in a step");
                ok = false;
            }
        }
        if (ok) steps_.push_back(s);
    }
    return errors.size() == before;
}

std::string PlayScript::where(const Step& s) const { return file_ + ":" + std::to_string(s.line) + ": "; }

void PlayScript::step(Engine& engine) {
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        if (!runStep(engine, steps_[next_])) return;
        ++next_;
        waitedFrames_ = 0;
        waitStart_ = -1.0f;
        waypoint_ = 0;
        if (!engine.scriptError().empty()) return;
        // A press is answered in this frame; the next step looks at what it did.
        if (s.kind == Step::Kind::Press) return;
    }
}

bool PlayScript::runStep(Engine& engine, Step& s) {
    const float now = timeState().gameTime;
    if (waitStart_ < 0.0f) waitStart_ = now;
    Scene* scene = engine.scene();
    auto timedOut = [&](const std::string& what) {
        if (now - waitStart_ < s.timeout) return false;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", double(s.timeout));
        engine.failScript(where(s) + what + " did not happen within " + seconds + " s");
        return true;
    };
    auto findObject = [&](SceneObject*& out) {
        out = scene ? scene->find(s.text) : nullptr;
        if (!out) engine.failScript(where(s) + "no object \"" + s.text + "\" (or more than one) in scene \"" +
                                    (scene ? scene->name() : "") + "\"");
        return out != nullptr;
    };
    switch (s.kind) {
        case Step::Kind::Wait:
            // {"wait": N} lets N frames run before the next step.
            return waitedFrames_++ >= s.frames;
        case Step::Kind::WaitSeconds: return now - waitStart_ >= s.seconds - 1e-5f;
        case Step::Kind::WaitScene:
            if (scene && scene->name() == s.text && scene->started()) return true;
            timedOut("scene \"" + s.text + "\"");
            return false;
        case Step::Kind::WaitVisible: {
            SceneObject* o = scene ? scene->find(s.text) : nullptr;
            if (o && isVisible(*o)) return true;
            timedOut("\"" + s.text + "\" visible");
            return false;
        }
        case Step::Kind::Press: {
            SceneObject* o;
            if (!findObject(o)) return true;
            UiSystem& ui = engine.ui();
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
            const UiSystem::Element* hit = ui.hitTest(c);
            bool ours = false;
            for (SceneObject* h = hit ? hit->object : nullptr; h && !ours; h = h->parent()) ours = h == o;
            if (!ours) {
                engine.failScript(where(s) + "\"" + s.text + "\" is covered by \"" +
                                  (hit ? hit->object->path() : std::string("nothing that takes the pointer")) + "\"");
                return true;
            }
            const vec2 topLeft{c.x, float(engine.config().windowSize.y) - c.y};
            inputState().pointerEvent(PointerEvent::Kind::Move, topLeft);
            inputState().pointerEvent(PointerEvent::Kind::Down, topLeft);
            inputState().pointerEvent(PointerEvent::Kind::Up, topLeft);
            return true;
        }
        case Step::Kind::Pointer: {
            InputState& in = inputState();
            PointerEvent::Kind kind = PointerEvent::Kind::Move;
            if (s.hasDown && s.down && !in.pointerHeld()) kind = PointerEvent::Kind::Down;
            if (s.hasDown && !s.down && in.pointerHeld()) {
                in.pointerEvent(PointerEvent::Kind::Move, s.point);
                kind = PointerEvent::Kind::Up;
            }
            in.pointerEvent(kind, s.point);
            return true;
        }
        case Step::Kind::Key: inputState().keyEvent(keyFromName(s.text), s.down); return true;
        case Step::Kind::DriveAlong: return driveAlong(engine, s);
        case Step::Kind::Dump: {
            std::string error;
            if (!writeDump(engine, s.text, error)) engine.failScript(where(s) + error);
            return true;
        }
        case Step::Kind::Screenshot: {
            std::string error;
            if (!engine.renderer()) Log::info("screenshot " + s.text + " skipped: nothing is rendered in this run");
            else if (!engine.renderer()->screenshot(s.text, error)) engine.failScript(where(s) + error);
            return true;
        }
    }
    return true;
}
// Steers the vehicle through the route's children in order, as a player on the keys would:
// full throttle, the steering axis towards the next waypoint. Done past the last one.
bool PlayScript::driveAlong(Engine& engine, Step& s) {
    Scene* scene = engine.scene();
    SceneObject* route = scene ? scene->find(s.text) : nullptr;
    SceneObject* vehicle = scene ? scene->find(s.vehicle) : nullptr;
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
    while (waypoint_ < points.size()) {
        vec3 to = points[waypoint_]->transform().position() - car.position();
        to.y = 0.0f;
        if (glm::length(to) > s.radius) break;
        ++waypoint_;
    }
    if (waypoint_ >= points.size()) {
        release();
        return true;
    }
    if (timeState().gameTime - waitStart_ >= s.timeout) {
        release();
        engine.failScript(where(s) + "the route was not driven within " + std::to_string(int(s.timeout)) + " s");
        return true;
    }
    const vec3 local = car.toLocalDirection(points[waypoint_]->transform().position() - car.position());
    const float angle = std::atan2(local.x, local.z);
    inputState().scriptAxis(0, std::clamp(angle / 0.35f, -1.0f, 1.0f));
    inputState().scriptAxis(1, 1.0f);
    return false;
}
}  // namespace tarla
