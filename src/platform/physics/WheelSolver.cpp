#include "platform/physics/WheelSolver.h"
#include <algorithm>
#include <cmath>
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btAabbUtil2.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBodyState.h"
#include "platform/physics/PhysicsWheelState.h"
#include "platform/physics/RayCallback.h"
#include "shared/physics/Physics.h"
#include "shared/physics/GripCurve.h"
#include "shared/physics/Rigidbody.h"
#include "shared/Transform.h"
#include "shared/physics/WheelCollider.h"

namespace tarla {
namespace {
// The brake takes up to `brake` of spin off, never reversing it.
float braked(float spin, float brake) {
    if (spin > brake) return spin - brake;
    if (spin < -brake) return spin + brake;
    return 0.0f;
}

// Root of f on the interval between 0 and `end`, where f(0) and f(end) have opposite signs
// (or one is zero): regula falsi with the Illinois step, which converges in a handful of steps.
template <class F> float rootBetweenZeroAnd(float end, F f) {
    float a = 0.0f, fa = f(a);
    float b = end, fb = f(b);
    if (fa == 0.0f) return a;
    if (fb == 0.0f || fa * fb > 0.0f) return b;
    const float tolerance = 1e-6f * std::fabs(end) + 1e-9f;
    int side = 0;
    for (int i = 0; i < 30; ++i) {
        const float c = (a * fb - b * fa) / (fb - fa);
        const float fc = f(c);
        if (fc == 0.0f || std::fabs(b - a) < tolerance) return c;
        if (fc * fb > 0.0f) {
            b = c;
            fb = fc;
            if (side == -1) fa *= 0.5f;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb *= 0.5f;
            side = 1;
        }
    }
    return (a * fb - b * fa) / (fb - fa);
}

// The impulse i between 0 and `end` with i = loadStep · curve(slip(i) / ref), where the slip goes
// in a straight line from slipAtZero (at i = 0) to slipAtEnd (at i = end). On the rising part of
// the curve, where a gripping tyre works, the grip is a quadratic of the slip, so the root there
// comes in closed form. Returns NaN when the root is not on that part (sliding tyres): the caller
// then looks for it by bracketing.
float risingRoot(float end, float loadStep, const GripCurve& curve, float ref, float slipAtZero, float slipAtEnd) {
    const float peakSlip = curve.peakSlip, grip = curve.peakGrip * curve.scale;
    if (!(peakSlip > 0.0f) || !(grip > 0.0f) || end == 0.0f) return std::nanf("");
    const float s0 = slipAtZero / ref, sEnd = slipAtEnd / ref;
    // With the sign of the slip fixed, curve(σ) = grip·(2σ/p − sign·σ²/p²) for |σ| < p, and
    // i = (σ − σ0)/k with k the slope of σ in i; so (σ − σ0) = c·(2σ − sign·σ²/p), c = k·loadStep·grip/p.
    const float k = (sEnd - s0) / end;
    const float c = k * loadStep * grip / peakSlip;
    // The root's slip lies between s0 and (about) no slip: it has s0's sign, the other one is
    // tried only when the end overshoots.
    const float first = s0 < 0.0f ? -1.0f : 1.0f;
    for (const float sign : {first, -first}) {
        const float a2 = c * sign / peakSlip, a1 = 1.0f - 2.0f * c, a0 = -s0;
        float roots[2];
        int count = 0;
        if (a2 == 0.0f) {
            if (a1 != 0.0f) roots[count++] = -a0 / a1;
        } else {
            const float disc = a1 * a1 - 4.0f * a2 * a0;
            if (disc < 0.0f) continue;
            const float q = -0.5f * (a1 + std::copysign(std::sqrt(disc), a1));
            roots[count++] = q / a2;
            if (q != 0.0f) roots[count++] = a0 / q;
        }
        for (int r = 0; r < count; ++r) {
            const float sigma = roots[r];
            const float magnitude = sigma * sign;
            if (!(magnitude >= 0.0f) || magnitude >= peakSlip) continue;
            const float t = magnitude / peakSlip;
            const float impulse = std::copysign(loadStep * grip * t * (2.0f - t), sigma);
            if (impulse * end < 0.0f || std::fabs(impulse) > std::fabs(end)) continue;
            return impulse;
        }
    }
    return std::nanf("");
}

// Collects every object whose bounds meet a box.
struct BoundsGather : btBroadphaseAabbCallback {
    explicit BoundsGather(std::vector<btBroadphaseProxy*>& into) : found(into) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
    std::vector<btBroadphaseProxy*>& found;
};

// Bump stop: the time over which a wheel pushed above its mount is pushed back down.
constexpr float bumpStopTime = 0.1f;
}  // namespace

void WheelSolver::Motion::push(const btVector3& impulse, const btVector3& arm) {
    linear += impulse * inverseMass;
    angular += inverseInertia * arm.cross(impulse);
}

WheelSolver::Row WheelSolver::Row::along(const Motion& m, const btVector3& dir, const btVector3& arm,
                                          const btVector3& groundVelocity) {
    Row r;
    r.dir = dir;
    r.armDir = arm.cross(dir);
    r.turn = m.inverseInertia * r.armDir;
    r.linear = m.inverseMass;
    r.inverseMass = m.inverseMass + r.armDir.dot(r.turn);
    r.ground = groundVelocity.dot(dir);
    return r;
}

float WheelSolver::Motion::inverseMassAlong(const btVector3& dir, const btVector3& arm) const {
    const btVector3 t = arm.cross(dir);
    return inverseMass + t.dot(inverseInertia * t);
}

void WheelSolver::placeRay(Contact& c, const btVector3& up) {
    WheelCollider& w = *c.wheel;
    // Through the parent's kept matrix: the step needs the mount, not the wheel's own matrix,
    // which its moving body would make again every step.
    const Transform& t = w.transform();
    const vec3 local = t.localPosition + t.localRotation * (t.localScale * w.center);
    const Transform* parent = t.parent();
    c.mount = toBt(parent ? parent->toWorldPoint(local) : local);
    c.rayEnd = c.mount - up * (std::max(w.suspensionTravel, 0.0f) + std::max(w.radius, 1e-3f));
}

void WheelSolver::castWheel(Contact& c, PhysicsBodyState& body, const btVector3& up, const btVector3& bodyForward,
                            const btVector3& centerOfMass) {
    WheelCollider& w = *c.wheel;
    const float radius = std::max(w.radius, 1e-3f);
    const float travel = std::max(w.suspensionTravel, 0.0f);
    const btVector3 from = c.mount, to = c.rayEnd;
    const int layer = std::clamp(w.layer, 0, PhysicsSettings::layerCount - 1);
    RayCallback ray(Physics::settings().collidesWith[size_t(layer)], TriggerQuery::Ignore, body.body.get());
    // What Bullet's ray test does, on the objects the broadphase found once for all the wheels.
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    const btTransform fromPose(btMatrix3x3::getIdentity(), from), toPose(btMatrix3x3::getIdentity(), to);
    for (btBroadphaseProxy* proxy : nearby_) {
        if (ray.m_closestHitFraction == 0.0f) break;
        if (!TestAabbAgainstAabb2(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax) || !ray.needsCollision(proxy)) continue;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(), ray);
    }
    c.grounded = ray.hasHit();
    c.extension = travel;
    if (!c.grounded) return;

