#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include "platform/gles/DepthTexture.h"
#include "shared/render/DrawList.h"
#include "shared/render/ShadowBox.h"
#include "shared/render/View.h"

namespace tarla {
class Camera;
class Light;
class Material;
class Shader;
}  // namespace tarla

namespace tarla::gles {
class GlesDevice;

// The sun's shadow map, drawn once a frame before the cameras: every enabled opaque mesh
// renderer that casts shadows and reaches into the box around the main camera's view is drawn
// through the caster shader into a square depth texture seen down the sun's rays, which is
// then published for the lit shaders (SunShadow). Every camera of the frame samples the same
// map. The map is made at its first use and kept until the pass goes. When nothing that goes
// into it changed since the last frame (the box, the casters, their meshes and places), the map
// drawn then is used again without drawing.
class ShadowPass {
public:
    static constexpr int defaultMapSize = 1024;
    // `caster` draws depth from the sun (shaders/shadow_caster.json; null: never any shadow);
    // `fallback` is the material of renderers without one, as the cameras draw them.
    ShadowPass(GlesDevice& device, const Shader* caster, const Material* fallback, int mapSize = defaultMapSize);
    // Leaves the shaders seeing no shadow.
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Draws and publishes the shadow of `sun` around `camera`'s view. Null for either, a sun
    // without shadows, or nothing to cast: shaders see no shadow and nothing is drawn.
    void render(const Light* sun, const Camera* camera);
    void renderNone();

    // What the last render drew, and left out as beyond the box.
    int casters() const { return casters_; }
    int culled() const { return culled_; }
    // Whether the last render used the map of the one before without drawing it again.
    bool reused() const { return reused_; }
    const ShadowBox& box() const { return box_; }
    // The map (null until first drawn).
    const DepthTexture* map() const { return map_.get(); }

private:
    // Fills the list with the casters in reach; false when there are none.
    bool collect();
    void drawMap(const View& view, const Light& sun);
    // The map's values for the lit shaders.
    void publish(const View& view, const Light& sun, const View& cameraView);
    GlesDevice& device_;
    const Shader* caster_;
    const Material* fallback_;
    int mapSize_;
    std::unique_ptr<DepthTexture> map_;
    DrawList list_;
    Replacement replacement_;
    ShadowBox box_;
    float nearDepth_ = 0.0f;
    float farDepth_ = 0.0f;
    int casters_ = 0;
    int culled_ = 0;
    // What the map was drawn from: every caster's mesh, its version and its place, the box.
    std::uint64_t signature_ = 0;
    std::uint64_t drawnSignature_ = 0;
    bool reused_ = false;
};
}  // namespace tarla::gles
