/*
 * Owns a scene's objects and calls their components' moments. start() and activate() both lead
 * into create(), which files each component in the lists for moments such as update and gui; the
 * run functions then walk those lists in creation order. A component gets its first frame from
 * runFirstFrames() or just before its first listed call, whichever comes first. destroy() ends the
 * routines, runs the destroyed moments backwards and empties the lists. Scenes also chain through
 * previous_, so the engine context can fall back when one goes.
 */
#include "shared/Scene.h"
#include <cassert>
#include "shared/Describe.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
Scene::Scene(std::string name, int buildIndex)
    : context_(&EngineContext::running()), name_(std::move(name)), buildIndex_(buildIndex) {
    // A new scene is the one being run until it goes (then the one before it is again) or the
    // engine makes its loaded scene the one.
    previous_ = context_->scene;
    context_->scene = this;
}

void Scene::makeRunning() {
    previous_ = nullptr;
    context_->scene = this;
}

Scene::~Scene() {
    // Runs while the objects still exist, because created_ and the moment lists hold plain
    // pointers to components the objects own.
    destroy();
    // Children refer to parents: drop in reverse creation order.
    while (!objects_.empty()) objects_.pop_back();
    if (context_->scene == this) {
        context_->scene = previous_;
        return;
    }
    // Another scene is running, so unlink this one from the chain: with C running, B before it and
    // A before B, dropping B makes C fall back to A.
    for (Scene* s = context_->scene; s; s = s->previous_)
        if (s->previous_ == this) {
            s->previous_ = previous_;
            break;
        }
}

const SceneInstances& SceneInstances::running() {
    static const SceneInstances none;
    const Scene* scene = EngineContext::running().scene;
    return scene ? scene->instances() : none;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // Held by pointer, so references to objects stay valid when the vector grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) o.setParent(parent);
    return o;
}

// With a slash, the first name must be a root and the rest is looked up below it. Without one, a
// unique name matches at any depth; if two objects are called "Wheel", only a root among them is
// returned, and two children give null.
SceneObject* Scene::find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    if (pathOrName.find('/') != std::string_view::npos) {
        const size_t slash = pathOrName.find('/');
        const std::string_view first = pathOrName.substr(0, slash);
        // Several roots may share the first name, so a miss below one moves on to the next.
        for (auto& o : objects_)
            if (!o->parent() && o->name == first)
                if (SceneObject* hit = o->find(pathOrName.substr(slash + 1))) return hit;
        return nullptr;
    }
    SceneObject* found = nullptr;
    for (auto& o : objects_) {
        if (o->name != pathOrName) continue;
        if (found) {
            // Not unique: only a root of that name still counts as a path.
            found = nullptr;
            for (auto& r : objects_)
                if (!r->parent() && r->name == pathOrName) return r.get();
            return nullptr;
        }
        found = o.get();
    }
    return found;
}

void Scene::roots(std::vector<SceneObject*>& out) const {
    for (auto& o : objects_)
        if (!o->parent()) out.push_back(o.get());
}

void Scene::start() {
    assert(!started_);
    started_ = true;
    // By index, since a created moment may add objects to the scene.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->activeWithParents())
            for (auto& c : objects_[i]->components())
                if (!c->wasCreated) create(*c);
}

// Does nothing before start(), which will create these components itself, or under an inactive
// ancestor, whose own activation comes back down here. Components already created are passed over,
// so repeated calls are harmless to them.
void Scene::activate(SceneObject& object) {
    if (!started_ || destroyed_ || !object.activeWithParents()) return;
    for (auto& c : object.components())
        if (!c->wasCreated) create(*c);
    for (SceneObject* child : object.children())
        if (child->activeFlag()) activate(*child);
}

void Scene::create(Component& c) {
    // Set before the created moment runs, so that an activate() from inside it does not create the
    // component twice.
    c.wasCreated = true;
    const Moments& m = c.type().moments;
    // Listed before its created moment runs, so components it creates in turn come later in the
    // list and are destroyed earlier.
    created_.push_back(&c);
    pendingFirstFrame_.push_back(&c);
    if (m.update) update_.push_back(&c);
    if (m.afterUpdate) afterUpdate_.push_back(&c);
    if (m.physicsStep) physicsStep_.push_back(&c);
    if (m.gui) gui_.push_back(&c);
    if (m.renderObject) renderObject_.push_back(&c);
    if (m.created) m.created(c);
}

