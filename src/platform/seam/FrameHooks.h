#pragma once
#include <functional>
#include <string>
#include <string_view>
#include "shared/DataResult.h"

namespace tarla {
class Camera;
class Scene;

// What the physics room plugs into the frame: one fixed step of the world, after the
// components' physicsStep moment; it delivers trigger enter/leave through the scene.
class PhysicsHook {
public:
    virtual ~PhysicsHook() = default;
    virtual void step(Scene& scene, float stepTime) = 0;
    virtual void sceneChanged(Scene* scene) = 0;
};

// What the renderer plugs into the frame. render() draws every camera in depth order and calls
// afterCamera after each one (the runtime runs the after-render and render-object moments
// there); then draws the UI.
class RenderHook {
public:
    virtual ~RenderHook() = default;
    virtual void render(Scene& scene, const std::function<void(Camera&)>& afterCamera) = 0;
    // A one-line note for the player drawn over the next presented frame, until it is replaced;
    // empty: none.
    virtual void showNote(std::string_view line) = 0;
    virtual void present() = 0;
    virtual Checked screenshot(const std::string& path) = 0;
    virtual void sceneChanged(Scene* scene) = 0;
    virtual int liveGpuObjects() const = 0;
};
}  // namespace tarla
