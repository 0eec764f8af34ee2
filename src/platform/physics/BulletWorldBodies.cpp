// BulletWorld: the rigid bodies (their compound shapes, fields, poses and velocities).
#include <algorithm>
#include <cmath>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/BodyInertia.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ConvexShapes.h"
#include "platform/physics/PhysicsBodyState.h"
#include "platform/physics/PhysicsColliderState.h"
#include "shared/Log.h"
#include "shared/SceneObject.h"
#include "shared/physics/Collider.h"
#include "shared/physics/Rigidbody.h"

namespace tarla {
namespace {
// The comparison is exact because applied holds copies from the last applyBodySettings; one
// changed field makes syncBody rebuild the whole body.
bool sameFields(const PhysicsBodyState::Applied& a, const Rigidbody& rb) {
    return a.mass == rb.mass && a.kinematic == rb.kinematic && a.detectCollisions == rb.detectCollisions &&
           a.centerOfMass == rb.centerOfMass && a.drag == rb.drag && a.spinDrag == rb.spinDrag &&
           a.hasGravity == rb.hasGravity;
}
// Bullet's damping d scales velocity by (1 - d)^dt each step: exp(-drag * t) at any step length.
float dampingFor(float perSecond) { return 1.0f - std::exp(-std::max(perSecond, 0.0f)); }
}  // namespace

// The body and its colliders leave the world first, because the pair filter reads layer, mobility
// and collides when a pair first overlaps. The later setInWorld brings the body back with the new
// values, and syncAttachedTriggers does the same for its triggers.
void BulletWorld::rebuildBody(PhysicsBodyState& b) {
    Rigidbody& rb = b.rigidbody;
    setInWorld(b, false);
    for (PhysicsColliderState* s : b.colliders) setInWorld(*s, false);
    b.mobility = rb.kinematic ? Mobility::Kinematic : Mobility::Dynamic;
    b.collides = rb.detectCollisions;

    const Transform& t = rb.transform();
    const vec3 position = t.position();
    const quat rotation = t.rotation();
    const mat4 toBody = glm::inverse(rigidMatrix(position, rotation));
    const vec3 com = rb.centerOfMass;
    auto compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
    BodyInertia inertia;
    const PhysicsColliderState* first = nullptr;
    for (PhysicsColliderState* s : b.colliders) {
        Collider& c = s->collider;
        const mat4 m = c.transform().toWorldMatrix();
        const Placement world = decompose(m);
        if (c.geometry() != s->geometry || world.scale != s->scale || !s->shape()) s->buildShape(world.scale);
        // Set before the skip below, since syncAttachedTriggers reads active for the triggers,
        // which do not enter the compound.
        s->active = c.isLive();
        applyColliderFields(*s);
        s->inBody = toBody * m;
        if (s->trigger || !s->active || !s->shape()) continue;
        if (s->isMesh() && b.mobility == Mobility::Dynamic) {
            if (!warnedMeshOnDynamicBody_)
                Log::error(c.sceneObject().path() + ": a MeshCollider on a dynamic Rigidbody is ignored (make the body kinematic)");
            warnedMeshOnDynamicBody_ = true;
            continue;
        }
        const Placement part = decompose(s->inBody);
        // Bullet turns a body about its origin, so parts are placed relative to the centre of
        // mass. Unrotated, a part at y 1 with center y 0.5, scale 2 and centre of mass y 0.2 lands
        // at 1 + 0.5 * 2 - 0.2 = 1.8.
        const vec3 offset = part.position + part.rotation * (s->geometry.center * part.scale) - com;
        compound->addChildShape(btTransform(toBt(part.rotation), toBt(offset)), s->shape());
        if (!s->isMesh()) inertia.add(*s->shape(), convexVolume(s->geometry, part.scale), part.rotation, offset);
        if (!first) first = s;
    }
    b.layer = first ? first->layer : 0;
    b.inertia = inertia.diagonal(std::max(rb.mass, 1e-3f));
    // The body keeps a bare pointer, so it gets the new compound before the move below frees the
    // old one.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.body->setFriction(first ? first->friction : 0.6f);
    b.body->setRestitution(first ? first->restitution : 0.0f);
    applyBodySettings(b);

    const btTransform pose = toBt(position + rotation * com, rotation);
    b.body->setWorldTransform(pose);
    // Moved along too, or Bullet would read a kinematic body's jump as velocity in the next step.
    b.body->setInterpolationWorldTransform(pose);
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    b.active = rb.isLive();
    setInWorld(b, b.active);
    b.shapeDirty = false;
    syncAttachedTriggers(b);
}

void BulletWorld::applyBodySettings(PhysicsBodyState& b) {
    const Rigidbody& rb = b.rigidbody;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        body.setMassProps(std::max(rb.mass, 1e-3f), toBt(b.inertia));
    }
    // Must follow setMassProps, which marks a body of mass 0 as static; the flags worked out above
    // leave it kinematic only.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // Kinematic bodies move by code; wheeled bodies are pushed by their wheels every step.
    if (rb.kinematic || !b.wheels.empty()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because setActivationState would not leave DISABLE_DEACTIVATION, which the body
        // may still carry from being kinematic or having wheels.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.setDamping(dampingFor(rb.drag), dampingFor(rb.spinDrag));
    if (rb.hasGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Comes after setMassProps because Bullet stores gravity as a force worked out from the
        // current mass.
        body.setGravity(world_->getGravity());
    } else {
        // Without the flag, adding the body to the world would give it the world's gravity again.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    b.applied = {rb.mass, rb.kinematic, rb.detectCollisions, rb.centerOfMass, rb.drag, rb.spinDrag, rb.hasGravity};
}

void BulletWorld::syncBody(PhysicsBodyState& b) {
    Rigidbody& rb = b.rigidbody;
    btRigidBody& body = *b.body;
    if (b.shapeDirty || rb.isLive() != b.active || !sameFields(b.applied, rb)) rebuildBody(b);
    if (!b.inWorld) return syncAttachedTriggers(b);

    const Transform& t = rb.transform();
    const vec3 position = t.position();
    const quat rotation = t.rotation();
    const vec3 com = b.applied.centerOfMass;
    if (b.mobility == Mobility::Kinematic) {
        // Bullet takes the move over the step as the body's velocity, so it pushes what it meets.
        body.setWorldTransform(toBt(position + rotation * com, rotation));
        b.writtenPosition = position;
        b.writtenRotation = rotation;
    } else if (position != b.writtenPosition || rotation != b.writtenRotation) {
        const btTransform pose = toBt(position + rotation * com, rotation);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        b.writtenPosition = position;
        b.writtenRotation = rotation;
    }
    if (b.mobility == Mobility::Dynamic) {
        // Velocities go in before the impulses, which add to them: velocity 5 set on a mass of 2
        // with an impulse of 4 gives 5 + 4 / 2 = 7. The other way round the impulse would be lost.
        if (rb.velocity != b.writtenVelocity) {
            body.setLinearVelocity(toBt(rb.velocity));
            body.activate(true);
        }
        if (rb.angularVelocity != b.writtenAngularVelocity) {
            body.setAngularVelocity(toBt(rb.angularVelocity));
            body.activate(true);
        }
        const Rigidbody::Pending& p = rb.pending();
        const bool pushed = p.force != vec3(0.0f) || p.torque != vec3(0.0f) || p.impulse != vec3(0.0f) ||
                            p.angularImpulse != vec3(0.0f);
        // Zero pushes are skipped so that a resting body is not woken every step and can fall
        // asleep.
        if (pushed) {
            body.applyCentralForce(toBt(p.force));
            body.applyTorque(toBt(p.torque));
            body.applyCentralImpulse(toBt(p.impulse));
            body.applyTorqueImpulse(toBt(p.angularImpulse));
            body.activate(true);
        }
    }
    // Kinematic bodies get here too: their pending forces are dropped unapplied, not saved up
    // until the body turns dynamic.
    rb.clearPending();
    syncAttachedTriggers(b);
}

// Triggers are objects of their own and follow their collider's transform. b.inWorld must be
// settled before this runs, as it decides whether they are in the world.
void BulletWorld::syncAttachedTriggers(PhysicsBodyState& b) {
    for (PhysicsColliderState* s : b.colliders) {
        if (!s->trigger) continue;
        const mat4 m = s->collider.transform().toWorldMatrix();
        if (m != s->placed) placeOwnObject(*s, m);
        setInWorld(*s, b.inWorld && b.collides && s->active);
    }
}

void BulletWorld::writeBack(PhysicsBodyState& b) {
    Rigidbody& rb = b.rigidbody;
    const btRigidBody& body = *b.body;
    if (b.mobility == Mobility::Dynamic) {
        const btTransform& pose = body.getWorldTransform();
        const quat rotation = glm::normalize(toQuat(pose.getRotation()));
        Transform& t = rb.transform();
        t.setRotation(rotation);
        // Takes the centre of mass shift out again. With centre of mass (0, 0.5, 0), a quarter
        // turn about z and Bullet's origin at (-0.5, 2, 0), the turned offset is (-0.5, 0, 0) and
        // the object lands at (0, 2, 0).
        t.setPosition(toVec3(pose.getOrigin()) - rotation * b.applied.centerOfMass);
        // Read back from the transform so that any rounding on the way through it is included:
        // syncBody compares exactly, and a difference would count as a teleport and wake the body.
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
    rb.velocity = toVec3(body.getLinearVelocity());
    rb.angularVelocity = toVec3(body.getAngularVelocity());
    b.writtenVelocity = rb.velocity;
    b.writtenAngularVelocity = rb.angularVelocity;
}
}  // namespace tarla