    const float distance = ray.m_closestHitFraction * (travel + radius);
    c.extension = std::clamp(distance - radius, 0.0f, travel);
    c.penetration = std::max(radius - distance, 0.0f);
    c.point = from.lerp(to, ray.m_closestHitFraction);
    c.normal = ray.normal.fuzzyZero() ? up : ray.normal.normalized();
    c.arm = c.point - centerOfMass;
    c.groundCollider = ray.collider;
    c.groundVelocity.setZero();
    c.groundBody = nullptr;
    if (btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject))) {
        c.groundVelocity = ground->getVelocityInLocalPoint(c.point - ground->getCenterOfMassPosition());
        if (ground->getInvMass() > 0.0f) c.groundBody = ground;
    }
    const btVector3 steered = w.steerAngle == 0.0f ? bodyForward : bodyForward.rotate(up, glm::radians(w.steerAngle));
    btVector3 forward = steered - c.normal * c.normal.dot(steered);
    if (forward.fuzzyZero()) forward = c.normal.cross(up.cross(steered));
    c.forward = forward.normalized();
    c.side = c.normal.cross(c.forward);
}

float WheelSolver::spinAfter(const Contact& c, float forwardImpulse) {
    const float radius = c.wheel->radius;
    return braked(c.damping * (c.spinStart - forwardImpulse * radius / c.inertia), c.brake);
}