void Scene::destroy() {
    if (destroyed_) return;
    // Set first: from here on activate() does nothing and startRoutine() drops what it is given,
    // even when called from a destroyed moment.
    destroyed_ = true;
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    for (size_t i = created_.size(); i-- > 0;)
        if (auto fn = created_[i]->type().moments.destroyed) fn(*created_[i]);
    created_.clear();
    pendingFirstFrame_.clear();
    update_.clear();
    afterUpdate_.clear();
    physicsStep_.clear();
    gui_.clear();
    renderObject_.clear();
}

void Scene::ensureFirstFrame(Component& c) {
    if (c.hadFirstFrame) return;
    // Marked before the call, so the first frame runs once even if the moment leads back here.
    c.hadFirstFrame = true;
    if (auto fn = c.type().moments.firstFrame) fn(c);
}

void Scene::runFirstFrames() {
    // Disabled components wait for their first frame until they are enabled.
    size_t kept = 0;
    for (size_t i = 0; i < pendingFirstFrame_.size(); ++i) {
        Component* c = pendingFirstFrame_[i];
        if (c->hadFirstFrame) continue;
        if (c->isLive()) ensureFirstFrame(*c);
        else pendingFirstFrame_[kept++] = c;
    }
    // Waiting components were moved to the front. With A and C live and B not, A and C run, B
    // lands in slot 0 and the size becomes 1.
    pendingFirstFrame_.resize(kept);
}

template <class Fn> void Scene::each(std::vector<Component*>& list, Fn fn) {
    // By index: a moment may create components (activating objects), which appends.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->isLive()) continue;
        ensureFirstFrame(*c);
        fn(*c);
        if (destroyed_) return;
    }
}

// The moment is called without a null check because create() lists only components whose type has
// it; the four below rely on the same rule.
void Scene::runUpdate() { each(update_, [](Component& c) { c.type().moments.update(c); }); }
void Scene::runAfterUpdate() { each(afterUpdate_, [](Component& c) { c.type().moments.afterUpdate(c); }); }
void Scene::runPhysicsStep() { each(physicsStep_, [](Component& c) { c.type().moments.physicsStep(c); }); }
void Scene::runGui() { each(gui_, [](Component& c) { c.type().moments.gui(c); }); }
void Scene::runRenderObject() { each(renderObject_, [](Component& c) { c.type().moments.renderObject(c); }); }

void Scene::runGpuRestarted() {
    for (size_t i = 0; i < created_.size(); ++i)
        if (auto fn = created_[i]->type().moments.gpuRestarted; fn && created_[i]->hadFirstFrame) fn(*created_[i]);
}

// Looks through the camera object's own components, so this moment needs no scene-wide list in
// create().
void Scene::runAfterRender(SceneObject& cameraObject) {
    for (auto& c : cameraObject.components())
        if (c->wasCreated && c->isLive())
            if (auto fn = c->type().moments.afterRender) fn(*c);
}

void Scene::deliverTrigger(SceneObject& object, Collider& other, bool enter) {
    for (auto& c : object.components()) {
        if (!c->wasCreated || !c->isLive()) continue;
        const Moments& m = c->type().moments;
        if (enter && m.triggerEnter) m.triggerEnter(*c, other);
        if (!enter && m.triggerLeave) m.triggerLeave(*c, other);
    }
}

void Scene::startRoutine(Component& owner, Routine routine) {
    // The handle is owned here from now on: it is either destroyed below or kept in routines_
    // until it finishes or the scene is destroyed.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (h.done() || destroyed_) {
        h.destroy();
        return;
    }
    routines_.push_back({&owner, h});
}

void Scene::runRoutines(float now, int frame) {
    size_t count = routines_.size();  // ones started during this pass wait for the next
    for (size_t i = 0; i < count && !destroyed_; ++i) {
        RunningRoutine& r = routines_[i];
        // Under an inactive object the routine is held back, but its wake time does not move, so
        // it may resume on the first pass after reactivation.
        if (!r.owner->sceneObject().activeWithParents()) continue;
        // Both conditions must be met. The small margin absorbs float rounding: a wake time of
        // 1.0000005 is due when now is 1.0.
        if (r.handle.promise().wakeAt > now + 1e-6f || r.handle.promise().wakeFrame > frame) continue;
        r.handle.resume();
    }
    if (destroyed_) return;
    size_t kept = 0;
    // Goes over the full current size, not count, so routines started during the pass are kept.
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].handle.done()) routines_[i].handle.destroy();
        else routines_[kept++] = routines_[i];
    }
    routines_.resize(kept);
}
}  // namespace tarla
