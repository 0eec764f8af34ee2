// Snow flakes, one thread per flake. Kernel 0 (Spot), 1 (Sphere) and 2 (Box) differ only in
// where a dead flake is born. Every frame a living flake falls under gravity, is slowed by the
// air, pushed by the effectors, swept against the colliders so that no frame carries it through
// one, and comes to rest on the ground, where it spreads, slows and lies until its life ends.
#include "compute/include/snow_records.glsl"
layout(local_size_x = 32) in;

uniform float deltaTime;
uniform float time;
uniform vec4 emitterPos;
uniform vec4 emitterSpeed;
uniform vec4 emitterDir;
uniform float gravity;
uniform float groundLevel;
uniform float groundThreshold;
uniform float minDrag, maxDrag;
uniform float minFloorDrag, maxFloorDrag;
uniform float minBounciness, maxBounciness;
uniform float radius;
uniform float minLifeTime, maxLifeTime;
uniform float minInitSpeed, maxInitSpeed;
uniform float randomizeInitDir;
uniform float bounceSlideThreshold;
uniform float minInheritSpeedMultiplier, maxInheritSpeedMultiplier;
uniform float minFloorSpread, maxFloorSpread;
uniform float fillShape;
uniform vec4 emitterSize;
uniform float emitterLead;

const float PI = 3.14159265;
const int maxSweepSteps = 24;
const float skin = 0.002;  // how far off a surface a flake is left after a hit

// ---- randomness: a fresh stream per flake and birth, from its seed and the time
uint hashU(uint x) {
    x ^= x >> 16; x *= 0x7feb352du; x ^= x >> 15; x *= 0x846ca68bu; x ^= x >> 16;
    return x;
}
uint rngState;
float rand01() {
    rngState = hashU(rngState + 0x9e3779b9u);
    return float(rngState >> 8) * (1.0 / 16777216.0);
}
vec3 unitVector() {
    float z = rand01() * 2.0 - 1.0, a = rand01() * 2.0 * PI;
    float s = sqrt(max(0.0, 1.0 - z * z));
    return vec3(s * cos(a), s * sin(a), z);
}
vec2 diskPoint(bool inside) {
    float a = rand01() * 2.0 * PI;
    float r = inside ? sqrt(rand01()) : 1.0;
    return r * vec2(cos(a), sin(a));
}

// ---- colliders as distance: negative inside, `radius` (the flake's) already taken off.
// Every collider moves over the step from where the last refresh found it (the "before"
// records) to where this one did; `s` is the share of the step gone, and `shift` is how far
// the collider's surface next to the point goes over the whole step.
float sphereDistance(vec3 p, vec4 s, out vec3 n) {
    vec3 d = p - s.xyz;
    float l = length(d);
    n = l > 1e-6 ? d / l : vec3(0.0, 1.0, 0.0);
    return l - abs(s.w) - radius;
}

// The unit cube of the box's object space, measured in world units. Everything comes from the
// world-to-object matrix: its first three rows are the box's axes divided by its scale, so
// their lengths are one over the scale (one matrix read rather than two). `local` is the point
// in the box's object space.
vec3 boxRow(mat4 w, int i) { return vec3(w[0][i], w[1][i], w[2][i]); }
float boxDistance(vec3 p, mat4 w, out vec3 n, out vec3 local) {
    vec3 r0 = boxRow(w, 0), r1 = boxRow(w, 1), r2 = boxRow(w, 2);
    vec3 inverseScale = max(vec3(length(r0), length(r1), length(r2)), 1e-12);
    vec3 scale = 1.0 / inverseScale;
    local = (w * vec4(p, 1.0)).xyz;
    vec3 q = local * scale;
    vec3 d = abs(q) - 0.5 * scale;
    vec3 g;
    float dist;
    if (max(d.x, max(d.y, d.z)) > 0.0) {
        vec3 o = max(d, 0.0);
        dist = length(o);
        g = o / max(dist, 1e-6) * sign(q);
    } else {
        dist = max(d.x, max(d.y, d.z));
        g = d.x >= d.y && d.x >= d.z ? vec3(sign(q.x), 0, 0) : d.y >= d.z ? vec3(0, sign(q.y), 0) : vec3(0, 0, sign(q.z));
    }
    n = normalize(r0 * (scale.x * g.x) + r1 * (scale.y * g.y) + r2 * (scale.z * g.z));
    return dist - radius;
}

