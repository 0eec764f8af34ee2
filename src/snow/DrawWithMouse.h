#pragma once
#include <memory>
#include "shared/Camera.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/RayHit.h"
#include "shared/render/Material.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"

namespace tarla {
// Paints into the splat map of the snow surface on its own object where the pointer points,
// every frame the primary button is held, and shows the splat map in the top-left corner.
class DrawWithMouse : public Component {
public:
    DrawWithMouse();
    ~DrawWithMouse() override;

    Camera* mainCamera = nullptr;
    Shader* drawShader = nullptr;
    float _brushSize = 0.0f;
    float _brushStrength = 0.0f;

    static void describe(Describe<DrawWithMouse>& d) {
        d.field("mainCamera", &DrawWithMouse::mainCamera).required();
        d.field("drawShader", &DrawWithMouse::drawShader).required();
        d.field("_brushSize", &DrawWithMouse::_brushSize).range(1, 500);
        d.field("_brushStrength", &DrawWithMouse::_brushStrength).range(0, 1);
    }

    void firstFrame();
    void update();
    void gui();
    void destroyed();

    // The world ray through a pointer position (window pixels, origin bottom-left).
    static void pointerRay(const Camera& camera, vec2 pointer, vec3& origin, vec3& direction);

    RenderTexture* splat() const { return splatMap.get(); }
    const Material* brush() const { return drawMaterial.get(); }
    int stamps() const { return stamps_; }

private:
    std::unique_ptr<RenderTexture> splatMap;
    Material* snowMaterial = nullptr;
    std::unique_ptr<Material> drawMaterial;
    RayHit hit;
    int stamps_ = 0;
};
}  // namespace tarla
