/*
 * Turns a scene's drawn primitives into turned boxes and looks for bad placement among them.
 * layoutPieces() walks the object tree with one PieceCollector, which also groups the boxes into
 * props; checkLayout() then works from that list and a ground height function alone, without the
 * scene. It first compares pieces pair by pair, solid with solid and flat with flat, and
 * afterwards joins each prop's pieces into one world box to find those that float. The prop ids
 * link the two steps and mean something only within one list.
 */
#include "platform/runtime/SceneLayout.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/physics/Collider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"
#include "shared/render/MeshRenderer.h"

namespace tarla {
namespace {
constexpr int maxPropPieces = 8;         // a tree, a house, a gate; a row of them is no prop
constexpr float flatThickness = 0.12f;   // fields and road pieces are thinner than this
constexpr float touching = 0.03f;        // pieces may sink this far into each other
constexpr float floatingHeight = 0.25f;  // a prop's bottom this high over the ground must rest on something
constexpr float sameHeight = 0.004f;     // flat tops closer than this fight over the depth buffer
// Flat pieces may lap sideways by this much, so that road joints can overlap a little without
// counting as a fault.
constexpr float roadOverlap = 0.05f;

// Looks at the object's own colliders only, not at its children's; one on the Ground layer is
// enough.
bool isGround(const SceneObject& o) {
    const int ground = Physics::layerIndex("Ground");
    for (auto& c : o.components())
        if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->layer == ground) return true;
    return false;
}

// The renderer's primitive as a box in its object's space: centre 0, half extents.
bool primitiveHalf(const MeshRenderer& r, vec3& half) {
    switch (r.primitive) {
    case PrimitiveShape::Box: half = r.size * 0.5f; return true;
    // The zero half height makes a plane flat at whatever scale its object has.
    case PrimitiveShape::Plane: half = vec3(r.size.x * 0.5f, 0.0f, r.size.z * 0.5f); return true;
    case PrimitiveShape::Cylinder: half = vec3(r.radius, r.height * 0.5f, r.radius); return true;
    case PrimitiveShape::Sphere: half = vec3(r.radius); return true;
    // A capsule is never lower than the sphere of its radius: height 1 with radius 0.6 gives a
    // half height of 0.6, not 0.5.
    case PrimitiveShape::Capsule: half = vec3(r.radius, std::max(r.height * 0.5f, r.radius), r.radius); return true;
    default: return false;  // terrain is ground; meshes from files have no fields to measure
    }
}

// Keeps a reference to the hidden list, which must outlive it. The cached counts and prop ids go
// by object address, so the tree must not change while one collector is in use.
class PieceCollector {
public:
    explicit PieceCollector(const std::vector<const SceneObject*>& hidden) : hidden_(hidden) {}

    void collect(const SceneObject& o, std::vector<LayoutPiece>& out) {
        // Returning here drops the whole subtree. An object that is ground or can't be measured
        // loses only its own piece, and its children are still visited below.
        if (std::find(hidden_.begin(), hidden_.end(), &o) != hidden_.end() || o.findComponent<Rigidbody>()) return;
        const MeshRenderer* r = o.findComponent<MeshRenderer>();
        vec3 half;
        if (r && !isGround(o) && primitiveHalf(*r, half)) {
            const mat4 world = o.transform().toWorldMatrix();
            LayoutPiece p;
            p.path = o.path();
            p.prop = propOf(o);
            p.centre = vec3(world[3]);
            // Each column's length is the world scale along that axis, and it moves from the axis
            // into the half extent: half 1 under scale 3 becomes a unit axis with half 3. A zero
            // scale gives a zero axis instead of a division by zero.
            for (int k = 0; k < 3; ++k) {
                const vec3 axis(world[k]);
                const float length = glm::length(axis);
                p.axes[k] = length > 0.0f ? axis / length : vec3(0.0f);
                p.half[k] = half[k] * length;
            }
            p.flat = std::min({p.half.x, p.half.y, p.half.z}) * 2.0f < flatThickness;
            out.push_back(p);
        }
        for (const SceneObject* child : o.children()) collect(*child, out);
    }

private:
    // Counts every renderer in the subtree, including ground, hidden and moving ones, so it can
    // exceed the number of pieces collected. The cache matters because propOf() asks about the
    // same ancestors for piece after piece.
    int drawnPieces(const SceneObject& o) {
        auto known = drawn_.find(&o);
        if (known != drawn_.end()) return known->second;
        int n = o.findComponent<MeshRenderer>() ? 1 : 0;
        for (const SceneObject* child : o.children()) n += drawnPieces(*child);
        return drawn_[&o] = n;
    }
    // Counts can't shrink on the way up, so the climb may stop at the first parent that is too
    // large. With ten trees of two pieces under one row, a trunk climbs to its tree (2) and stops
    // below the row (20).
    int propOf(const SceneObject& o) {
        const SceneObject* prop = &o;
        while (prop->parent() && drawnPieces(*prop->parent()) <= maxPropPieces) prop = prop->parent();
        auto known = props_.find(prop);
        if (known != props_.end()) return known->second;
        const int id = int(props_.size()) + 1;
        props_[prop] = id;
        return id;
    }