// Along its axis through `centre`; `along` is the point's place on the axis from the centre.
float capsuleDistance(vec3 p, vec3 centre, vec3 axis, float r, float height, out vec3 n, out float along) {
    float halfLength = max(height * 0.5 - r, 0.0);
    along = clamp(dot(p - centre, axis), -halfLength, halfLength);
    vec3 d = p - (centre + axis * along);
    float l = length(d);
    n = l > 1e-6 ? d / l : normalize(cross(axis, vec3(0.0, 0.0, 1.0)) + vec3(1e-4));
    return l - r - radius;
}

// A kind whose "before" records are missing (bound by something other than the particle
// system) is taken as still.
// Which kinds have a collider that moves over this step, from the particle system (bit 2
// boxes, 4 capsules; 1 spheres, which cost little either way): still ones skip the sweep's sums.
uniform int collidersMove;
bool boxesMove, capsulesMove;

vec4 sphereBefore(int j) { return sphereColliderPreviousBufferCount == sphereColliderBufferCount ? spheresBefore[j] : spheres[j]; }
BoxRecord boxBefore(int k) { return boxColliderPreviousBufferCount == boxColliderBufferCount ? boxesBefore[k] : boxes[k]; }
CapsuleRecord capsuleBefore(int k) {
    return capsuleColliderPreviousBufferCount == capsuleColliderBufferCount ? capsulesBefore[k] : capsules[k];
}

// Broad phase: a flake looks only at colliders whose bounding sphere, over the whole step,
// meets the sphere of what it can reach this frame; most flakes, far from everything, look at
// none. (Each thread works its bounds out itself: a group barrier to share them costs more on
// a software rasterizer than the few colliders of a scene.) Each bound comes with the most
// any point of the collider moves over the step, which caps how fast a gap to it can close.
const int maskedColliders = 64;
int sphereN, boxN, capsuleN, colliderN;

vec4 sphereBound(int k, out float sweep) {
    vec4 a = sphereBefore(k), b = spheres[k];
    sweep = length(b.xyz - a.xyz) + abs(abs(b.w) - abs(a.w));
    return vec4(0.5 * (a.xyz + b.xyz), max(abs(a.w), abs(b.w)) + 0.5 * length(b.xyz - a.xyz));
}
float boxReach(mat4 w) {
    vec3 r0 = boxRow(w, 0), r1 = boxRow(w, 1), r2 = boxRow(w, 2);
    vec3 s2 = 1.0 / max(vec3(dot(r0, r0), dot(r1, r1), dot(r2, r2)), 1e-24);  // the squared scales
    return 0.5 * sqrt(s2.x + s2.y + s2.z);
}
vec4 boxBound(int k, out float sweep) {
    BoxRecord b = boxes[k];
    if (!boxesMove) {
        sweep = 0.0;
        return vec4(b.position.xyz, boxReach(b.worldToObject));
    }
    BoxRecord a = boxBefore(k);
    mat4 o = b.objectToWorld - a.objectToWorld;
    vec3 moved = b.position.xyz - a.position.xyz;
    sweep = length(o[3].xyz) + 0.5 * (length(o[0].xyz) + length(o[1].xyz) + length(o[2].xyz));
    float reach = max(boxReach(a.worldToObject), boxReach(b.worldToObject));
    return vec4(0.5 * (a.position.xyz + b.position.xyz), reach + 0.5 * length(moved));
}
float capsuleReach(CapsuleRecord c) { return max(abs(c.rotation_height.w) * 0.5, abs(c.position_rad.w)); }
vec4 capsuleBound(int k, out float sweep) {
    CapsuleRecord b = capsules[k];
    if (!capsulesMove) {
        sweep = 0.0;
        return vec4(b.position_rad.xyz, capsuleReach(b));
    }
    CapsuleRecord a = capsuleBefore(k);
    vec3 moved = b.position_rad.xyz - a.position_rad.xyz;
    float halfLength = max(abs(a.rotation_height.w), abs(b.rotation_height.w)) * 0.5;
    sweep = length(moved) + halfLength * length(capsuleAxis(b) - capsuleAxis(a)) +
            abs(abs(b.position_rad.w) - abs(a.position_rad.w)) + 0.5 * abs(abs(b.rotation_height.w) - abs(a.rotation_height.w));
    return vec4(0.5 * (a.position_rad.xyz + b.position_rad.xyz), max(capsuleReach(a), capsuleReach(b)) + 0.5 * length(moved));
}

