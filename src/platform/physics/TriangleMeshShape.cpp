/*
 * Keeps a mesh collider's triangles in a Bullet bounding-volume tree and updates that tree in
 * place when vertices move. The constructor points Bullet at the collider's arrays, fixes the
 * quantization box, builds the tree and notes where its subtrees start. refit() then lets Bullet
 * update the touched subtrees and works out the nodes above them from their children.
 */
#include "platform/physics/TriangleMeshShape.h"
#include <algorithm>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include "platform/physics/BulletConvert.h"
#include "shared/physics/MeshCollider.h"

namespace tarla {
namespace {
// Room around the mesh's own bounds for vertices to move in when no deform bounds are given.
vec3 defaultMargin(vec3 min, vec3 max) { return vec3(std::max(1.0f, 0.1f * glm::length(max - min))); }
}  // namespace

TriangleMeshShape::TriangleMeshShape(const MeshCollider& mesh, vec3 scale) {
    const auto& vertices = mesh.vertices();
    const auto& indices = mesh.indices();
    btIndexedMesh part;
    part.m_numTriangles = int(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = int(3 * sizeof(uint32_t));
    part.m_numVertices = int(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = int(sizeof(vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    arrays_->addIndexedMesh(part, PHY_INTEGER);

    vec3 min = vertices.empty() ? vec3(0.0f) : vertices[0];
    vec3 max = min;
    for (const vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    // The box takes in the present vertices as well, so deform bounds that are too small cannot
    // leave some of them outside.
    if (mesh.hasDeformBounds()) {
        quantizeMin_ = glm::min(min, mesh.deformMin());
        quantizeMax_ = glm::max(max, mesh.deformMax());
    } else {
        // The margin is a tenth of the box's diagonal but at least 1: a flat 30 by 40 mesh has a
        // diagonal of 50 and gets 5 on each side.
        quantizeMin_ = min - defaultMargin(min, max);
        quantizeMax_ = max + defaultMargin(min, max);
    }
    bvh_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, toBt(quantizeMin_), toBt(quantizeMax_), true);
    markSubtreeRoots();
    // The scaled shape wraps the same tree, so a refit reaches it too, and the boxes given to
    // refit() stay in unscaled mesh units.
    if (scale != vec3(1.0f)) scaled_ = std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), toBt(scale));
}

TriangleMeshShape::~TriangleMeshShape() = default;

btCollisionShape* TriangleMeshShape::shape() const {
    if (scaled_) return scaled_.get();
    return bvh_.get();
}

void TriangleMeshShape::markSubtreeRoots() {
    btOptimizedBvh* tree = bvh_->getOptimizedBvh();
    subtreeRoot_.assign(size_t(tree->getQuantizedNodeArray().size()), 0);
    BvhSubtreeInfoArray& subtrees = tree->getSubtreeInfoArray();
    for (int i = 0; i < subtrees.size(); ++i) subtreeRoot_[size_t(subtrees[i].m_rootNodeIndex)] = 1;
}

bool TriangleMeshShape::refit(vec3 movedMin, vec3 movedMax) {
    // Tested before anything is written, so a false return leaves the tree unchanged.
    if (glm::any(glm::lessThan(movedMin, quantizeMin_)) || glm::any(glm::greaterThan(movedMax, quantizeMax_))) return false;
    bvh_->partialRefitTree(toBt(movedMin), toBt(movedMax));
    if (!subtreeRoot_.empty()) refitAboveSubtrees(0);
    return true;
}

void TriangleMeshShape::refitAboveSubtrees(int node) {
    QuantizedNodeArray& nodes = bvh_->getOptimizedBvh()->getQuantizedNodeArray();
    btQuantizedBvhNode& n = nodes[node];
    // Bullet's refit has already dealt with everything from a subtree's root down.
    if (subtreeRoot_[size_t(node)] || n.isLeafNode()) return;
    // Nodes are stored depth first: the left child follows its parent, and the right one comes
    // after the whole left subtree, whose size is the escape index. With node 0 and an escape
    // index of 5 at node 1, the right child is node 6.
    const int left = node + 1;
    const int right = nodes[left].isLeafNode() ? left + 1 : left + nodes[left].getEscapeIndex();
    refitAboveSubtrees(left);
    refitAboveSubtrees(right);
    // Read after both calls, since the children's bounds must be final before the parent joins
    // them.
    const btQuantizedBvhNode& l = nodes[left];
    const btQuantizedBvhNode& r = nodes[right];
    for (int k = 0; k < 3; ++k) {
        n.m_quantizedAabbMin[k] = std::min(l.m_quantizedAabbMin[k], r.m_quantizedAabbMin[k]);
        n.m_quantizedAabbMax[k] = std::max(l.m_quantizedAabbMax[k], r.m_quantizedAabbMax[k]);
    }
}
}  // namespace tarla
