#pragma once
#include <memory>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Mesh.h"

namespace tarla {
// A quad "NewPlane" of 2·width by 2·height in the object's plane z = 0.01, drawn by the mesh
// renderer on the object. While Editable, its corners follow the markers p1..p4 every frame,
// taking the markers' world positions as they are.
class MeshPlane : public Component {
public:
    MeshPlane();
    ~MeshPlane() override;

    bool Editable = false;
    Transform* p1 = nullptr;
    Transform* p2 = nullptr;
    Transform* p3 = nullptr;
    Transform* p4 = nullptr;
    float width = 2.0f;
    float height = 2.0f;

    static void describe(Describe<MeshPlane>& d) {
        d.field("Editable", &MeshPlane::Editable);
        d.field("p1", &MeshPlane::p1);
        d.field("p2", &MeshPlane::p2);
        d.field("p3", &MeshPlane::p3);
        d.field("p4", &MeshPlane::p4);
        d.field("width", &MeshPlane::width);
        d.field("height", &MeshPlane::height);
    }

    void firstFrame();
    void update();

    const Mesh* mesh() const { return mesh_.get(); }

private:
    std::unique_ptr<Mesh> mesh_;
};
}  // namespace tarla
