/*
 * Keeps a Bullet world in step with the game's rigidbodies, colliders and wheels. Each registered
 * component has a state record, owned by a list here and found through the handle stored in the
 * component; records of colliders and wheels also link to the body that carries them. A step pulls
 * component changes into the records, solves the wheels, advances Bullet, writes the bodies back
 * and then updates the triggers. Bullet holds raw pointers into the records, so a record must
 * leave the world before it is freed.
 */
#include "platform/physics/BulletWorld.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsBodyState.h"
#include "platform/physics/PhysicsColliderState.h"
#include "platform/physics/PhysicsWheelState.h"
#include "platform/physics/RayCallback.h"
#include "platform/physics/TriangleMeshShape.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/physics/WheelSolver.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/physics/Collider.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/WheelCollider.h"

namespace tarla {
namespace {
// Removes element i of a list of records that know their index, by moving the last one there.
template <class T> void removeAt(std::vector<std::unique_ptr<T>>& list, size_t i) {
    // Order is not kept: removing element 1 of 4 moves record 3 into slot 1 and sets its listIndex
    // to 1. The removed record is destroyed here, so callers take it out of the world and drop its
    // handle first.
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->listIndex = i;
    }
    list.pop_back();
}

// The world-space bounds of a local box. All eight corners are transformed because under a
// rotation any of them can be the outermost; the box starts inside out so that the first corner
// sets both ends.
WorldBox worldBox(const mat4& m, vec3 localMin, vec3 localMax) {
    WorldBox box;
    box.min = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    box.max = -box.min;
    for (int corner = 0; corner < 8; ++corner) {
        const vec3 local((corner & 1) ? localMax.x : localMin.x, (corner & 2) ? localMax.y : localMin.y,
                         (corner & 4) ? localMax.z : localMin.z);
        const btVector3 p = toBt(vec3(m * vec4(local, 1.0f)));
        box.min.setMin(p);
        box.max.setMax(p);
    }
    return box;
}

vec3 barycentric(vec3 p, vec3 a, vec3 b, vec3 c) {
    const vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    // A triangle without area has no unique weights, so the first corner takes it all.
    if (denom == 0.0f) return vec3(1.0f, 0.0f, 0.0f);
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    // A hit point can lie slightly outside through rounding. Weights (0.52, -0.02, 0.5) clamp to
    // (0.52, 0, 0.5) and are divided by 1.02, so they add up to 1 again.
    vec3 weights = glm::clamp(vec3(1.0f - v - w, v, w), 0.0f, 1.0f);
    return weights / (weights.x + weights.y + weights.z);
}
}  // namespace

// The Bullet world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
// so all four must exist before it and outlive it. The filter is set before any object is added,
// so every pair goes through it.
BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<CollisionFilter>()),
      triggers_(std::make_unique<TriggerTracker>(colliderHandles_)),
      wheelSolver_(std::make_unique<WheelSolver>()) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Only what is awake has its bounds refreshed each step; static colliders refresh their own
    // when they are placed.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(toBt(Physics::gravity()));
    settingsVersion_ = Physics::settingsVersion();
}

// Empties the world while it still exists, and resets the handles of components that live on.
BulletWorld::~BulletWorld() { sceneChanged(nullptr); }

// ---- registration ---------------------------------------------------------------------------

void BulletWorld::addRigidbody(Rigidbody& rb) {
    auto owned = std::make_unique<PhysicsBodyState>(rb);
    PhysicsBodyState& b = *owned;
    b.listIndex = bodies_.size();
    bodies_.push_back(std::move(owned));
    rb.setPhysicsHandle(bodyHandles_.add(&b));
    b.compound = std::make_unique<btCompoundShape>();
    // Bullet treats a mass of zero as a static body, hence the lower bound. There is no motion
    // state, and the compound starts empty.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    // The pointer passes through void*, so it must be read back as this same base type; the cast
    // makes sure the address stored is that of the base.
    b.body->setUserPointer(static_cast<PhysicsObjectState*>(&b));
    b.body->setLinearVelocity(toBt(rb.velocity));
    b.body->setAngularVelocity(toBt(rb.angularVelocity));
    b.writtenVelocity = rb.velocity;
    b.writtenAngularVelocity = rb.angularVelocity;
    b.active = rb.isLive();
    // Colliders and wheels registered before their body are collected first, so that the rebuild
    // finds them in its lists.
    adoptBelow(b);
    rebuildBody(b);
}

