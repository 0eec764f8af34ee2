#include "platform/gles/ShadowPass.h"
#include <algorithm>
#include <limits>
#include "platform/gles/CameraPass.h"
#include "platform/gles/Gl.h"
#include "platform/gles/GlesDevice.h"
#include "shared/Camera.h"
#include "shared/Transform.h"
#include "shared/render/Frustum.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/Light.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Shader.h"
#include "shared/render/SunShadow.h"

namespace tarla::gles {
namespace {
// Opaque queues end here, as in the cameras' draw lists.
constexpr int firstTransparentQueue = 2500;
// Room left before and behind the casters, in metres, so faces on the edge are not clipped.
constexpr float depthMargin = 0.5f;
// The constant part of the casters' push away from the sun, in steps of the depth buffer.
constexpr float depthUnitsPush = 4.0f;

// Folds a value into a signature (FNV-1a over its bytes).
template <class T> void fold(std::uint64_t& signature, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) signature = (signature ^ b) * 0x100000001b3ull;
}

// From clip space (-1..1) to the map's uv and depth (0..1).
const mat4 clipToMap = glm::translate(mat4(1.0f), vec3(0.5f)) * glm::scale(mat4(1.0f), vec3(0.5f));
}  // namespace

ShadowPass::ShadowPass(GlesDevice& device, const Shader* caster, const Material* fallback, int mapSize)
    : device_(device), caster_(caster), fallback_(fallback), mapSize_(std::max(mapSize, 1)) {
    // Only objects whose shader calls itself opaque cast (the caster's one pass is "Opaque").
    replacement_.shader = caster_;
    replacement_.tag = "RenderType";
}

ShadowPass::~ShadowPass() {
    device_.setSunShadows(false);
    if (render::currentGpu() == &device_) SunShadow::applyNone(&device_.blankDepthTexture());
}

void ShadowPass::renderNone() {
    casters_ = 0;
    culled_ = 0;
    reused_ = false;
    drawnSignature_ = 0;
    device_.setSunShadows(false);
    SunShadow::applyNone(&device_.blankDepthTexture());
}

bool ShadowPass::collect() {
    list_.clear();
    signature_ = 0xcbf29ce484222325ull;
    nearDepth_ = std::numeric_limits<float>::max();
    farDepth_ = std::numeric_limits<float>::lowest();
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->castShadows || !r->isLive()) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const mat4 objectToWorld = r->transform().toWorldMatrix();
        float nearDepth = 0.0f, farDepth = 0.0f;
        if (!box_.reaches(transformBounds(mesh->bounds(), objectToWorld), nearDepth, farDepth)) {
            ++culled_;
            continue;
        }
        bool added = false;
        const int subMeshes = std::max(mesh->subMeshCount(), 1);
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = r->drawMaterial(s);
            if (!material) material = fallback_;
            if (!material || material->renderQueue >= firstTransparentQueue) continue;
            // As Draw::Draw picks the caster's pass: objects it would not draw are left out here.
            const Shader& own = material->shader();
            const std::string& tag = replacement_.tag;
            if (!own.hasTag(tag) || caster_->findPassWithTag(tag, own.tag(tag)) < 0) continue;
            list_.add(*mesh, s, *material, objectToWorld);
            fold(signature_, mesh);
            fold(signature_, mesh->version());
            fold(signature_, s);
            fold(signature_, material);
            fold(signature_, r->transform().worldVersion());
            added = true;
        }
        if (!added) continue;
        nearDepth_ = std::min(nearDepth_, nearDepth);
        farDepth_ = std::max(farDepth_, farDepth);
    }
    // Nothing behind the last point that can be seen needs its depth.
    farDepth_ = std::min(farDepth_, box_.receiverFar());
    return !list_.items().empty();
}

void ShadowPass::render(const Light* sun, const Camera* camera) {
    if (!caster_ || !sun || !sun->shadows || sun->shadowStrength <= 0.0f || sun->shadowDistance <= 0.0f || !camera)
        return renderNone();
    casters_ = 0;
    culled_ = 0;
    const View cameraView = CameraPass::viewOf(*camera);
    box_ = ShadowBox::fit(cameraView, -sun->transform().forward(), sun->shadowDistance, mapSize_);
    if (!collect()) return renderNone();
    const float nearDepth = nearDepth_ - depthMargin;
    const float farDepth = farDepth_ + depthMargin;
    const View view = box_.view(nearDepth, farDepth);
    list_.sort(view);
    fold(signature_, view.view);
    fold(signature_, view.projection);
    fold(signature_, sun->shadowBias);

    if (!map_) {
        map_ = std::make_unique<DepthTexture>(device_, mapSize_, mapSize_, 16);
        map_->path = "(shadow map)";
    }
    // A map of a lost GL context is made again, empty, and drawn.
    const bool remade = !map_->gpuResource() && device_.createDepthTexture(*map_);
    if (!map_->gpuResource()) return renderNone();  // the device has said why, once
    reused_ = !remade && signature_ == drawnSignature_;
    if (!reused_) drawMap(view, *sun);
    casters_ = static_cast<int>(list_.items().size());
    publish(view, *sun, cameraView);
}

void ShadowPass::drawMap(const View& view, const Light& sun) {
    RenderTexture* previousTarget = Draw::target();
    const View previousView = render::gpu().view();
    device_.setDepthTarget(map_.get());
    Draw::setView(view);
    Draw::clear(true, false, vec4(0.0f));
    // Casters move away from the sun by their slope to it: a face the sun falls on at a slant
    // must stay behind itself as far as the receivers' filter reaches across the map.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(std::max(sun.shadowBias, 0.0f), depthUnitsPush);
    Draw::items(std::span(list_.items()), &replacement_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    device_.setDepthTarget(nullptr);
    Draw::setView(previousView);
    Draw::setTarget(previousTarget);
    drawnSignature_ = signature_;
}

void ShadowPass::publish(const View& view, const Light& sun, const View& cameraView) {
    // One texel's worth of depth along the rays, in map depth units.
    const float texelDepth = box_.texelSize() / (farDepth_ - nearDepth_ + 2.0f * depthMargin);
    SunShadow shadow;
    shadow.worldToShadow = clipToMap * view.projection * view.view;
    shadow.map = map_.get();
    shadow.strength = std::min(sun.shadowStrength, 1.0f);
    shadow.depthBias = texelDepth;
    shadow.normalOffset = std::max(sun.shadowNormalBias, 0.0f) * box_.texelSize();
    shadow.distance = sun.shadowDistance;
    shadow.origin = cameraView.position;
    shadow.apply();
    device_.setSunShadows(true);
}
}  // namespace tarla::gles
