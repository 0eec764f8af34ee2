#pragma once
#include <memory>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/SceneObject.h"
#include "shared/physics/Physics.h"
#include "shared/render/Material.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"

namespace tarla {
// Tyre tracks: every frame, a mark in the snow surface's splat map under each wheel that is at
// most 1 m above a collider of the "Ground" layer, at the texture coordinate the wheel's
// downward ray hits.
class WheelTracks : public Component {
public:
    WheelTracks();
    ~WheelTracks() override;

    Shader* drawShader = nullptr;
    SceneObject* terrainWithScript = nullptr;
    std::vector<Transform*> wheel;
    float _brushSize = 0.0f;
    float _brushStrength = 0.0f;

    static void describe(Describe<WheelTracks>& d) {
        d.field("drawShader", &WheelTracks::drawShader).required();
        d.field("terrainWithScript", &WheelTracks::terrainWithScript).required();
        d.field("wheel", &WheelTracks::wheel);
        d.field("_brushSize", &WheelTracks::_brushSize).range(0, 10);
        d.field("_brushStrength", &WheelTracks::_brushStrength).range(0, 1);
    }

    void firstFrame();
    void update();
    void destroyed();

    RenderTexture* splat() const { return splatMap.get(); }
    const Material* brush() const { return drawMaterial.get(); }
    int stamps() const { return stamps_; }

private:
    std::unique_ptr<RenderTexture> splatMap;
    Material* snowMaterial = nullptr;
    std::unique_ptr<Material> drawMaterial;
    RayHit groundHit;
    LayerMask layermask = 0;
    int stamps_ = 0;
};
}  // namespace tarla
