#pragma once
// Small component types for the runtime tests: they write down what the runtime does to them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/PointerEvent.h"
#include "shared/ui/Image.h"
#include "shared/ui/Sprite.h"

namespace tarla::testing {
// Every recorded moment, as "<object name>.<moment>", in the order they happened.
std::vector<std::string>& journal();
// The entries of one object, without the object name: {"created", "firstFrame", ...}.
std::vector<std::string> journalOf(std::string_view objectName);
// Called after each recorded moment, so a test can act from inside the frame.
using MomentHook = std::function<void(Component& component, std::string_view moment)>;
void setMomentHook(MomentHook hook);
// Clears the journal and the hook.
void resetJournal();

// Records every moment the runtime offers.
class Recorder : public Component {
public:
    void created() { note("created"); }
    void firstFrame() { note("firstFrame"); }
    void update() { note("update"); }
    void afterUpdate() { note("afterUpdate"); }
    void physicsStep() { note("physicsStep"); }
    void afterRender() { note("afterRender"); }
    void renderObject() { note("renderObject"); }
    void gui() { note("gui"); }
    void destroyed() { note("destroyed"); }

    void note(std::string_view moment);
};

// Only operations, no moments: a target for button bindings.
class Listener : public Component {
public:
    void clicked() { heard.push_back("clicked"); }
    void say(const std::string& word) { heard.push_back("say " + word); }
    std::vector<std::string> heard;

    static void describe(Describe<Listener>& d) {
        d.op("clicked", &Listener::clicked);
        d.op("say", &Listener::say);
    }
};

// Takes the pointer and keeps each event it was given.
class DragProbe : public Component {
public:
    void pointerDown(const PointerEvent& e) { events.push_back(e); }
    void pointerDrag(const PointerEvent& e) { events.push_back(e); }
    void pointerUp(const PointerEvent& e) { events.push_back(e); }
    std::vector<PointerEvent> events;
};

// One field of every kind the scene format knows, with defaults a file can leave alone.
enum class ProbeMode { Idle, Drive, Park };
class Probe : public Component {
public:
    bool flag = true;
    int count = 7;
    float speed = 2.5f;
    std::string label = "default";
    vec2 offset{1.0f, 2.0f};
    vec3 point{4.0f, 5.0f, 6.0f};
    Color tint{0.5f, 0.5f, 0.5f, 1.0f};
    quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    ProbeMode mode = ProbeMode::Drive;
    SceneObject* target = nullptr;
    Image* image = nullptr;
    std::vector<Image*> images;
    Sprite* icon = nullptr;
    OperationCall call;
    std::vector<OperationCall> calls;

    std::vector<std::string> heard;
    void ping() { heard.push_back("ping"); }
    void say(const std::string& word) { heard.push_back("say " + word); }

    static void describe(Describe<Probe>& d) {
        d.field("flag", &Probe::flag);
        d.field("count", &Probe::count);
        d.field("speed", &Probe::speed);
        d.field("label", &Probe::label);
        d.field("offset", &Probe::offset);
        d.field("point", &Probe::point);
        d.field("tint", &Probe::tint);
        d.field("turn", &Probe::turn);
        d.field("mode", &Probe::mode, {"Idle", "Drive", "Park"});
        d.field("target", &Probe::target);
        d.field("image", &Probe::image);
        d.field("images", &Probe::images);
        d.field("icon", &Probe::icon);
        d.field("call", &Probe::call);
        d.field("calls", &Probe::calls);
        d.op("ping", &Probe::ping);
        d.op("say", &Probe::say);
    }
};

// Recorder, Listener and DragProbe.
void registerTestComponents(ComponentRegistry& registry);
}  // namespace tarla::testing