void BulletWorld::removeRigidbody(Rigidbody& rb) {
    PhysicsBodyState* b = bodyHandles_.find(rb.physicsHandle());
    if (!b) return;
    setInWorld(*b, false);
    for (PhysicsColliderState* s : b->colliders) {
        // Left without a body until they go themselves (the scene is ending).
        setInWorld(*s, false);
        s->body = nullptr;
        s->owner = nullptr;
        s->active = false;
        // With the body gone, the fields fall back to static and colliding.
        applyColliderFields(*s);
    }
    for (PhysicsWheelState* w : b->wheels) w->body = nullptr;
    bodyHandles_.remove(rb.physicsHandle());
    rb.setPhysicsHandle(noPhysicsHandle);
    removeAt(bodies_, b->listIndex);
}

void BulletWorld::addCollider(Collider& c) {
    auto owned = std::make_unique<PhysicsColliderState>(c);
    PhysicsColliderState& s = *owned;
    s.listIndex = colliders_.size();
    colliders_.push_back(std::move(owned));
    c.setPhysicsHandle(colliderHandles_.add(&s));
    Rigidbody* rb = c.ownerBody();
    // The body may not be registered yet. The collider then stands by itself as static until
    // addRigidbody adopts it.
    PhysicsBodyState* b = rb ? bodyHandles_.find(rb->physicsHandle()) : nullptr;
    if (b) {
        s.body = b;
        s.owner = b;
        b->colliders.push_back(&s);
        rebuildBody(*b);
        return;
    }
    const mat4 m = c.transform().toWorldMatrix();
    s.buildShape(decompose(m).scale);
    s.active = c.isLive();
    applyColliderFields(s);
    // Placed before it enters the world, so that its first bounds are already in the right spot.
    placeOwnObject(s, m);
    setInWorld(s, s.active);
}

void BulletWorld::removeCollider(Collider& c) {
    PhysicsColliderState* s = colliderHandles_.find(c.physicsHandle());
    if (!s) return;
    // Done while the collider's handle and record are still valid.
    triggers_->forget(c);
    setInWorld(*s, false);
    if (PhysicsBodyState* b = s->body) {
        // Taken off the body's list before the rebuild, so that the body does not take up a shape
        // that is about to be destroyed.
        std::erase(b->colliders, s);
        rebuildBody(*b);
    }
    colliderHandles_.remove(c.physicsHandle());
    c.setPhysicsHandle(noPhysicsHandle);
    removeAt(colliders_, s->listIndex);
}

void BulletWorld::addWheel(WheelCollider& w) {
    auto owned = std::make_unique<PhysicsWheelState>(w);
    PhysicsWheelState& s = *owned;
    s.listIndex = wheels_.size();
    wheels_.push_back(std::move(owned));
    w.setPhysicsHandle(wheelHandles_.add(&s));
    Rigidbody* rb = w.ownerBody();
    if (PhysicsBodyState* b = rb ? bodyHandles_.find(rb->physicsHandle()) : nullptr) {
        s.body = b;
        b->wheels.push_back(&s);
        applyBodySettings(*b);
    }
}

void BulletWorld::removeWheel(WheelCollider& w) {
    PhysicsWheelState* s = wheelHandles_.find(w.physicsHandle());
    if (!s) return;
    if (s->body) std::erase(s->body->wheels, s);
    wheelHandles_.remove(w.physicsHandle());
    w.setPhysicsHandle(noPhysicsHandle);
    removeAt(wheels_, s->listIndex);
}

// Moves to this body the colliders and wheels below it that name it as their owner. Those under a
// nested rigidbody name that one and are skipped, as are unregistered ones. A collider may come
// from another body, when a new rigidbody is added between the two; detach then rebuilds the old
// one without it.
void BulletWorld::adoptBelow(PhysicsBodyState& b) {
    SceneObject& object = b.rigidbody.sceneObject();
    scratchColliders_.clear();
    object.findAllInChildren(scratchColliders_);
    for (Collider* c : scratchColliders_) {
        PhysicsColliderState* s = colliderHandles_.find(c->physicsHandle());
        if (!s || s->body == &b || c->ownerBody() != &b.rigidbody) continue;
        detach(*s);
        s->body = &b;
        s->owner = &b;
        b.colliders.push_back(s);
    }
    scratchWheels_.clear();
    object.findAllInChildren(scratchWheels_);
    for (WheelCollider* w : scratchWheels_) {
        PhysicsWheelState* s = wheelHandles_.find(w->physicsHandle());
        if (!s || s->body == &b || w->ownerBody() != &b.rigidbody) continue;
        if (s->body) std::erase(s->body->wheels, s);
        s->body = &b;
        b.wheels.push_back(s);
    }
}

