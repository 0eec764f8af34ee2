#pragma once
#include <memory>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Mesh.h"

namespace tarla {
class TerrainCamera;

// The snow beyond the snow window: a ring around the window, drawn by the mesh renderer on its
// object (a child of the snow floor, so it moves with the window) through the snow surface's own
// shaders built for the far ground. Where the window's state is undisturbed snow, it is the
// initial fill; out here the same fill is read at each ground point, so the relief, colour and
// glints meet those of the window without a seam.
class SnowFarGround : public Component {
public:
    SnowFarGround();
    ~SnowFarGround() override;

    TerrainCamera* snowCamera = nullptr;
    float reach = 300.0f;      // metres beyond the window's edge
    float edgeSpacing = 0.5f;  // the snow floor's vertex spacing, where the ring meets it

    static void describe(Describe<SnowFarGround>& d);

    void firstFrame();
    void update();
    void destroyed();

    const Mesh* mesh() const { return mesh_.get(); }

private:
    std::unique_ptr<Mesh> mesh_;
};
}  // namespace tarla
