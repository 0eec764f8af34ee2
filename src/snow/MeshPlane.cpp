/*
 * Builds a four-corner quad once and hands it to the object's mesh renderer, which gets a plain
 * pointer while mesh_ keeps ownership. While Editable, update overwrites the corner positions each
 * frame from four markers.
 */
#include "snow/MeshPlane.h"
#include "shared/Log.h"
#include "shared/SceneObject.h"
#include "shared/Transform.h"
#include "shared/render/MeshRenderer.h"

namespace tarla {
namespace {
constexpr const char* noFilter = "Mesh does not contain Mesh Filter!";
}

MeshPlane::MeshPlane() = default;
MeshPlane::~MeshPlane() = default;

void MeshPlane::firstFrame() {
    mesh_ = std::make_unique<Mesh>();
    mesh_->name = "NewPlane";
    const vec3 corners[] = {{-width, -height, 0.01f}, {width, -height, 0.01f}, {width, height, 0.01f},
                            {-width, height, 0.01f}};
    const vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Both triangles share the diagonal from corner 0 to corner 2, so corners must run around the
    // outline.
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh_->setVertices(corners);
    mesh_->setUVs(uvs);
    mesh_->setTriangles(triangles);
    mesh_->computeNormals();
    if (MeshRenderer* filter = sceneObject().findComponent<MeshRenderer>()) filter->setMesh(mesh_.get());
    else Log::error(noFilter);
}

void MeshPlane::update() {
    if (!Editable) return;
    MeshRenderer* filter = sceneObject().findComponent<MeshRenderer>();
    if (!filter) {
        Log::error(noFilter);
        return;
    }
    // World positions used as local ones, as the quad's editors expect of it.
    const vec3 corners[] = {p1->position(), p2->position(), p3->position(), p4->position()};
    // Writes to the mesh the renderer holds now. All four markers must be set, in the same order
    // around the outline as in firstFrame.
    if (Mesh* m = filter->mesh()) m->setVertices(corners);
}
}  // namespace tarla