    const std::vector<const SceneObject*>& hidden_;
    std::map<const SceneObject*, int> drawn_;
    std::map<const SceneObject*, int> props_;
};

// A box of half 1 in x and z, turned 45 degrees about y, reaches 0.71 + 0.71 = 1.41 along both.
vec3 extentOf(const LayoutPiece& p) {  // half size of the world box round the piece
    vec3 e(0.0f);
    for (int k = 0; k < 3; ++k) e += glm::abs(p.axes[k]) * p.half[k];
    return e;
}

// A cheap test ahead of the exact one: passing it means only that the turned boxes may meet.
bool boundsOverlap(const LayoutPiece& a, const LayoutPiece& b, float margin) {
    const vec3 d = glm::abs(a.centre - b.centre), e = extentOf(a) + extentOf(b);
    return d.x < e.x - margin && d.y < e.y - margin && d.z < e.z - margin;
}

// Whether the two turned boxes sink more than `margin` into each other (separating axes).
bool boxesIntersect(const LayoutPiece& a, const LayoutPiece& b, float margin) {
    const vec3 d = b.centre - a.centre;
    auto separatedAlong = [&](vec3 axis) {
        const float length = glm::length(axis);
        // Parallel edges have a cross product near zero, which gives no direction to test. Such an
        // axis separates nothing, and skipping it avoids dividing by almost zero.
        if (length < 1e-5f) return false;
        axis /= length;
        float ra = 0.0f, rb = 0.0f;
        for (int k = 0; k < 3; ++k) {
            ra += a.half[k] * std::abs(glm::dot(a.axes[k], axis));
            rb += b.half[k] * std::abs(glm::dot(b.axes[k], axis));
        }
        // With two cubes of half 0.5 and margin 0.03 the limit is 0.97: centres 0.98 apart count
        // as separated, 0.96 apart do not.
        return std::abs(glm::dot(d, axis)) >= ra + rb - margin;
    };
    // One separating axis settles it, so the six face directions go before the nine edge pairs.
    for (int i = 0; i < 3; ++i)
        if (separatedAlong(a.axes[i]) || separatedAlong(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separatedAlong(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

// The flat piece's thin axis when it lies level, else -1.
int levelThinAxis(const LayoutPiece& p) {
    int thin = 0;
    for (int k = 1; k < 3; ++k)
        if (p.half[k] < p.half[thin]) thin = k;
    // Allows a tilt of about 2.5 degrees. A steeper piece has no single top height to compare, so
    // checkLayout() skips its pairs.
    return std::abs(p.axes[thin].y) > 0.999f ? thin : -1;
}

std::string metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", double(v));
    return text;
}
}  // namespace

std::vector<LayoutPiece> layoutPieces(const Scene& scene, const std::vector<const SceneObject*>& hidden) {
    std::vector<LayoutPiece> out;
    // One collector serves all the roots, so prop ids stay distinct across the scene.
    PieceCollector collector(hidden);
    for (auto& o : scene.objects())
        if (!o->parent()) collector.collect(*o, out);
    return out;
}

std::vector<std::string> checkLayout(const std::vector<LayoutPiece>& pieces, const GroundHeight& ground) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const LayoutPiece& a = pieces[i];
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const LayoutPiece& b = pieces[j];
            if (!a.flat && !b.flat) {
                if (a.prop != b.prop && boundsOverlap(a, b, touching) && boxesIntersect(a, b, touching))
                    faults.push_back(a.path + " and " + b.path + " stand inside each other");
            } else if (a.flat && b.flat && boundsOverlap(a, b, 0.0f)) {
                const int ta = levelThinAxis(a), tb = levelThinAxis(b);
                if (ta < 0 || tb < 0) continue;
                const float topA = a.centre.y + a.half[ta], topB = b.centre.y + b.half[tb];
                if (std::abs(topA - topB) >= sameHeight) continue;
                LayoutPiece fa = a, fb = b;  // their footprints, as thick boxes on one level
                // At equal height and half thickness 1 the vertical axis can't separate the two,
                // which leaves the decision to the horizontal ones.
                fa.half[ta] = fb.half[tb] = 1.0f;
                fa.centre.y = fb.centre.y = 0.0f;
                if (boxesIntersect(fa, fb, roadOverlap))
                    faults.push_back(a.path + " and " + b.path + " overlap on one level (road pieces fight over the depth)");
            }
        }
    }
    // Floating props: the lowest point of each over the ground, and what is under it.
    std::map<int, std::pair<vec3, vec3>> propBounds;  // min, max
    for (const LayoutPiece& p : pieces) {
        const vec3 e = extentOf(p);
        auto [it, fresh] = propBounds.try_emplace(p.prop, p.centre - e, p.centre + e);
        if (!fresh) {
            it->second.first = glm::min(it->second.first, p.centre - e);
            it->second.second = glm::max(it->second.second, p.centre + e);
        }
    }
    for (auto& [prop, box] : propBounds) {
        const auto [low, high] = box;
        const vec3 mid = (low + high) * 0.5f;
        // The ground is sampled once, under the middle of the prop's box. Where there is none, the
        // very low value makes the prop count as high up, so it needs another piece under it.
        const float above = low.y - ground(mid.x, mid.z);
        if (above <= floatingHeight) continue;
        bool resting = false;
        for (const LayoutPiece& p : pieces) {
            if (p.prop == prop) continue;
            // For a prop whose bottom is at 2.0, a piece topping out at 1.75 supports it and one
            // at 1.65 does not. Flat pieces count as support too.
            const vec3 e = extentOf(p), top = p.centre + e, bottom = p.centre - e;
            // Under it, or up through it (a fence's posts under its rail).
            if (top.y > low.y - 0.3f && bottom.y < low.y + touching && bottom.x < high.x && top.x > low.x &&
                bottom.z < high.z && top.z > low.z) {
                resting = true;
                break;
            }
        }
        if (resting) continue;
        // The search always succeeds, since the prop ids in propBounds came from these same
        // pieces.
        const auto first = std::find_if(pieces.begin(), pieces.end(), [&](const LayoutPiece& p) { return p.prop == prop; });
        faults.push_back(first->path + " floats " + metres(above) + " above the ground with nothing under it");
    }
    return faults;
}
}  // namespace tarla
