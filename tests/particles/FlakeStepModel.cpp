/*
 * Moves particles by one time step on the CPU: a dead one is born again from the emitter, a living
 * one is carried through forces, moving colliders and the ground. For a living flake, near picks
 * the colliders it could meet, distance finds the closest of them at a moment within the step, and
 * respond turns the velocity at a contact. The state lives in position.w between steps: 0 in the
 * air, 1 on the ground, 2 against a collider, 3 landed in this very step. No flake reads another,
 * and the random numbers come from seed, index and time, so equal inputs give equal results.
 */
#include "FlakeStepModel.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tarla::testing {
namespace {
constexpr float pi = 3.14159265f;
// A march that uses these up stops the flake where it got to, short of the surface.
constexpr int maxSweepSteps = 24;
// The gap left between flake and surface after a contact, and the distance that counts as a hit.
constexpr float skin = 0.002f;
constexpr int maskedColliders = 64;

// Every operation here can be undone, so different inputs give different outputs. Zero maps to
// zero, which is why Stream adds a constant before hashing.
uint32_t hashU(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// The flake's own stream of random numbers for one birth.
struct Stream {
    uint32_t state;
    float next() {
        state = hashU(state + 0x9e3779b9u);
        // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to
        // 1.
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
    vec3 unitVector() {
        // A uniform height and a uniform angle spread the points evenly over the sphere.
        const float z = next() * 2.0f - 1.0f, a = next() * 2.0f * pi;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return vec3(s * std::cos(a), s * std::sin(a), z);
    }
    vec2 diskPoint(bool inside) {
        const float a = next() * 2.0f * pi;
        // The square root evens out the area: a draw of 0.25 gives radius 0.5, and a quarter of
        // the disk lies within it. On the rim no second number is drawn.
        const float r = inside ? std::sqrt(next()) : 1.0f;
        return r * vec2(std::cos(a), std::sin(a));
    }
};

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Only x, y and z of the quaternion are stored. The fourth part is rebuilt as zero or more, so the
// stored three must come from the sign of the quaternion that has it so.
vec3 capsuleAxis(const CapsuleColliderGPU& c) {
    const vec3 v(c.rotation_height);
    const float w = std::sqrt(std::max(0.0f, 1.0f - glm::dot(v, v)));
    return quat(w, v.x, v.y, v.z) * vec3(0, 1, 0);
}
// glm indexes by column first, so a row has to be gathered across the columns.
vec3 boxRow(const mat4& w, int i) { return vec3(w[0][i], w[1][i], w[2][i]); }

class Step {
public:
    explicit Step(const FlakeStepInputs& in) : in_(in) {}

    // A newborn flake stays at its birth place until the next step. With no time passing the
    // living are left alone, which also keeps advance from dividing by a zero step.
    void flake(Particle& p, uint32_t index) const {
        if (p.speedLife.w <= 0.0f) {
            // The index sets apart flakes born at the same moment, and the time sets apart the
            // births of one flake.
            Stream rng{hashU(std::bit_cast<uint32_t>(p.seed.x) ^ hashU(index * 747796405u + std::bit_cast<uint32_t>(in_.time)))};
            spawn(p, rng);
        } else if (in_.deltaTime > 0.0f) {
            advance(p);
        }
    }

private:
    const FlakeStepInputs& in_;

    // ---- birth
    float fallTime(float y, float vy, float drag) const {
        // Estimates the seconds until a flake launched at height y with upward speed vy comes down
        // to the ground level; at or below it the answer is 0.
        const float h = y - in_.groundLevel;
        if (h <= 0.0f) return 0.0f;
        const float g = std::max(in_.gravity, 1e-3f);
        // With next to no drag this is plain free fall: from 5 up at rest with gravity 10,
        // sqrt(100) / 10 = 1 second. It also keeps small drags out of the divisions below.
        if (drag < 0.05f) return (vy + std::sqrt(vy * vy + 2.0f * g * h)) / g;
        // Falling against drag: y(t) = y0 + (vy + vt)(1 - e^-dt)/d - vt t, solved for the ground.
        const float vt = g / drag;
        // The first guess drops the exponential, which is small for long falls. Two Newton steps
        // then correct it.
        float t = (h + (vy + vt) / drag) / vt;
        for (int i = 0; i < 2; ++i) {
            const float e = std::exp(-drag * t);
            const float f = vt * t - (vy + vt) * (1.0f - e) / drag - h;
            t -= f / std::max(vt - (vy + vt) * e, 1e-3f);
        }
        return std::max(t, 0.0f);
    }
    // Shifts the birth place ahead of a moving emitter, so that the flake comes down where the
    // emitter will be by then. The speed it inherits covers part of the way: at 10 along x,
    // inherit 0.5, no drag and 2 seconds, the lead is 10 * (2 - 0.5 * 2) = 10 and the flake drifts
    // the other 10.
    vec3 lead(float y, float vy, float drag, float inherit, float life) const {
        const vec3 follow = vec3(in_.emitterSpeed.x, 0.0f, in_.emitterSpeed.z) * in_.emitterLead;
        if (glm::dot(follow, follow) < 1e-8f) return vec3(0.0f);
        // A flake that dies in the air needs leading only for as long as it lives.
        const float t = std::min(fallTime(y, vy, drag), life);
        const float drift = drag < 1e-4f ? t : (1.0f - std::exp(-drag * t)) / drag;
        return follow * (t - inherit * drift);
    }
    void spawn(Particle& p, Stream& rng) const {
        const vec3 f = glm::length(in_.emitterDir) > 1e-6f ? glm::normalize(in_.emitterDir) : vec3(0, 0, 1);
        // Near the vertical the cross product with the up axis shrinks towards zero, so a fixed
        // side is taken instead.
        const vec3 side = std::fabs(f.y) < 0.99f ? glm::normalize(glm::cross(vec3(0, 1, 0), f)) : vec3(1, 0, 0);
        const vec3 up = glm::cross(f, side);
        // The chance of a birth inside the shape rather than on its surface: 1 is always inside, 0
        // never.
        const bool inside = rng.next() < in_.fillShape;
        vec3 pos, dir;
        switch (in_.shape) {
            case EmitterShape::Spot: {
                const vec2 start = rng.diskPoint(inside) * in_.emitterSize.y * 0.5f;
                pos = in_.emitterPos + side * start.x + up * start.y;
                // For a spot, x and z of the size are half angles in degrees and y is the width of
                // the starting disk. The clamp keeps the tangent away from 90 degrees, where it
                // blows up.
                const vec2 angles = glm::clamp(vec2(in_.emitterSize.x, in_.emitterSize.z), 0.0f, 89.0f);
                const vec2 spread = rng.diskPoint(true) * vec2(std::tan(glm::radians(angles.x)), std::tan(glm::radians(angles.y)));
                dir = glm::normalize(f + side * spread.x + up * spread.y);
                break;
            }
            case EmitterShape::Sphere: {
                const vec3 n = rng.unitVector();
                // The cube root evens out the volume, as the square root does for a disk.
                const float k = inside ? std::pow(rng.next(), 1.0f / 3.0f) : 1.0f;
                pos = in_.emitterPos + n * k * in_.emitterSize * 0.5f;
                dir = f;
                break;
            }
            case EmitterShape::Box: {
                // Drawn in separate declarators to fix their order; as arguments of one call they
                // could be evaluated in any order.
                const float qx = rng.next(), qy = rng.next(), qz = rng.next();
                vec3 q = vec3(qx, qy, qz) - 0.5f;
                if (!inside) {
                    // The factor just under 3 yields 0, 1 or 2 and never an index past the vector.
                    const int face = static_cast<int>(rng.next() * 2.999f);
                    q[face] = rng.next() < 0.5f ? -0.5f : 0.5f;
                }
                pos = in_.emitterPos + q * in_.emitterSize;
                dir = f;
                break;
            }
        }
        const vec3 mixed = glm::mix(dir, rng.unitVector(), std::clamp(in_.randomizeInitDir, 0.0f, 1.0f));
        // The two directions can cancel out in the mix; then the shape's own direction stands.
        if (glm::length(mixed) > 1e-4f) dir = glm::normalize(mixed);
        const float speed = lerp(in_.minInitSpeed, in_.maxInitSpeed, rng.next());
        const float inherit = lerp(in_.minInheritSpeedMultiplier, in_.maxInheritSpeedMultiplier, rng.next());
        // The floor keeps the life above zero, since a flake born with none would be born again at
        // the next step.
        const float span = std::max(lerp(in_.minLifeTime, in_.maxLifeTime, rng.next()), 1e-3f);
        float life = span;
        // A span of zero or less marks a flake that has never lived. Its first life is cut short
        // so that flakes started together do not all die together. The span stays whole: of 10
        // seconds with a draw of 0.3, 3 are left and the flake starts at age 7.
        if (p.color.x <= 0.0f) life *= std::max(rng.next(), 0.05f);
        const vec3 launch = dir * speed + in_.emitterSpeed * inherit;
        // The drag must be picked by the same seed as in advance, or the lead would be worked out
        // for another fall.
        pos += lead(pos.y, launch.y, lerp(in_.minDrag, in_.maxDrag, p.seed.y), inherit, life);
        p.position = vec4(pos, 0.0f);
        p.speedLife = vec4(launch, life);
        const float tint = rng.next();
        // The parts are the whole span, two random numbers, and the age at landing, with -1 for
        // not landed yet.
        p.color = vec4(span, tint, rng.next(), -1.0f);
    }

    // ---- effectors: each pushes hardest at its centre (a whirl at its axis) and not at all
    // from its reach on, by one minus the squared share of the reach.
    vec3 push(vec3 p) const {
        vec3 a(0.0f);
        for (const EffectorGPU& e : in_.effectors) {
            const vec3 d = p - vec3(e.position_rad);
            const float reach = e.position_rad.w, reach2 = reach * reach;
            const vec3 dir(e.direction_force);
            const float force = e.direction_force.w;
            const auto kind = static_cast<ParticleEffectorType>(e.effectorType);
            float fade = 0.0f;
            vec3 f(0.0f);
            if (kind == ParticleEffectorType::Tornado) {
                // Spin round its forward axis, a pull towards the axis and a lift along it.
                const vec3 axis = glm::dot(dir, dir) > 1e-12f ? glm::normalize(dir) : vec3(0, 1, 0);
                const float along = glm::dot(d, axis);
                const vec3 radial = d - axis * along;
                const float r2 = glm::dot(radial, radial);
                // The whirl fills a cylinder reaching twice its radius each way along the axis. On
                // the axis itself there is no outward direction to spin by, so the flake is
                // skipped.
                if (reach <= 0.0f || r2 >= reach2 || std::fabs(along) > 2.0f * reach || r2 < 1e-8f) continue;
                const vec3 out = radial / std::sqrt(r2);
                f = glm::cross(axis, out) * force + axis * (force * 0.5f) - out * e.attraction;
                fade = 1.0f - r2 / reach2;
            } else {
                const float r2 = glm::dot(d, d);
                if (reach <= 0.0f || r2 >= reach2) continue;
                // At the very centre up stands in for the missing outward direction.
                const vec3 out = r2 > 1e-8f ? d / std::sqrt(r2) : vec3(0, 1, 0);
                if (kind == ParticleEffectorType::Spherical) f = out * (force - e.attraction);
                else f = dir * force - out * e.attraction;
                // At half the reach three quarters of the push is left: 1 - 0.25.
                fade = 1.0f - r2 / reach2;
            }
            a += f * fade;
        }
        return a;
    }

    // ---- colliders, each at share s of the step between where it was and where it is
    const SphereColliderGPU& sphereBefore(size_t j) const {
        // Earlier and present colliders are paired by index. When the counts differ no pairing
        // holds, so the present one serves for both ends and counts as standing still.
        return in_.spheresBefore.size() == in_.spheres.size() ? in_.spheresBefore[j] : in_.spheres[j];
    }
    const BoxColliderGPU& boxBefore(size_t k) const {
        return in_.boxesBefore.size() == in_.boxes.size() ? in_.boxesBefore[k] : in_.boxes[k];
    }
    const CapsuleColliderGPU& capsuleBefore(size_t k) const {
        return in_.capsulesBefore.size() == in_.capsules.size() ? in_.capsulesBefore[k] : in_.capsules[k];
    }
    // Colliders past the limit are ignored. near and distance both count through these, so their
    // indices agree.
    size_t sphereCount() const { return std::min<size_t>(in_.spheres.size(), maxSphereColliders); }
    size_t boxCount() const { return std::min<size_t>(in_.boxes.size(), maxBoxColliders); }
    size_t capsuleCount() const { return std::min<size_t>(in_.capsules.size(), maxCapsuleColliders); }

    // Measured from the flake's own surface, so it is negative when the two overlap.
    float sphereDistance(vec3 p, vec4 s, vec3& n) const {
        const vec3 d = p - vec3(s);
        const float l = glm::length(d);
        n = l > 1e-6f ? d / l : vec3(0, 1, 0);
        return l - std::fabs(s.w) - in_.radius;
    }
    // The box is the unit cube of its object space.
    float boxDistance(vec3 p, const mat4& w, vec3& n, vec3& local) const {
        const vec3 r0 = boxRow(w, 0), r1 = boxRow(w, 1), r2 = boxRow(w, 2);
        // Each row of the world-to-object matrix is as long as one over the box's size on that
        // axis. A box 2 wide has a row of length 0.5 and a scale of 2, so its face at local 0.5
        // lies at 1 in world units.
        const vec3 scale = 1.0f / glm::max(vec3(glm::length(r0), glm::length(r1), glm::length(r2)), vec3(1e-12f));
        local = vec3(w * vec4(p, 1.0f));
        const vec3 q = local * scale;
        const vec3 d = glm::abs(q) - 0.5f * scale;
        vec3 g;
        float dist;
        if (std::max(d.x, std::max(d.y, d.z)) > 0.0f) {
            // Outside, only the axes on which the point is past a face count, which rounds the
            // distance off at edges and corners.
            const vec3 o = glm::max(d, vec3(0.0f));
            dist = glm::length(o);
            g = o / std::max(dist, 1e-6f) * glm::sign(q);
        } else {
            // Inside, the nearest face gives the shortest way out, and the distance is negative.
            dist = std::max(d.x, std::max(d.y, d.z));
            g = d.x >= d.y && d.x >= d.z ? vec3(glm::sign(q.x), 0, 0)
                : d.y >= d.z             ? vec3(0, glm::sign(q.y), 0)
                                         : vec3(0, 0, glm::sign(q.z));
        }
        // Scaled rows are the box's unit axes in the world, so this turns the normal from box
        // space to world space.
        n = glm::normalize(r0 * (scale.x * g.x) + r1 * (scale.y * g.y) + r2 * (scale.z * g.z));
        return dist - in_.radius;
    }
    float capsuleDistance(vec3 p, vec3 centre, vec3 axis, float r, float height, vec3& n, float& along) const {
        // The height includes the round caps: height 2 with radius 0.5 leaves 0.5 of axis each
        // way. A capsule shorter than its caps acts as a sphere.
        const float halfLength = std::max(height * 0.5f - r, 0.0f);
        along = std::clamp(glm::dot(p - centre, axis), -halfLength, halfLength);
        const vec3 d = p - (centre + axis * along);
        const float l = glm::length(d);
        // On the axis any perpendicular will do. The small addition keeps the sum from vanishing
        // when the axis lies along z.
        n = l > 1e-6f ? d / l : glm::normalize(glm::cross(axis, vec3(0, 0, 1)) + vec3(1e-4f));
        return l - r - in_.radius;
    }

    // Which colliders a flake within r of c can meet over the step (a sphere round each
    // collider's start and end), and the most any of those moves.
    std::vector<bool> near(vec3 c, float r, float& sweep) const {
        std::vector<bool> out;
        sweep = 0.0f;
        auto mark = [&](vec3 centre, float reach, float moves) {
            const vec3 d = c - centre;
            const bool is = glm::dot(d, d) < (reach + r) * (reach + r);
            out.push_back(is);
            if (is) sweep = std::max(sweep, moves);
        };
        for (size_t k = 0; k < sphereCount(); ++k) {
            const vec4 a = sphereBefore(k).position_rad, b = in_.spheres[k].position_rad;
            const float moved = glm::length(vec3(b) - vec3(a));
            // The sphere sits midway between start and end: radius 0.5 moved by 1 gives a reach of
            // 1, which just covers both. A change of radius also counts as movement of the
            // surface.
            mark(0.5f * (vec3(a) + vec3(b)), std::max(std::fabs(a.w), std::fabs(b.w)) + 0.5f * moved,
                 moved + std::fabs(std::fabs(b.w) - std::fabs(a.w)));
        }
        auto boxReach = [](const mat4& w) {
            const vec3 r0 = boxRow(w, 0), r1 = boxRow(w, 1), r2 = boxRow(w, 2);
            const vec3 s2 = 1.0f / glm::max(vec3(glm::dot(r0, r0), glm::dot(r1, r1), glm::dot(r2, r2)), vec3(1e-24f));
            // Half the box's diagonal: sizes 2, 2 and 1 give 0.5 * sqrt(9) = 1.5.
            return 0.5f * std::sqrt(s2.x + s2.y + s2.z);
        };
        for (size_t k = 0; k < boxCount(); ++k) {
            const BoxColliderGPU &a = boxBefore(k), &b = in_.boxes[k];
            const mat4 o = b.objectToWorld - a.objectToWorld;
            const float moved = glm::length(vec3(b.position) - vec3(a.position));
            // A point of the box has local coordinates of at most 0.5, so half the change of each
            // axis plus the change of origin bounds how far it goes, turning included.
            mark(0.5f * (vec3(a.position) + vec3(b.position)),
                 std::max(boxReach(a.worldToObject), boxReach(b.worldToObject)) + 0.5f * moved,
                 glm::length(vec3(o[3])) + 0.5f * (glm::length(vec3(o[0])) + glm::length(vec3(o[1])) + glm::length(vec3(o[2]))));
        }
        auto capsuleReach = [](const CapsuleColliderGPU& c) {
            return std::max(std::fabs(c.rotation_height.w) * 0.5f, std::fabs(c.position_rad.w));
        };
        for (size_t k = 0; k < capsuleCount(); ++k) {
            const CapsuleColliderGPU &a = capsuleBefore(k), &b = in_.capsules[k];
            const float moved = glm::length(vec3(b.position_rad) - vec3(a.position_rad));
            const float halfLength = std::max(std::fabs(a.rotation_height.w), std::fabs(b.rotation_height.w)) * 0.5f;
            mark(0.5f * (vec3(a.position_rad) + vec3(b.position_rad)), std::max(capsuleReach(a), capsuleReach(b)) + 0.5f * moved,
                 moved + halfLength * glm::length(capsuleAxis(b) - capsuleAxis(a)) +
                     std::fabs(std::fabs(b.position_rad.w) - std::fabs(a.position_rad.w)) +
                     0.5f * std::fabs(std::fabs(b.rotation_height.w) - std::fabs(a.rotation_height.w)));
        }
        if (out.size() > static_cast<size_t>(maskedColliders)) {
            for (size_t j = maskedColliders; j < out.size(); ++j) out[j] = true;
            sweep = 1e30f;
        }
        return out;
    }

    // The nearest near collider at share s of the step: distance, outward normal, and how far its
    // surface by p goes over the whole step.
    float distance(vec3 p, float s, const std::vector<bool>& isNear, vec3& normal, vec3& shift) const {
        float best = 1e30f;
        normal = vec3(0, 1, 0);
        shift = vec3(0.0f);
        vec3 n;
        // Runs on over skipped colliders too, in the order in which near pushed its marks:
        // spheres, boxes, capsules. Changing the order in one place only would test the wrong
        // colliders.
        size_t j = 0;
        for (size_t k = 0; k < sphereCount(); ++k, ++j) {
            if (!isNear[j]) continue;
            const vec4 a = sphereBefore(k).position_rad, b = in_.spheres[k].position_rad;
            const float d = sphereDistance(p, glm::mix(a, b, s), n);
            if (d < best) best = d, normal = n, shift = vec3(b) - vec3(a);
        }
        for (size_t k = 0; k < boxCount(); ++k, ++j) {
            if (!isNear[j]) continue;
            const BoxColliderGPU &a = boxBefore(k), &b = in_.boxes[k];
            mat4 w;
            // Blending the matrices is exact for a box that only moves, and an approximation for
            // one that turns.
            for (int c = 0; c < 4; ++c) w[c] = glm::mix(a.worldToObject[c], b.worldToObject[c], s);
            vec3 local;
            const float d = boxDistance(p, w, n, local);
            // The same local point at the end of the step minus at its start, so a turning box
            // carries flakes by its spin as well.
            if (d < best) best = d, normal = n, shift = vec3((b.objectToWorld - a.objectToWorld) * vec4(local, 1.0f));
        }
        for (size_t k = 0; k < capsuleCount(); ++k, ++j) {
            if (!isNear[j]) continue;
            const CapsuleColliderGPU &a = capsuleBefore(k), &b = in_.capsules[k];
            const vec3 axisA = capsuleAxis(a), axisB = capsuleAxis(b);
            vec3 axis = glm::mix(axisA, axisB, s);
            // Opposite axes cancel halfway, so the end axis is used there.
            axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : axisB;
            float along;
            const float d = capsuleDistance(p, glm::mix(vec3(a.position_rad), vec3(b.position_rad), s), axis,
                                            std::fabs(lerp(a.position_rad.w, b.position_rad.w, s)),
                                            std::fabs(lerp(a.rotation_height.w, b.rotation_height.w, s)), n, along);
            if (d < best) best = d, normal = n, shift = vec3(b.position_rad) - vec3(a.position_rad) + (axisB - axisA) * along;
        }
        return best;
    }

    // With a zone set, a flake that cannot reach it skips the collider search altogether, so
    // colliders are felt only from within reach of the zone.
    bool reachesZone(vec3 x, float reach) const {
        if (!in_.hasZone) return true;
        return glm::all(glm::greaterThan(x + reach, in_.zoneMin)) && glm::all(glm::lessThan(x - reach, in_.zoneMax));
    }

    // Off a surface with outward normal n: bounce when hitting it hard, else slide along it.
    vec3 respond(vec3 v, vec3 n, float bounciness, float surfaceDrag, float dt) const {
        const float vn = glm::dot(v, n);
        if (vn >= 0.0f) return v;
        // Going in at 2 with bounciness 0.5, the flake comes out at -2 + 1.5 * 2 = 1.
        if (-vn > in_.bounceSlideThreshold) return v - (1.0f + bounciness) * vn * n;
        // Drag 0.5 over 0.02 seconds keeps 0.9 of the sliding speed. The floor at zero keeps a
        // long step from reversing it.
        return (v - vn * n) * std::max(0.0f, 1.0f - std::clamp(surfaceDrag, 0.0f, 0.99f) * dt * 10.0f);
    }

    bool leftBehind(vec3 x) const {
        const vec2 follow = vec2(in_.emitterSpeed.x, in_.emitterSpeed.z) * in_.emitterLead;
        const float speed2 = glm::dot(follow, follow);
        if (speed2 < 0.25f) return false;
        const vec2 along = follow / std::sqrt(speed2);
        // Half the emitter's extent along its travel: size 10 by 4 moving along x gives 5, so a
        // flake over 5 behind the centre is left behind.
        const float back = 0.5f * (std::fabs(along.x) * in_.emitterSize.x + std::fabs(along.y) * in_.emitterSize.z);
        return glm::dot(vec2(x.x, x.z) - vec2(in_.emitterPos.x, in_.emitterPos.z), along) < -back;
    }

    // ---- a living flake
    void advance(Particle& p) const {
        const float dt = in_.deltaTime;
        // The seed is never written here, so a flake keeps its own drag, bounce and spread from
        // step to step.
        const float drag = lerp(in_.minDrag, in_.maxDrag, p.seed.y);
        const float floorDrag = lerp(in_.minFloorDrag, in_.maxFloorDrag, p.seed.z);
        const float bounciness = lerp(in_.minBounciness, in_.maxBounciness, p.seed.w);
        const float floorSpread = lerp(in_.minFloorSpread, in_.maxFloorSpread, p.seed.x);
        vec3 x(p.position), v(p.speedLife);
        // Landed in the last step means lying on the ground from now on.
        float state = p.position.w == 3.0f ? 1.0f : p.position.w;

        v += (vec3(0.0f, -in_.gravity, 0.0f) + push(x)) * dt;
        // Dividing, rather than subtracting a share, slows the flake without ever turning it
        // round, however long the step.
        v /= 1.0f + drag * dt;
        if (state == 1.0f) {
            // The ground bears the weight, but an effector strong enough can still lift the flake.
            v.y = std::max(v.y, 0.0f);
            const float keep = std::max(0.0f, 1.0f - std::clamp(floorDrag, 0.0f, 0.99f) * dt * 10.0f);
            v.x *= keep;
            v.z *= keep;
        }

        // The longest way the flake can go this step, plus its size and a margin; the colliders'
        // own movement is covered in near.
        const float reach = glm::length(v * dt) + in_.radius + 0.05f;
        float sweep = 0.0f;
        std::vector<bool> isNear;
        if (reachesZone(x, reach)) isNear = near(x, reach, sweep);
        const bool anyNear = std::find(isNear.begin(), isNear.end(), true) != isNear.end();

        vec3 n(0.0f), shift(0.0f);
        float d = 0.0f, s = 0.0f;
        if (!anyNear) {
            if (state == 2.0f) state = 0.0f;
            x += v * dt;
            s = 1.0f;
        } else {
            // First out of any collider the flake was left in, by the shortest way.
            d = distance(x, 0.0f, isNear, n, shift);
            if (d < 0.0f) {
                // Overlapping by 0.01 moves the flake out by 0.012, leaving the skin between them.
                x += n * (skin - d);
                // The contact is worked out relative to the moving surface: its velocity is taken
                // off, the flake bounces or slides, and it is added back. Without this a collider
                // coming from behind would not push the flake along.
                const vec3 carried = shift / dt;
                v = respond(v - carried, n, bounciness, floorDrag, dt) + carried;
                state = 2.0f;
            } else if (state == 2.0f && d > 2.0f * skin + 0.01f) {
                state = 0.0f;
            }
            // Then up to two sweeps through the rest of the step, the collider moving too.
            for (int leg = 1; leg < 3; ++leg) {
                const float rest = 1.0f - s;
                const vec3 motion = v * (dt * rest);
                // The most by which flake and surface can approach in the time left, so a share of
                // d / closing cannot pass through. At a gap of 0.1 and a closing of 0.4 the march
                // moves on by a quarter.
                const float closing = glm::length(motion) + sweep * rest;
                if (closing < 1e-6f) {
                    s = 1.0f;
                    break;
                }
                float u = 0.0f;
                bool hit = false;
                for (int i = 0; i < maxSweepSteps && u < 1.0f; ++i) {
                    d = distance(x + motion * u, s + rest * u, isNear, n, shift);
                    if (d <= skin) {
                        hit = true;
                        break;
                    }
                    u = std::min(u + d / closing, 1.0f);
                }
                if (!hit) {
                    x += motion * u;
                    s += rest * u;
                    break;
                }
                // The extra skin gives the next sweep a gap to start from.
                x += motion * u + n * skin;
                s += rest * u;
                const vec3 carried = shift / dt;
                v = respond(v - carried, n, bounciness, floorDrag, dt * rest) + carried;
                state = 2.0f;
            }
            // Whatever time is left, the flake rides along with the collider it is against.
            if (s < 1.0f) x += shift * (1.0f - s);
        }

        const float ground = in_.groundLevel + in_.groundThreshold;
        if (x.y <= ground && v.y <= 0.0f) {
            if (state != 1.0f) {
                // A hard landing bounces and stays in the air state; a soft one loses its fall and
                // spreads along the ground once.
                if (-v.y > in_.bounceSlideThreshold) {
                    v.y = -v.y * bounciness;
                } else {
                    v.x *= floorSpread;
                    v.z *= floorSpread;
                    v.y = 0.0f;
                    state = 3.0f;
                    // The age at the first landing, kept even if the flake is lifted and lands
                    // again: a span of 10 with 7 left gives 3.
                    if (p.color.w < 0.0f) p.color.w = p.color.x - p.speedLife.w;
                }
            }
            x.y = std::max(x.y, in_.groundLevel);
        } else if (state == 1.0f && x.y > ground) {
            state = 0.0f;
        }
        p.position = vec4(x, state);
        // A flake left behind ends its life at once, so the next step gives it a new birth at the
        // emitter.
        p.speedLife = vec4(v, leftBehind(x) ? 0.0f : p.speedLife.w - dt);
    }
};
}  // namespace

// Steps the flakes in place. A flake must keep its index from call to call for its random numbers
// to repeat.
void stepFlakes(const FlakeStepInputs& in, std::vector<Particle>& flakes) {
    const Step step(in);
    for (size_t i = 0; i < flakes.size(); ++i) step.flake(flakes[i], static_cast<uint32_t>(i));
}
}  // namespace tarla::testing