float WheelSolver::solveForward(const Contact& c, float forwardSpeed, float dt) const {
    const float radius = c.wheel->radius;
    const float a = c.forwardMass;
    // The impulse that leaves no slip: the wheel either held still by its brake, or turning
    // (the brake only slowing it).
    float noSlip = -forwardSpeed / a;
    const float spinAtNoSlip = c.damping * (c.spinStart - noSlip * radius / c.inertia);
    if (std::fabs(spinAtNoSlip) > c.brake) {
        const float brake = spinAtNoSlip > 0.0f ? c.brake : -c.brake;
        noSlip = (radius * (c.damping * c.spinStart - brake) - forwardSpeed) /
                 (a + radius * radius * c.damping / c.inertia);
    }
    if (c.holdForward) {
        const float limit = dt * c.load * c.wheel->forwardGrip.peak();
        return std::clamp(noSlip, -limit, limit);
    }
    const float loadStep = dt * c.load;
    const auto slipAt = [&](float impulse) { return radius * spinAfter(c, impulse) - (forwardSpeed + a * impulse); };
    // The slip is a straight line in the impulse unless the brake starts or stops holding the
    // wheel in between.
    const auto brakeSide = [&](float impulse) {
        const float spin = c.damping * (c.spinStart - impulse * radius / c.inertia);
        return spin > c.brake ? 1 : spin < -c.brake ? -1 : 0;
    };
    if (brakeSide(0.0f) == brakeSide(noSlip)) {
        const float root = risingRoot(noSlip, loadStep, c.wheel->forwardGrip, c.forwardRef, slipAt(0.0f), slipAt(noSlip));
        if (!std::isnan(root)) return root;
    }
    return rootBetweenZeroAnd(noSlip, [&](float impulse) {
        return impulse - loadStep * c.wheel->forwardGrip.evaluate(slipAt(impulse) / c.forwardRef);
    });
}

float WheelSolver::solveSideways(const Contact& c, float sideSpeed, float dt) const {
    const float noSlip = -sideSpeed / c.sideMass;
    if (c.holdSide) {
        const float limit = dt * c.load * c.wheel->sideGrip.peak();
        return std::clamp(noSlip, -limit, limit);
    }
    const float loadStep = dt * c.load;
    const float root = risingRoot(noSlip, loadStep, c.wheel->sideGrip, c.sideRef, -sideSpeed, -(sideSpeed + c.sideMass * noSlip));
    if (!std::isnan(root)) return root;
    return rootBetweenZeroAnd(noSlip, [&](float impulse) {
        const float slip = -(sideSpeed + c.sideMass * impulse);
        return impulse - loadStep * c.wheel->sideGrip.evaluate(slip / c.sideRef);
    });
}

void WheelSolver::anchor(Contact& c) const {
    // Sideways only: along the wheel the brake already holds exactly, and a rocking body moves
    // its contacts back and forth there.
    PhysicsWheelState& r = *c.record;
    c.sideTarget = 0.0f;
    if (!c.holdSide || c.groundBody || !c.groundVelocity.fuzzyZero()) {
        r.anchored = false;
        return;
    }
    const btVector3 off = c.point - r.anchor;
    if (!r.anchored || off.length2() > anchorReach * anchorReach) {
        r.anchored = true;
        r.anchor = c.point;
        return;
    }
    c.sideTarget = std::clamp(-off.dot(c.side) / anchorTime, -anchorSpeed, anchorSpeed);
}

void WheelSolver::finish(Contact& c, float dt, float forwardSpeed, float sideSpeed) {
    WheelCollider& w = *c.wheel;
    WheelCollider::State& s = w.state();
    s.grounded = c.grounded;
    if (!c.grounded) c.record->anchored = false;
    s.extension = c.extension;
    s.spin = c.grounded ? spinAfter(c, c.forwardImpulse) : braked(c.damping * c.spinStart, c.brake);
    s.angle = std::fmod(s.angle + s.spin * dt, 2.0f * glm::pi<float>());
    if (!c.grounded) {
        s.hit = WheelHit{};
        return;
    }
    WheelHit& h = s.hit;
    h.point = toVec3(c.point);
    h.normal = toVec3(c.normal);
    h.forwardDir = toVec3(c.forward);
    h.sidewaysDir = toVec3(c.side);
    h.force = c.load;
    h.forwardSlip = (w.radius * s.spin - forwardSpeed) / c.forwardRef;
    h.sidewaysSlip = -sideSpeed / c.sideRef;
    h.collider = c.groundCollider;
}

