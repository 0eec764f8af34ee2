/*
 * Works out trigger overlaps from Bullet's contact manifolds and tells scene objects about the
 * changes. Each update() gathers the touching pairs into a sorted list without duplicates,
 * compares it with the list of the step before, and delivers the pairs that left and then those
 * that entered. forget() and clear() drop remembered pairs, so that these do not turn into leave
 * events later.
 */
#include "platform/physics/TriggerTracker.h"
#include <algorithm>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include "platform/physics/PhysicsBodyState.h"
#include "platform/physics/PhysicsColliderState.h"
#include "shared/Scene.h"
#include "shared/physics/Collider.h"
#include "shared/physics/Rigidbody.h"

namespace tarla {
// An object that is a single collider ignores the index. For a body it picks the compound's child,
// whose user pointer was set by PhysicsColliderState::buildShape(); an index out of range gives
// null.
Collider* colliderOfPart(const btCollisionObject* object, int childIndex) {
    PhysicsObjectState* state = objectState(object);
    if (!state) return nullptr;
    if (state->kind == PhysicsObjectState::Kind::Collider) return &static_cast<PhysicsColliderState*>(state)->collider;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    auto* child = static_cast<PhysicsColliderState*>(compound->getChildShape(childIndex)->getUserPointer());
    return child ? &child->collider : nullptr;
}

void TriggerTracker::reserve(size_t colliders) {
    const size_t pairs = std::max<size_t>(colliders, 64);
    for (std::vector<Pair>* list : {&previous_, &current_, &entered_, &left_}) list->reserve(pairs);
}

void TriggerTracker::update(btCollisionDispatcher& dispatcher, Scene& scene) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!(a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
            !(b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A manifold can hold points that are close but still apart; a distance of zero or
            // more is no overlap.
            if (pt.getDistance() >= 0.0f) continue;
            Collider* ca = colliderOfPart(a, pt.m_index0);
            Collider* cb = colliderOfPart(b, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Ordered by address, so a pair is the same whichever way round Bullet lists the two
            // objects.
            current_.push_back(ca < cb ? Pair{ca, cb} : Pair{cb, ca});
        }
    }
    // One pair can have several contact points, hence the duplicates. set_difference below also
    // needs both lists sorted.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

    entered_.clear();
    left_.clear();
    // With pairs P and Q before and Q and R now, R has entered and P has left.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(), std::back_inserter(entered_));
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(), std::back_inserter(left_));
    std::swap(previous_, current_);
    // Handlers may change colliders; that takes effect at the next step, so the lists stay valid.
    for (const Pair& p : left_) deliver(scene, p, false);
    for (const Pair& p : entered_) deliver(scene, p, true);
}

void TriggerTracker::forget(const Collider& collider) {
    // Erasing keeps the remaining pairs in order, as the next comparison requires.
    std::erase_if(previous_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

// Overlaps that still exist at the next update() are reported as entered again.
void TriggerTracker::clear() {
    previous_.clear();
    current_.clear();
}

void TriggerTracker::deliver(Scene& scene, const Pair& pair, bool enter) {
    auto bodyObjectOf = [this](Collider* c) -> SceneObject* {
        PhysicsColliderState* s = colliders_.find(c->physicsHandle());
        return s && s->body ? &s->body->rigidbody.sceneObject() : nullptr;
    };
    auto send = [&](Collider* to, Collider* other) {
        SceneObject& object = to->sceneObject();
        scene.deliverTrigger(object, *other, enter);
        SceneObject* bodyObject = bodyObjectOf(to);
        // A collider on the body's own object gets one call, not two. For a trigger on a child
        // object of a body that meets a static collider there are three: the child, the body's
        // object and the static one.
        if (bodyObject && bodyObject != &object) scene.deliverTrigger(*bodyObject, *other, enter);
    };
    send(pair.first, pair.second);
    send(pair.second, pair.first);
}
}  // namespace tarla
