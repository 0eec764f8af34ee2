#pragma once
#include <functional>
#include <string>
#include <vector>
#include "shared/Math.h"

namespace tarla {
class Scene;
class SceneObject;

// What of a scene the player sees standing in the world, for the layout check: each drawn
// primitive as a box turned in the world (a cylinder, sphere or capsule by the box round it).
struct LayoutPiece {
    std::string path;
    int prop = 0;        // pieces of one prop (a tree's trunk and crown, a house) may touch
    bool flat = false;   // thinner than a few centimetres: a road piece, a field, a decal
    vec3 centre{0.0f};
    mat3 axes{1.0f};     // columns: the box's own axes in the world, unit length
    vec3 half{0.0f};     // half extents along them
};

// The drawn pieces of `scene`, leaving out what moves (anything under a rigid body) and the
// subtrees of `hidden` (content the scene never shows, such as other levels' groups). A prop is
// the largest ancestor group of a piece with at most a handful of drawn pieces.
std::vector<LayoutPiece> layoutPieces(const Scene& scene, const std::vector<const SceneObject*>& hidden = {});

// The ground's height under a point (x, z), or a very low value where there is no ground.
using GroundHeight = std::function<float(float x, float z)>;

// The layout's faults, one line each naming the objects' paths: solid pieces of different props
// that intersect, props that float above the ground with nothing under them, and flat pieces
// (road) that overlap at the same height, where they would fight over which is drawn.
std::vector<std::string> checkLayout(const std::vector<LayoutPiece>& pieces, const GroundHeight& ground);
}  // namespace tarla
