#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "shared/Routine.h"
#include "shared/SceneInstances.h"
#include "shared/SceneObject.h"

namespace tarla {
class Collider;
class EngineContext;

// The loaded scene: its objects, the lists of components to call at each moment, and the
// running timed sequences. The runtime's frame function drives it (docs/frame.md).
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The context of the engine the scene runs in (the running one when the scene was made).
    EngineContext& context() const { return *context_; }
    // The engine's loaded scene becomes the one being run, with none to fall back to.
    void makeRunning();
    SceneInstances& instances() { return instances_; }
    const SceneInstances& instances() const { return instances_; }
    int buildIndex() const { return buildIndex_; }

    SceneObject& createObject(std::string name, SceneObject* parent);
    // Every object, parents before children, in file order.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // A path from a root ("Canvas/LevelButton3") or a name that only one object has.
    SceneObject* find(std::string_view pathOrName) const;
    // Objects with no parent, in file order.
    void roots(std::vector<SceneObject*>& out) const;

    // Runs created() on every component of every object active in the hierarchy. Called once,
    // when the loaded scene becomes the running one.
    void start();
    bool started() const { return started_; }
    // Creates the not yet created components under an object that has just become active.
    void activate(SceneObject& object);
    // Runs destroyed() on every created component; the scene is dead afterwards.
    void destroy();

    // The moments, each over the components that have it, in creation order.
    void runFirstFrames();
    void runUpdate();
    void runAfterUpdate();
    void runPhysicsStep();
    void runGui();
    void runRenderObject();
    void runAfterRender(SceneObject& cameraObject);
    // Every component past its first frame that keeps state on the GPU, after a lost context.
    void runGpuRestarted();
    void deliverTrigger(SceneObject& object, Collider& other, bool enter);

    void startRoutine(Component& owner, Routine routine);
    // Resumes the sequences whose wait has passed.
    void runRoutines(float now, int frame);
    size_t routineCount() const { return routines_.size(); }

private:
    void create(Component& c);
    void ensureFirstFrame(Component& c);
    template <class Fn> void each(std::vector<Component*>& list, Fn fn);

    struct RunningRoutine {
        Component* owner;
        Routine::Handle handle;
    };

    EngineContext* context_;
    Scene* previous_ = nullptr;  // the one being run before this one was made
    std::string name_;
    int buildIndex_;
    // Before the objects: their components leave these lists as the objects go.
    SceneInstances instances_;
    bool started_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> created_;  // in creation order, for destroyed()
    std::vector<Component*> pendingFirstFrame_;
    std::vector<Component*> update_, afterUpdate_, physicsStep_, gui_, renderObject_;
    std::vector<RunningRoutine> routines_;
};
}  // namespace tarla
