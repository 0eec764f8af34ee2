#pragma once
#include <memory>
#include <vector>
#include "shared/Math.h"

class btCollisionShape;
class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;
class btScaledBvhTriangleMeshShape;

namespace tarla {
class MeshCollider;

// A mesh collider's triangles in Bullet: a quantized bounding-volume tree over the collider's own
// vertex and index arrays (not copied; they must stay in place until the next build).
//
// After vertices move, refit() updates the tree where they moved. Bullet's partial refit only
// recomputes the subtrees the moved box touches and their headers; the nodes above the
// subtrees keep their old bounds, and rays would miss a patch pushed out of them. refit()
// therefore also recomputes those upper nodes (a few hundred for a large ground). The tree's
// quantization box is fixed when it is built, so it is built over the deform bounds.
class TriangleMeshShape {
public:
    TriangleMeshShape(const MeshCollider& mesh, vec3 scale);
    ~TriangleMeshShape();
    TriangleMeshShape(const TriangleMeshShape&) = delete;
    TriangleMeshShape& operator=(const TriangleMeshShape&) = delete;

    btCollisionShape* shape() const;
    // Vertices moved within this mesh-local box. False when the box leaves the quantization box:
    // the tree must be built again.
    bool refit(vec3 movedMin, vec3 movedMax);

private:
    void markSubtreeRoots();
    void refitAboveSubtrees(int node);

    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled_;
    std::vector<unsigned char> subtreeRoot_;
    vec3 quantizeMin_{0.0f};
    vec3 quantizeMax_{0.0f};
};
}  // namespace tarla