void WheelSolver::prepare(Contact& c, const Motion& start, const btVector3& up, const btVector3& com, float dt) const {
    WheelCollider& w = *c.wheel;
    c.inertia = std::max(w.spinInertia(), 1e-3f);
    c.spinStart = w.state().spin + w.motorTorque * dt / c.inertia;
    c.damping = 1.0f / (1.0f + std::max(w.spinDamping, 0.0f) * dt / c.inertia);
    c.brake = std::max(w.brakeTorque, 0.0f) * dt / c.inertia;
    if (!c.grounded) return;
    // Spring from the compression, damper from how fast the mount nears the ground. The damper
    // works on the motion as the step begins: with gravity's share of the step in it, it would
    // hold the car up by damper·g·dt at rest, a ride height that changes with the step rate.
    const float travel = std::max(w.suspensionTravel, 0.0f);
    const float compression = travel - c.extension;
    const btVector3 mountArm = c.mount - com;
    const float closing = -(start.velocityAt(mountArm) - c.groundVelocity).dot(up);
    const float spring = w.suspension.spring * (compression - w.suspension.restPoint * travel);
    // The damper may stop the closing within a step, not reverse it.
    const float damperLimit = std::fabs(closing) / (start.inverseMassAlong(up, mountArm) * dt);
    const float damper = std::clamp(w.suspension.damper * closing, -damperLimit, damperLimit);
    c.load = std::max(spring + damper, 0.0f);
    c.brake += std::max(w.rollingResistance, 0.0f) * c.load * w.radius * dt / c.inertia;
}

void WheelSolver::solveTyres(Motion& m, const btVector3& up, float dt) {
    for (Contact& c : contacts_) {
        if (!c.grounded) continue;
        c.forwardRow = Row::along(m, c.forward, c.arm, c.groundVelocity);
        c.sideRow = Row::along(m, c.side, c.arm, c.groundVelocity);
        if (c.penetration > 0.0f) c.upRow = Row::along(m, up, c.arm, c.groundVelocity);  // the bump stop's
        c.forwardMass = c.forwardRow.inverseMass;
        c.sideMass = c.sideRow.inverseMass;
        c.upMass = c.upRow.inverseMass;
        const float vf = c.forwardRow.speed(m), vs = c.sideRow.speed(m);
        const float rim = std::fabs(c.spinStart * c.wheel->radius);
        c.forwardRef = std::max({std::fabs(vf), rim, holdSpeed});
        c.sideRef = std::max(std::fabs(vf), holdSpeed);
        c.holdForward = std::fabs(vf) < holdSpeed && rim < holdSpeed;
        c.holdSide = std::sqrt(vf * vf + vs * vs) < holdSpeed;
        anchor(c);
    }
    // The sweeps start from the last step's tyre impulses: they end where they would from
    // nothing, in fewer sweeps.
    for (Contact& c : contacts_) {
        if (!c.grounded) continue;
        c.forwardImpulse = c.record->forwardImpulse;
        c.sideImpulse = c.record->sideImpulse;
        c.forwardRow.push(m, c.forwardImpulse);
        c.sideRow.push(m, c.sideImpulse);
    }
    // Each row takes back its own impulse, is solved afresh against the body as the other rows
    // left it, and pushes again; until a sweep changes no contact's speed by more than
    // `settledSpeed`, or for `iterations` sweeps.
    for (int it = 0; it < iterations; ++it) {
        float change = 0.0f;  // the most a row's new impulse moved its contact, m/s
        for (Contact& c : contacts_) {
            if (!c.grounded) continue;
            const float forwardBefore = c.forwardImpulse, sideBefore = c.sideImpulse, stopBefore = c.stopImpulse;
            // Taking a row's impulse back changes its own contact speed by impulse × its
            // inverse mass alone, so the speed without it needs no push; the body then takes
            // only the difference.
            const float forwardSpeed = c.forwardRow.speed(m) - forwardBefore * c.forwardMass;
            c.forwardImpulse = solveForward(c, forwardSpeed, dt);
            c.forwardRow.push(m, c.forwardImpulse - forwardBefore);

            const float sideSpeed = c.sideRow.speed(m) - sideBefore * c.sideMass;
            c.sideImpulse = solveSideways(c, sideSpeed - c.sideTarget, dt);
            c.sideRow.push(m, c.sideImpulse - sideBefore);

            if (c.penetration > 0.0f) {
                const float rising = c.upRow.speed(m) - stopBefore * c.upMass;
                c.stopImpulse = std::max(0.0f, (c.penetration / bumpStopTime - rising) / c.upMass);
                c.upRow.push(m, c.stopImpulse - stopBefore);
            }
            change = std::max({change, std::fabs(c.forwardImpulse - forwardBefore) * c.forwardMass,
                               std::fabs(c.sideImpulse - sideBefore) * c.sideMass,
                               std::fabs(c.stopImpulse - stopBefore) * c.upMass});
        }
        if (change < settledSpeed) break;
    }
    for (Contact& c : contacts_) {
        c.record->forwardImpulse = c.grounded ? c.forwardImpulse : 0.0f;
        c.record->sideImpulse = c.grounded ? c.sideImpulse : 0.0f;
    }
}