void BulletWorld::detach(PhysicsColliderState& s) {
    setInWorld(s, false);
    if (PhysicsBodyState* old = s.body) {
        std::erase(old->colliders, &s);
        rebuildBody(*old);
    }
    s.body = nullptr;
    s.owner = nullptr;
}

// ---- Bullet objects in and out of the world -----------------------------------------------

void BulletWorld::setInWorld(PhysicsColliderState& s, bool in) {
    in = in && s.shape() && s.needsOwnObject();
    // By now `in` is false for a collider without a shape or without need of an object of its own,
    // whatever the caller asked, so callers may ask freely. Repeated calls change nothing.
    if (in == s.inWorld) return;
    if (in) {
        // Group 1 and a mask of all bits are the same for every object, which leaves the choice of
        // pairs to the filter set in the constructor.
        world_->addCollisionObject(&s.object(), 1, -1);
        // A solid static collider is placed (and its bounds refreshed) only when it moves, so the
        // step need not look at it again: asleep, Bullet leaves its bounds alone. Triggers stay
        // awake, so that a body asleep inside one still counts as in it.
        s.object().forceActivationState(s.trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
        world_->updateSingleAabb(&s.object());  // with the margin a step would give it
    } else {
        world_->removeCollisionObject(&s.object());
    }
    s.inWorld = in;
}

void BulletWorld::setInWorld(PhysicsBodyState& b, bool in) {
    if (in == b.inWorld) return;
    if (in) world_->addRigidBody(b.body.get(), 1, -1);
    else world_->removeRigidBody(b.body.get());
    b.inWorld = in;
}

void BulletWorld::applyColliderFields(PhysicsColliderState& s) {
    const Collider& c = s.collider;
    s.trigger = c.triggerVolume;
    // A layer out of range takes the nearest valid one: -3 becomes 0.
    s.layer = std::clamp(c.layer, 0, PhysicsSettings::layerCount - 1);
    s.friction = c.friction;
    s.restitution = c.restitution;
    s.mobility = s.body ? s.body->mobility : Mobility::Static;
    s.collides = !s.body || s.body->collides;
    if (!s.needsOwnObject()) return;
    btCollisionObject& o = s.object();
    // With no contact response Bullet still finds a trigger's contacts but pushes nothing apart.
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setFriction(s.friction);
    o.setRestitution(s.restitution);
}

void BulletWorld::placeOwnObject(PhysicsColliderState& s, const mat4& m) {
    // Kept even without an own object, since syncCollider compares against it.
    s.placed = m;
    if (!s.needsOwnObject()) return;
    const Placement p = decompose(m);
    // The shape's centre is scaled, then rotated, then moved: centre (0, 1, 0) at scale 2 and
    // position (5, 0, 0), unrotated, gives (5, 2, 0).
    const vec3 origin = p.position + p.rotation * (s.geometry.center * p.scale);
    btCollisionObject& o = s.object();
    o.setWorldTransform(toBt(origin, p.rotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    if (s.inWorld) world_->updateSingleAabb(&o);
}

void BulletWorld::applySettingsTable() {
    settingsVersion_ = Physics::settingsVersion();
    world_->setGravity(toBt(Physics::gravity()));
    for (auto& b : bodies_) applyBodySettings(*b);
    // The filter's answers may have changed: pairs are made again.
    for (auto& s : colliders_)
        if (s->inWorld) {
            // Leaving the world drops the object's cached pairs, and coming back asks the filter
            // again. What was outside stays outside.
            setInWorld(*s, false);
            setInWorld(*s, true);
        }
    for (auto& b : bodies_)
        if (b->inWorld) {
            setInWorld(*b, false);
            setInWorld(*b, true);
        }
}

// ---- the step -------------------------------------------------------------------------------

void BulletWorld::step(Scene& scene, float dt) {
    if (Physics::settingsVersion() != settingsVersion_) applySettingsTable();
    // Colliders go before bodies because syncCollider may mark a body's shape dirty, and that mark
    // has to be there when the body is synced.
    for (auto& s : colliders_) syncCollider(*s);
    for (auto& b : bodies_) syncBody(*b);
    for (auto& b : bodies_)
        if (!b->wheels.empty()) wheelSolver_->solve(*b, *world_, dt);
    // With 0 substeps Bullet advances once by exactly dt, without splitting or interpolating, so
    // the caller decides the step length.
    world_->stepSimulation(dt, 0, dt);
    for (auto& b : bodies_)
        if (b->inWorld) writeBack(*b);
    triggers_->update(*dispatcher_, scene);
}

void BulletWorld::sceneChanged(Scene* scene) {
    if (scene) {
        // Room for every collider of the scene, those of objects that are inactive for now too:
        // objects activated during play join the world without growing a list.
        size_t colliders = 0;
        for (const auto& o : scene->objects())
            for (const auto& c : o->components()) colliders += dynamic_cast<const Collider*>(c.get()) != nullptr;
        colliders_.reserve(colliders);
        PhysicsColliderState::reserve(colliders);
        triggers_->reserve(colliders);
        return;
    }
    // Components unregister as they are destroyed; whatever is left goes now.
    triggers_->clear();
    // Everything is taken out of the world here, before the lists below free the records it points
    // to. Resetting the handles keeps surviving components from naming records that are gone.
    for (auto& s : colliders_) {
        setInWorld(*s, false);
        s->collider.setPhysicsHandle(noPhysicsHandle);
    }
    for (auto& b : bodies_) {
        setInWorld(*b, false);
        b->rigidbody.setPhysicsHandle(noPhysicsHandle);
    }
    for (auto& w : wheels_) w->wheel.setPhysicsHandle(noPhysicsHandle);
    colliders_.clear();
    bodies_.clear();
    wheels_.clear();
    colliderHandles_.clear();
    bodyHandles_.clear();
    wheelHandles_.clear();
}

void BulletWorld::syncCollider(PhysicsColliderState& s) {
    const Collider& c = s.collider;
    const bool active = c.isLive();
    // Most colliders never move: their matrix and scale are worked out again only when their
    // transform (or one above it) has changed.
    const std::uint64_t version = c.transform().worldVersion();
    const bool moved = version != s.worldVersion;
    const std::uint64_t bodyVersion = s.body ? s.body->rigidbody.transform().worldVersion() : 0;
    const bool bodyMoved = bodyVersion != s.bodyWorldVersion;
    s.worldVersion = version;
    s.bodyWorldVersion = bodyVersion;
    // The zero matrix is only a filler: m is read below only where the collider or its body has
    // moved.
    const mat4 m = moved || bodyMoved ? c.transform().toWorldMatrix() : mat4(0.0f);
    const vec3 scale = moved ? decompose(m).scale : s.scale;
    // The tolerance absorbs the rounding of lengths taken from a rotated matrix. A mesh's own
    // geometry is left out because its changes arrive through meshChanged.
    const bool shapeChanged = (!s.isMesh() && c.geometry() != s.geometry) || glm::any(glm::greaterThan(glm::abs(scale - s.scale), vec3(1e-5f)));
    const bool fieldsChanged = c.triggerVolume != s.trigger || c.layer != s.layer || c.friction != s.friction ||
                               c.restitution != s.restitution || active != s.active;
    if (PhysicsBodyState* b = s.body) {
        if (shapeChanged || fieldsChanged) {
            b->shapeDirty = true;
        } else if (!s.trigger && active && (moved || bodyMoved)) {
            const Transform& t = b->rigidbody.transform();
            // Compares the collider's place relative to its body. Riding along with the body
            // leaves this matrix the same and costs no rebuild, while a shift of 0.01 within the
            // body exceeds 1e-4 and marks the shape dirty.
            const mat4 inBody = glm::inverse(rigidMatrix(t.position(), t.rotation())) * m;
            for (int i = 0; i < 4 && !b->shapeDirty; ++i)
                if (glm::any(glm::greaterThan(glm::abs(inBody[i] - s.inBody[i]), vec4(1e-4f)))) b->shapeDirty = true;
        }
        return;
    }
    if (shapeChanged || fieldsChanged) {
        // Out of the world while shape and flags change, so that no pair made for the old ones
        // remains; the last line of this method puts it back if it is active.
        setInWorld(s, false);
        if (shapeChanged) s.buildShape(scale);
        s.active = active;
        applyColliderFields(s);
    }
    // A new version can come with an equal matrix, and then the bounds need no refresh.
    if (moved && m != s.placed) placeOwnObject(s, m);
    setInWorld(s, s.active);
}

void BulletWorld::meshChanged(MeshCollider& mesh, const MeshChange& change) {
    PhysicsColliderState* s = colliderHandles_.find(mesh.physicsHandle());
    if (!s) return;
    // If the triangles are the same and only vertices moved, the existing shape is refitted around
    // the moved region. When that cannot be done, the code below builds the shape anew.
    if (!change.topology && s->mesh() && s->mesh()->refit(change.movedMin, change.movedMax)) {
        if (s->body) {
            rebuildBody(*s->body);
        } else if (s->inWorld) {
            world_->updateSingleAabb(&s->object());
            wakeBodiesNear(worldBox(mesh.transform().toWorldMatrix(), change.movedMin, change.movedMax));
        }
        return;
    }
    if (s->body) {
        // Scales from decompose are lengths and so not negative, which means -1 can match none of
        // them.
        s->scale = vec3(-1.0f);  // makes the body build this shape again
        rebuildBody(*s->body);
        return;
    }
    setInWorld(*s, false);
    s->buildShape(s->scale);
    placeOwnObject(*s, s->placed);
    setInWorld(*s, s->active);
    if (s->inWorld) {
        WorldBox box;
        // The whole shape's bounds are used here, since a rebuild may have changed any part of it.
        s->object().getCollisionShape()->getAabb(s->object().getWorldTransform(), box.min, box.max);
        wakeBodiesNear(box);
    }
}

void BulletWorld::wakeBodiesNear(const WorldBox& box) {
    // Sleeping bodies would not notice the ground moving under them.
    for (auto& b : bodies_) {
        if (!b->inWorld || b->body->isActive()) continue;
        btVector3 bodyMin, bodyMax;
        b->body->getAabb(bodyMin, bodyMax);
        if (TestAabbAgainstAabb2(box.min, box.max, bodyMin, bodyMax)) b->body->activate(true);
    }
}

bool BulletWorld::raycast(const RayQuery& q, RayHit& hit) {
    // The direction must have unit length: the distance below is the hit fraction times
    // maxDistance, so a fraction of 0.2 over 50 gives 10, which would not match the hit point
    // otherwise.
    const btVector3 from = toBt(q.origin), to = toBt(q.origin + q.direction * q.maxDistance);
    RayCallback ray(q.layerMask, q.triggers, nullptr);
    world_->rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    hit = RayHit{};
    hit.point = toVec3(from.lerp(to, ray.m_closestHitFraction));
    hit.distance = ray.m_closestHitFraction * q.maxDistance;
    // A zero normal cannot be normalized, so the hit then faces straight back along the ray.
    hit.normal = ray.normal.fuzzyZero() ? -q.direction : glm::normalize(toVec3(ray.normal));
    hit.collider = ray.collider;
    if (ray.triangle >= 0 && ray.collider->geometry().shape == ColliderShape::Mesh) {
        const auto& mesh = static_cast<const MeshCollider&>(*ray.collider);
        // The index comes from Bullet's shape, so it is checked against the mesh's own triangle
        // count before the arrays are read.
        if (size_t(ray.triangle) < mesh.triangleCount()) {
            const uint32_t* t = &mesh.indices()[size_t(ray.triangle) * 3];
            // Vertices are in the mesh's local space, so the hit point is taken there before it is
            // weighed against them.
            const vec3 local = mesh.transform().toLocalPoint(hit.point);
            hit.triangle = ray.triangle;
            hit.barycentric =
                barycentric(local, mesh.vertices()[t[0]], mesh.vertices()[t[1]], mesh.vertices()[t[2]]);
            hit.textureCoord = mesh.textureCoordAt(hit.triangle, hit.barycentric);
        }
    }
    return true;
}

int BulletWorld::contactPointCount() const {
    int count = 0;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // The flags of both bodies are joined, so one trigger in the pair is enough to leave it
        // out.
        if ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            continue;
        // Bullet also keeps points that are close but still apart; only a negative distance means
        // the surfaces overlap.
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < 0.0f) ++count;
    }
    return count;
}

size_t BulletWorld::triggerOverlapCount() const { return triggers_->overlapCount(); }
}  // namespace tarla