// A box round every collider over the step (xyz; w 1 when given), from the particle system: a
// flake that cannot reach it this frame skips the colliders without reading one.
uniform vec4 colliderZoneMin;
uniform vec4 colliderZoneMax;
bool reachesColliderZone(vec3 x, float reach) {
    if (colliderZoneMin.w == 0.0) return true;
    return all(greaterThan(x + reach, colliderZoneMin.xyz)) && all(lessThan(x - reach, colliderZoneMax.xyz));
}

// The colliders near the sphere at c of radius r, as bits (colliders past the first 64
// always count as near), and in `sweep` the most any of them moves over the step.
void markNear(inout uvec2 near, inout float sweep, int j, vec4 b, float moves, vec3 c, float r) {
    vec3 d = c - b.xyz;
    float reach = b.w + r;
    if (dot(d, d) < reach * reach) {
        if (j < 32) near.x |= 1u << uint(j);
        else near.y |= 1u << uint(j - 32);
        sweep = max(sweep, moves);
    }
}
uvec2 nearColliders(vec3 c, float r, out float sweep) {
    boxesMove = (collidersMove & 2) != 0;
    capsulesMove = (collidersMove & 4) != 0;
    sphereN = sphereRecords();
    boxN = boxRecords();
    capsuleN = capsuleRecords();
    colliderN = sphereN + boxN + capsuleN;
    uvec2 near = uvec2(0u);
    sweep = 0.0;
    float moves;
    // A loop for each kind, as in sceneDistance below.
    for (int k = 0; k < min(sphereN, maskedColliders); ++k) {
        vec4 b = sphereBound(k, moves);
        markNear(near, sweep, k, b, moves, c, r);
    }
    int first = sphereN;
    for (int k = 0; k < min(boxN, maskedColliders - first); ++k) {
        vec4 b = boxBound(k, moves);
        markNear(near, sweep, first + k, b, moves, c, r);
    }
    first += boxN;
    for (int k = 0; k < min(capsuleN, maskedColliders - first); ++k) {
        vec4 b = capsuleBound(k, moves);
        markNear(near, sweep, first + k, b, moves, c, r);
    }
    if (colliderN > maskedColliders) {
        near.y |= 0x80000000u;
        sweep = 1e30;  // unknown: the march then creeps, but never over a collider
    }
    return near;
}

bool isNear(uvec2 near, int j) {
    if (j >= maskedColliders) return true;
    return ((j < 32 ? near.x >> uint(j) : near.y >> uint(j - 32)) & 1u) != 0u;
}

