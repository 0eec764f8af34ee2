#pragma once
#include <vector>
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

class btBroadphaseProxy;
class btCollisionWorld;
class btRigidBody;

namespace tarla {
class Collider;
class PhysicsBodyState;
class PhysicsWheelState;
class WheelCollider;

// One physics step of a body's wheels, before Bullet's step.
//
// Each wheel casts its suspension ray; the spring and damper give its load. The tyre forces then
// come from a small solve over all wheels of the body at once (Gauss-Seidel over the wheels, the
// body's velocity carried along): each wheel's forward row couples the body with the wheel's
// spin, brake and motor and is solved exactly for that wheel; the sideways row likewise.
// - Below walking pace a tyre holds like static friction: it takes whatever force stops the
//   contact sliding, up to the peak of its curve times its load. A braked car on a slope or
//   across it comes to rest and stays there, at any step rate.
// - Faster, the force follows the slip curve, taken at the slip after the step (found by
//   root-finding), so stiff tyres cannot overshoot and the step rate hardly matters.
// The impulses are handed to Bullet as forces over the step, with the body's gravity and other
// forces counted in, so Bullet's integration ends where the solve did.
class WheelSolver {
public:
    WheelSolver() { nearby_.reserve(32); }
    void solve(PhysicsBodyState& body, btCollisionWorld& world, float dt);

    // Contact speed below which a tyre holds (m/s).
    static constexpr float holdSpeed = 0.5f;
    static constexpr int iterations = 16;
    // The sweeps stop once none moves a contact by more than this (m/s).
    static constexpr float settledSpeed = 1e-4f;
    // A holding tyre pushed sideways off its anchor goes back over this time (s), at most at
    // anchorSpeed (m/s); further than anchorReach (m) and it takes a new anchor where it is.
    static constexpr float anchorTime = 0.5f;
    static constexpr float anchorSpeed = 0.01f;
    static constexpr float anchorReach = 0.1f;

private:
    struct Motion {
        btVector3 linear, angular;
        float inverseMass;
        btMatrix3x3 inverseInertia;
        void push(const btVector3& impulse, const btVector3& arm);
        btVector3 velocityAt(const btVector3& arm) const { return linear + angular.cross(arm); }
        float inverseMassAlong(const btVector3& dir, const btVector3& arm) const;
    };

    // One direction at a contact, with what a unit impulse along it does to the body (angular
    // part precomputed): the sweeps push and read the body through these alone.
    struct Row {
        btVector3 dir, armDir, turn;  // armDir: arm × dir; turn: inverse inertia · armDir
        float linear = 0.0f, inverseMass = 0.0f, ground = 0.0f;  // ground: its speed along dir
        static Row along(const Motion& m, const btVector3& dir, const btVector3& arm, const btVector3& groundVelocity);
        float speed(const Motion& m) const { return m.linear.dot(dir) + m.angular.dot(armDir) - ground; }
        void push(Motion& m, float impulse) const {
            m.linear += dir * (impulse * linear);
            m.angular += turn * impulse;
        }
    };

    struct Contact {
        WheelCollider* wheel = nullptr;
        PhysicsWheelState* record = nullptr;
        bool grounded = false;
        btVector3 mount, rayEnd;  // the suspension ray
        btVector3 point, normal, forward, side, arm;  // arm: point - centre of mass
        btVector3 groundVelocity;
        btRigidBody* groundBody = nullptr;  // dynamic ground: takes the reaction
        Collider* groundCollider = nullptr;
        float extension = 0.0f;
        float load = 0.0f;
        float penetration = 0.0f;  // wheel centre above the mount: the bump stop holds it
        // Spin: inertia, spin after the motor, damping factor, brake per step (as spin).
        float inertia = 1.0f, spinStart = 0.0f, damping = 1.0f, brake = 0.0f;
        float forwardMass = 0.0f, sideMass = 0.0f, upMass = 0.0f;  // inverse effective masses
        float forwardRef = holdSpeed, sideRef = holdSpeed;         // slip denominators
        bool holdForward = false, holdSide = false;
        float sideTarget = 0.0f;  // sideways contact speed that brings it back to its anchor
        float forwardImpulse = 0.0f, sideImpulse = 0.0f, stopImpulse = 0.0f;
        Row forwardRow, sideRow, upRow;
    };

    static void placeRay(Contact& c, const btVector3& up);
    void castWheel(Contact& c, PhysicsBodyState& body, const btVector3& up, const btVector3& forward,
                   const btVector3& centerOfMass);
    void prepare(Contact& c, const Motion& start, const btVector3& up, const btVector3& com, float dt) const;
    void solveTyres(Motion& m, const btVector3& up, float dt);
    float solveForward(const Contact& c, float forwardSpeed, float dt) const;
    float solveSideways(const Contact& c, float sideSpeed, float dt) const;
    static float spinAfter(const Contact& c, float forwardImpulse);
    void anchor(Contact& c) const;
    void finish(Contact& c, float dt, float forwardSpeed, float sideSpeed);

    std::vector<Contact> contacts_;
    std::vector<btBroadphaseProxy*> nearby_;  // what the broadphase found around the wheels' rays
};
}  // namespace tarla
