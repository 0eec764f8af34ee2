#pragma once
#include <memory>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Shader.h"

namespace tarla {
// Snowfall on the tracks: every frame the snowfall shader rewrites the splat map that the snow
// surface on this object shows, adding flakes that slowly cover the marks.
class SnowNoise : public Component {
public:
    SnowNoise();
    ~SnowNoise() override;

    Shader* snowFallShader = nullptr;
    float flakeAmount = 0.0f;
    float flakeOpacity = 0.0f;

    static void describe(Describe<SnowNoise>& d) {
        d.field("snowFallShader", &SnowNoise::snowFallShader).required();
        d.field("flakeAmount", &SnowNoise::flakeAmount).range(0.001, 0.1);
        d.field("flakeOpacity", &SnowNoise::flakeOpacity).range(0, 1);
    }

    void firstFrame();
    void update();
    void destroyed();

    // The splat map is rewritten a band of rows a frame, each band standing for this many frames.
    static constexpr int fallBands = 8;

    const Material* material() const { return snowFallMat.get(); }
    int passes() const { return passes_; }

private:
    std::unique_ptr<Material> snowFallMat;
    MeshRenderer* meshRenderer = nullptr;
    int passes_ = 0;
    bool warned_ = false;
};
}  // namespace tarla