// Nearest of the near colliders at share s of the step: its distance, outward normal, number
// (-1 for none) and the point in its own terms (a box's object space; along a capsule's axis
// in x), for colliderShift. One loop for each kind of collider rather than one loop with a
// branch for each kind: a software rasterizer runs every branch written for each group of
// flakes, so one loop would measure each collider as a sphere, a box and a capsule.
float sceneDistance(vec3 p, float s, uvec2 near, out vec3 normal, out int nearest, out vec3 place) {
    float best = 1e30;
    normal = vec3(0.0, 1.0, 0.0);
    nearest = -1;
    place = vec3(0.0);
    vec3 n;
    for (int j = 0; j < sphereN; ++j) {
        if (!isNear(near, j)) continue;
        float d = sphereDistance(p, mix(sphereBefore(j), spheres[j], s), n);
        if (d < best) { best = d; normal = n; nearest = j; }
    }
    for (int k = 0; k < boxN; ++k) {
        if (!isNear(near, sphereN + k)) continue;
        vec3 local;
        mat4 w = boxes[k].worldToObject;
        if (boxesMove) {
            BoxRecord a = boxBefore(k);
            w = mat4(mix(a.worldToObject[0], w[0], s), mix(a.worldToObject[1], w[1], s),
                     mix(a.worldToObject[2], w[2], s), mix(a.worldToObject[3], w[3], s));
        }
        float d = boxDistance(p, w, n, local);
        if (d < best) { best = d; normal = n; nearest = sphereN + k; place = local; }
    }
    for (int k = 0; k < capsuleN; ++k) {
        if (!isNear(near, sphereN + boxN + k)) continue;
        CapsuleRecord b = capsules[k], a = b;
        vec3 axis = capsuleAxis(b);
        if (capsulesMove) {
            a = capsuleBefore(k);
            vec3 turning = mix(capsuleAxis(a), axis, s);
            axis = dot(turning, turning) > 1e-12 ? normalize(turning) : axis;
        }
        float along;
        float d = capsuleDistance(p, mix(a.position_rad.xyz, b.position_rad.xyz, s), axis,
                                  abs(mix(a.position_rad.w, b.position_rad.w, s)),
                                  abs(mix(a.rotation_height.w, b.rotation_height.w, s)), n, along);
        if (d < best) { best = d; normal = n; nearest = sphereN + boxN + k; place = vec3(along, 0.0, 0.0); }
    }
    return best;
}

// How far the surface of collider j next to `place` (from sceneDistance) goes over the step.
// Asked once a sweep, not at every step of the march.
vec3 colliderShift(int j, vec3 place) {
    if (j < 0) return vec3(0.0);
    if (j < sphereN) return spheres[j].xyz - sphereBefore(j).xyz;
    if (j < sphereN + boxN) {
        int k = j - sphereN;
        return boxesMove ? ((boxes[k].objectToWorld - boxBefore(k).objectToWorld) * vec4(place, 1.0)).xyz : vec3(0.0);
    }
    int k = j - sphereN - boxN;
    CapsuleRecord a = capsuleBefore(k), b = capsules[k];
    return capsulesMove ? b.position_rad.xyz - a.position_rad.xyz + (capsuleAxis(b) - capsuleAxis(a)) * place.x : vec3(0.0);
}