void WheelSolver::solve(PhysicsBodyState& state, btCollisionWorld& world, float dt) {
    btRigidBody& body = *state.body;
    const btTransform& pose = body.getWorldTransform();
    const btVector3 up = pose.getBasis() * btVector3(0, 1, 0);
    const btVector3 forward = pose.getBasis() * btVector3(0, 0, 1);
    const btVector3 com = body.getCenterOfMassPosition();
    const bool dynamic = state.inWorld && state.mobility == Mobility::Dynamic;

    contacts_.clear();
    for (PhysicsWheelState* ws : state.wheels) {
        if (!ws->wheel.isLive()) continue;
        Contact& c = contacts_.emplace_back();
        c.wheel = &ws->wheel;
        c.record = ws;
        placeRay(c, up);
    }
    // One walk of the broadphase over the box around all the rays, in place of one per wheel.
    nearby_.clear();
    if (!contacts_.empty()) {
        btVector3 low = contacts_[0].mount, high = low;
        for (const Contact& c : contacts_) {
            low.setMin(c.mount);
            low.setMin(c.rayEnd);
            high.setMax(c.mount);
            high.setMax(c.rayEnd);
        }
        BoundsGather gather(nearby_);
        world.getBroadphase()->aabbTest(low, high, gather);
    }
    for (Contact& c : contacts_) castWheel(c, state, up, forward, com);

    Motion m{body.getLinearVelocity(), body.getAngularVelocity(), body.getInvMass(), body.getInvInertiaTensorWorld()};
    const Motion start = m;
    if (dynamic) {
        // What Bullet adds over the step anyway: gravity and the forces given so far.
        m.linear += (body.getTotalForce() * m.inverseMass + body.getGravity()) * dt;
        m.angular += m.inverseInertia * body.getTotalTorque() * dt;
        // All the loads from the motion at the start of the step (the order of the wheels does
        // not matter), then pushed together.
        for (Contact& c : contacts_) prepare(c, start, up, com, dt);
        for (Contact& c : contacts_)
            if (c.grounded) m.push(up * (c.load * dt), c.arm);
        solveTyres(m, up, dt);
    }

    for (Contact& c : contacts_) {
        float vf = 0.0f, vs = 0.0f;
        if (c.grounded && dynamic) {
            vf = c.forwardRow.speed(m);
            vs = c.sideRow.speed(m);
        } else if (c.grounded) {
            const btVector3 v = m.velocityAt(c.arm) - c.groundVelocity;
            vf = v.dot(c.forward);
            vs = v.dot(c.side);
        }
        if (!dynamic) {
            // A kinematic body's wheels roll with it.
            prepare(c, start, up, com, dt);
            c.load = 0.0f;
            if (c.grounded) {
                c.spinStart = vf / c.wheel->radius;
                c.damping = 1.0f;
                c.brake = 0.0f;
            }
        } else if (c.grounded) {
            const btVector3 force =
                (c.forward * c.forwardImpulse + c.side * c.sideImpulse + up * c.stopImpulse) / dt + up * c.load;
            body.applyForce(force, c.arm);
            if (c.groundBody) c.groundBody->applyForce(-force, c.point - c.groundBody->getCenterOfMassPosition());
        }
        finish(c, dt, vf, vs);
    }
}
}  // namespace tarla
