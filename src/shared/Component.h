#pragma once
#include "shared/Routine.h"
#include "shared/Transform.h"

namespace tarla {
class SceneObject;
struct ComponentType;

// Base of everything attached to a scene object. A component declares only the moments it uses,
// as plain public member functions; the runtime detects them when the type is registered
// (see Describe.h) and calls nothing else:
//   void created();            when the component is created (its object first active)
//   void firstFrame();         once, before its first update
//   void update();             every frame
//   void afterUpdate();         every frame, after all updates
//   void physicsStep();        every fixed physics step
//   void triggerEnter(Collider& other);  a collider entered this object's trigger (or this object's collider entered one)
//   void triggerLeave(Collider& other);
//   void afterRender();        after the camera on this object has rendered
//   void renderObject();       after each camera has rendered (Camera::rendering() tells which)
//   void gui();                the immediate-mode GUI pass
//   void gpuRestarted();       the GPU context was lost and a new one made: state kept only on the
//                              GPU is gone, to be filled again as at the start
//   void destroyed();          when the component is destroyed
// docs/frame.md gives their order within a frame.
class Component {
public:
    virtual ~Component() = default;

    bool enabled = true;

    SceneObject& sceneObject() const { return *owner_; }
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    // Enabled and its object active in the hierarchy.
    bool isLive() const;
    const ComponentType& type() const { return *type_; }
    // Runs a timed sequence owned by this component (see Routine.h).
    void startRoutine(Routine routine);

    // Set once by the runtime when the component is made.
    void attach(SceneObject& owner, const ComponentType& type) {
        owner_ = &owner;
        type_ = &type;
    }
    bool wasCreated = false;
    bool hadFirstFrame = false;

private:
    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
};
}  // namespace tarla