// Each effector pushes hardest at its centre (a whirl: at its axis), fading to nothing at
// its reach by the square of the distance. The three kinds share one body: a software
// rasterizer would run the code of every kind for each effector and group of flakes, so a
// whirl's axis is zero for the other kinds (the distance from it is then the distance from the
// centre) and each kind's force is zero for the others.
vec3 effectorPush(vec3 p) {
    vec3 a = vec3(0.0);
    int count = effectorCount();
    for (int i = 0; i < count; ++i) {
        vec4 place = effectorPlace(i);
        vec4 df = effectorDirectionForce(i);
        vec2 rest = effectorRest(i);
        vec3 d = p - place.xyz;
        float reach = place.w, reach2 = reach * reach;
        vec3 dir = df.xyz;
        float force = df.w, attraction = rest.x;
        int kind = floatBitsToInt(rest.y);
        bool whirl = kind == 2;
        // A whirl turns round its forward axis: spin, a pull to the axis and a lift along it.
        vec3 axis = !whirl ? vec3(0.0) : dot(dir, dir) > 1e-12 ? normalize(dir) : vec3(0.0, 1.0, 0.0);
        float along = dot(d, axis);
        vec3 radial = d - axis * along;
        float r2 = dot(radial, radial);
        vec3 out_ = r2 > 1e-8 ? radial * inversesqrt(r2) : vec3(0.0, 1.0, 0.0);
        float outward = kind == 1 ? force : 0.0, ahead = kind != 1 && !whirl ? force : 0.0;
        vec3 push = cross(axis, out_) * force + axis * force * 0.5 + dir * ahead + out_ * (outward - attraction);
        bool reaches = reach > 0.0 && r2 < reach2 && (!whirl || (abs(along) <= 2.0 * reach && r2 >= 1e-8));
        if (reaches) a += push * (1.0 - r2 / reach2);
    }
    return a;
}

// How long a flake born at height y with upward speed vy takes to reach the ground, falling
// under gravity against drag (the step's v /= 1 + drag dt, taken as continuous): its speed
// nears gravity / drag, and y(t) = y0 + (vy + vt)(1 - e^-dt) / d - vt t.
float fallTime(float y, float vy, float drag) {
    float h = y - groundLevel;
    if (h <= 0.0) return 0.0;
    float g = max(gravity, 1e-3);
    if (drag < 0.05) return (vy + sqrt(vy * vy + 2.0 * g * h)) / g;
    float vt = g / drag;
    float t = (h + (vy + vt) / drag) / vt;  // exact once the fall has reached its top speed
    for (int i = 0; i < 2; ++i) {
        float e = exp(-drag * t);
        float f = vt * t - (vy + vt) * (1.0 - e) / drag - h;
        t -= f / max(vt - (vy + vt) * e, 1e-3);
    }
    return max(t, 0.0);
}

// A sky that follows something (the camera over a moving car): with emitterLead 1 a flake is
// born ahead along the emitter's horizontal motion by as far as the emitter goes while the
// flake falls, less the drift its inherited speed gives it, so that it comes down round where
// the emitter is then, as it would round a parked one. A still emitter's flakes do not move.
vec3 followLead(float y, float vy, float drag, float inherit, float life) {
    vec3 follow = vec3(emitterSpeed.x, 0.0, emitterSpeed.z) * emitterLead;
    if (dot(follow, follow) < 1e-8) return vec3(0.0);
    float t = min(fallTime(y, vy, drag), life);
    float drift = drag < 1e-4 ? t : (1.0 - exp(-drag * t)) / drag;
    return follow * (t - inherit * drift);
}

// A sky that follows a moving camera leaves its flakes behind once they are past the back of
// its shape: out of sight, they die and are born again ahead, where the view is. (Still or
// slowly moving skies keep every flake for its whole life.)
bool leftBehind(vec3 x) {
    vec2 follow = emitterSpeed.xz * emitterLead;
    float speed2 = dot(follow, follow);
    if (speed2 < 0.25) return false;
    vec2 along = follow * inversesqrt(speed2);
    float back = 0.5 * (abs(along.x) * emitterSize.x + abs(along.y) * emitterSize.z);
    return dot(x.xz - emitterPos.xz, along) < -back;
}

