#pragma once
// Builds small UI scenes in code for the UI system tests.
#include <memory>
#include <string>
#include <vector>
#include "EngineScope.h"
#include "platform/ui/UiSystem.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/ui/Button.h"
#include "shared/ui/Image.h"
#include "shared/ui/Panel.h"
#include "shared/ui/UiRect.h"

namespace tarla::testing {
// Takes the pointer and keeps what it was given.
class PointerLog : public Component {
public:
    void pointerDown(const PointerEvent& e) { events.push_back(e); }
    void pointerDrag(const PointerEvent& e) { events.push_back(e); }
    void pointerUp(const PointerEvent& e) { events.push_back(e); }
    std::vector<PointerEvent> events;
};

// The target of button bindings: writes down each operation called.
class Calls : public Component {
public:
    std::vector<std::string> heard;
    void first() { heard.push_back("first"); }
    void second() { heard.push_back("second"); }
    void say(const std::string& w) { heard.push_back("say " + w); }
    static void describe(Describe<Calls>& d) {
        d.op("first", &Calls::first);
        d.op("second", &Calls::second);
        d.op("say", &Calls::say);
    }
};

class UiSceneBuilder : public EngineScope {
public:
    UiSceneBuilder();

    SceneObject& panel(const std::string& name, int sortOrder = 0, float referenceWidth = 1280, float referenceHeight = 720);
    // A fixed-size element centred on its anchor point (0.5, 0.5 by default) of the parent.
    SceneObject& element(const std::string& name, SceneObject& parent, vec2 position, vec2 size, vec2 anchor = {0.5f, 0.5f},
                         vec2 pivot = {0.5f, 0.5f});
    Image& image(SceneObject& o) { return add<Image>(o); }
    Button& button(SceneObject& o) {
        add<Image>(o);
        return add<Button>(o);
    }
    OperationCall call(Calls& target, const std::string& op, const std::string& arg = "") const;

    Scene& scene() { return scene_; }
    // Starts the scene (components must be created to take the pointer).
    void start() { scene_.start(); }

private:
    Scene scene_{"ui", 0};
};
}  // namespace tarla::testing
