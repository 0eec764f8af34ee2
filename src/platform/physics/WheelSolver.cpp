#include "platform/physics/WheelSolver.h"
#include <algorithm>
#include <cmath>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBodyState.h"
#include "platform/physics/PhysicsWheelState.h"
#include "platform/physics/RayCallback.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"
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

// Bump stop: the time over which a wheel pushed above its mount is pushed back down.
constexpr float bumpStopTime = 0.1f;
}  // namespace

void WheelSolver::Motion::push(const btVector3& impulse, const btVector3& arm) {
    linear += impulse * inverseMass;
    angular += inverseInertia * arm.cross(impulse);
}

float WheelSolver::Motion::inverseMassAlong(const btVector3& dir, const btVector3& arm) const {
    const btVector3 t = arm.cross(dir);
    return inverseMass + t.dot(inverseInertia * t);
}

void WheelSolver::castWheel(Contact& c, PhysicsBodyState& body, btCollisionWorld& world, const btVector3& up,
                            const btVector3& bodyForward, const btVector3& centerOfMass) {
    WheelCollider& w = *c.wheel;
    const float radius = std::max(w.radius, 1e-3f);
    const float travel = std::max(w.suspensionTravel, 0.0f);
    const btVector3 mount = toBt(w.transform().toWorldPoint(w.center));
    const btVector3 from = mount, to = mount - up * (travel + radius);
    const int layer = std::clamp(w.layer, 0, PhysicsSettings::layerCount - 1);
    RayCallback ray(Physics::settings().collidesWith[size_t(layer)], TriggerQuery::Ignore, body.body.get());
    world.rayTest(from, to, ray);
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
    const btVector3 steered = bodyForward.rotate(up, glm::radians(w.steerAngle));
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
    return rootBetweenZeroAnd(noSlip, [&](float impulse) {
        const float slip = radius * spinAfter(c, impulse) - (forwardSpeed + a * impulse);
        return impulse - loadStep * c.wheel->forwardGrip.evaluate(slip / c.forwardRef);
    });
}

float WheelSolver::solveSideways(const Contact& c, float sideSpeed, float dt) const {
    const float noSlip = -sideSpeed / c.sideMass;
    if (c.holdSide) {
        const float limit = dt * c.load * c.wheel->sideGrip.peak();
        return std::clamp(noSlip, -limit, limit);
    }
    const float loadStep = dt * c.load;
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
    const btVector3 mountArm = toBt(w.transform().toWorldPoint(w.center)) - com;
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
        c.forwardMass = m.inverseMassAlong(c.forward, c.arm);
        c.sideMass = m.inverseMassAlong(c.side, c.arm);
        c.upMass = m.inverseMassAlong(up, c.arm);
        const btVector3 v = m.velocityAt(c.arm) - c.groundVelocity;
        const float vf = v.dot(c.forward), vs = v.dot(c.side);
        const float rim = std::fabs(c.spinStart * c.wheel->radius);
        c.forwardRef = std::max({std::fabs(vf), rim, holdSpeed});
        c.sideRef = std::max(std::fabs(vf), holdSpeed);
        c.holdForward = std::fabs(vf) < holdSpeed && rim < holdSpeed;
        c.holdSide = std::sqrt(vf * vf + vs * vs) < holdSpeed;
        anchor(c);
    }
    // Each row takes back its own impulse, is solved afresh against the body as the other rows
    // left it, and pushes again.
    for (int it = 0; it < iterations; ++it) {
        for (Contact& c : contacts_) {
            if (!c.grounded) continue;
            m.push(c.forward * -c.forwardImpulse, c.arm);
            c.forwardImpulse = solveForward(c, (m.velocityAt(c.arm) - c.groundVelocity).dot(c.forward), dt);
            m.push(c.forward * c.forwardImpulse, c.arm);

            m.push(c.side * -c.sideImpulse, c.arm);
            c.sideImpulse = solveSideways(c, (m.velocityAt(c.arm) - c.groundVelocity).dot(c.side) - c.sideTarget, dt);
            m.push(c.side * c.sideImpulse, c.arm);

            if (c.penetration > 0.0f) {
                m.push(up * -c.stopImpulse, c.arm);
                const float rising = (m.velocityAt(c.arm) - c.groundVelocity).dot(up);
                c.stopImpulse = std::max(0.0f, (c.penetration / bumpStopTime - rising) / c.upMass);
                m.push(up * c.stopImpulse, c.arm);
            }
        }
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
        castWheel(c, state, world, up, forward, com);
    }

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
        if (c.grounded) {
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