void spawn(inout Particle p) {
    vec3 f = length(emitterDir.xyz) > 1e-6 ? normalize(emitterDir.xyz) : vec3(0.0, 0.0, 1.0);
    vec3 side = abs(f.y) < 0.99 ? normalize(cross(vec3(0.0, 1.0, 0.0), f)) : vec3(1.0, 0.0, 0.0);
    vec3 up = cross(f, side);
    bool inside = rand01() < fillShape;
    vec3 pos, dir;
#if KERNEL_INDEX == 0
    // A start disk across the forward axis, aimed through a destination disk one unit ahead
    // whose half-angles (degrees) are emitterSize.x and .z.
    vec2 start = diskPoint(inside) * emitterSize.y * 0.5;
    pos = emitterPos.xyz + side * start.x + up * start.y;
    vec2 spread = diskPoint(true) * tan(radians(clamp(emitterSize.xz, 0.0, 89.0)));
    dir = normalize(f + side * spread.x + up * spread.y);
#elif KERNEL_INDEX == 1
    vec3 n = unitVector();
    float k = inside ? pow(rand01(), 1.0 / 3.0) : 1.0;
    pos = emitterPos.xyz + n * k * emitterSize.xyz * 0.5;
    dir = f;
#else
    vec3 q = vec3(rand01(), rand01(), rand01()) - 0.5;
    if (!inside) {
        int face = int(rand01() * 2.999);
        q[face] = rand01() < 0.5 ? -0.5 : 0.5;
    }
    pos = emitterPos.xyz + q * emitterSize.xyz;
    dir = f;
#endif
    vec3 mixed = mix(dir, unitVector(), clamp(randomizeInitDir, 0.0, 1.0));
    dir = length(mixed) > 1e-4 ? normalize(mixed) : dir;
    float speed = mix(minInitSpeed, maxInitSpeed, rand01());
    float inherit = mix(minInheritSpeedMultiplier, maxInheritSpeedMultiplier, rand01());
    float span = max(mix(minLifeTime, maxLifeTime, rand01()), 1e-3);
    float life = span;
    // The first births are spread over a life span, so the fall is steady from the start
    // rather than in waves.
    if (p.color.x <= 0.0) life *= max(rand01(), 0.05);
    vec3 launch = dir * speed + emitterSpeed.xyz * inherit;
    pos += followLead(pos.y, launch.y, mix(minDrag, maxDrag, p.seed.y), inherit, life);
    p.position = vec4(pos, 0.0);
    p.speedLife = vec4(launch, life);
    p.color = vec4(span, rand01(), rand01(), -1.0);
}

// After a hit with outward normal n: bounce off, or slide along the surface losing speed.
vec3 respond(vec3 v, vec3 n, float bounciness, float surfaceDrag, float dt) {
    float vn = dot(v, n);
    if (vn >= 0.0) return v;
    if (-vn > bounceSlideThreshold) return v - (1.0 + bounciness) * vn * n;
    vec3 tangent = v - vn * n;
    return tangent * max(0.0, 1.0 - clamp(surfaceDrag, 0.0, 0.99) * dt * 10.0);
}

// One frame of a living flake.
void advance(inout Particle p) {
    float dt = deltaTime;

    float drag = mix(minDrag, maxDrag, p.seed.y);
    float floorDrag = mix(minFloorDrag, maxFloorDrag, p.seed.z);
    float bounciness = mix(minBounciness, maxBounciness, p.seed.w);
    float floorSpread = mix(minFloorSpread, maxFloorSpread, p.seed.x);
    vec3 x = p.position.xyz;
    vec3 v = p.speedLife.xyz;
    float state = p.position.w;
    if (state == 3.0) state = 1.0;  // landed last frame: the impact pass has drawn it once

    v += (vec3(0.0, -gravity, 0.0) + effectorPush(x)) * dt;
    v /= 1.0 + drag * dt;
    if (state == 1.0) {
        v.y = max(v.y, 0.0);
        // The share of its speed a flake loses on the ground in a tenth of a second.
        v.xz *= max(0.0, 1.0 - clamp(floorDrag, 0.0, 0.99) * dt * 10.0);
    }

    vec3 motion = v * dt;
    float travel = length(motion);
    // Whatever the frame does to the flake, it ends within `travel` of where it starts, or
    // where a collider it rides on takes it.
    const float margin = 0.05;
    uvec2 near = uvec2(0u);
    float sweep = 0.0;  // the most any near collider moves over the step
    if (reachesColliderZone(x, travel + radius + margin)) near = nearColliders(x, travel + radius + margin, sweep);
    // Pass 0 finds a collider that the last step left the flake inside and puts the flake out of
    // it the shortest way. Passes 1 and 2 sweep the rest of the step through time: march by the
    // distance to the nearest collider over the most the gap can close in the time left (the
    // flake's own motion and the fastest collider's), which can never step over one, however
    // fast either moves; stop at the surface, leave it as it bounces or slides in the collider's
    // own frame, and go on with what is left. The time still left after that the flake rides
    // on with the collider it is against, so a collider that pushes it never overtakes it.
    // (One distance query in the program for all three: a software rasterizer runs every query
    // written in it for each group of flakes, near a collider or not.)
    vec3 n, shift = vec3(0.0), place;
    int nearest;
    float d;
    float s = 0.0;  // share of the step gone
    for (int leg = 0; leg < 3; ++leg) {
        if (near == uvec2(0u)) {
            if (state == 2.0) state = 0.0;
            x += v * dt;
            s = 1.0;
            break;
        }
        bool overlap = leg == 0;
        float rest = 1.0 - s;
        motion = overlap ? vec3(0.0) : v * (dt * rest);
        float closing = length(motion) + sweep * rest;  // how far the gap can close in the time left
        if (!overlap && closing < 1e-6) {
            s = 1.0;
            break;
        }
        float u = 0.0;  // share of the time left marched
        bool hit = false;
        for (int i = 0; i < maxSweepSteps && (overlap || u < 1.0); ++i) {
            d = sceneDistance(x + motion * u, s + rest * u, near, n, nearest, place);
            if (overlap || d <= skin) { hit = d <= skin; break; }
            u = min(u + d / closing, 1.0);
        }
        shift = colliderShift(nearest, place);
        // One response in the program for the overlap and the hit (see above).
        bool touches = overlap ? d < 0.0 : hit;
        if (!overlap && !hit) {
            // Through the time left, or out of steps: stay where the march got to, never beyond.
            x += motion * u;
            s += rest * u;
            break;
        }
        if (touches) {
            x += motion * u + n * (overlap ? skin - d : skin);
            s += rest * u;
            vec3 carried = shift / dt;  // the collider's speed where the flake touches it
            v = respond(v - carried, n, bounciness, floorDrag, dt * rest) + carried;
            state = 2.0;
        } else if (state == 2.0 && d > 2.0 * skin + 0.01) {
            state = 0.0;
        }
    }
    if (s < 1.0) x += shift * (1.0 - s);

    float ground = groundLevel + groundThreshold;
    if (x.y <= ground && v.y <= 0.0) {
        if (state != 1.0) {
            // Landing: the fall turns into a spread along the ground, or a bounce when hard.
            if (-v.y > bounceSlideThreshold) {
                v.y = -v.y * bounciness;
            } else {
                v.xz *= floorSpread;
                v.y = 0.0;
                state = 3.0;
                if (p.color.w < 0.0) p.color.w = p.color.x - p.speedLife.w;
            }
        }
        x.y = max(x.y, groundLevel);
    } else if (state == 1.0 && x.y > ground) {
        state = 0.0;
    }

    p.position = vec4(x, state);
    p.speedLife = vec4(v, leftBehind(x) ? 0.0 : p.speedLife.w - deltaTime);
}

void main() {
    uint index = gl_GlobalInvocationID.x;
    if (index >= uint(particles.length())) return;
    Particle p = particles[index];
    if (p.speedLife.w <= 0.0) {
        rngState = hashU(floatBitsToUint(p.seed.x) ^ hashU(index * 747796405u + floatBitsToUint(time)));
        spawn(p);
    } else if (deltaTime > 0.0) {
        advance(p);
    }
    // One store for every path: a software rasterizer pays for each store in the program,
    // whichever of its flakes take it.
    particles[index] = p;
}
