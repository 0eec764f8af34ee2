#include "snow/TerrainCamera.h"
#include "shared/Log.h"
#include "shared/Transform.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/MeshRenderer.h"
#include "snow/SnowTargetFormat.h"
#include "snow/TerrainDeformCollider.h"

namespace tarla {
namespace {
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
quat lookRotation(vec3 forward, vec3 up) {
    const vec3 f = glm::normalize(forward);
    const vec3 r = glm::normalize(glm::cross(up, f));
    const vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}
}  // namespace

TerrainCamera::TerrainCamera() = default;
TerrainCamera::~TerrainCamera() = default;

void TerrainCamera::describe(Describe<TerrainCamera>& d) {
    d.field("snowReceiveMat", &TerrainCamera::snowReceiveMat).required();
    d.field("showDepthShader", &TerrainCamera::showDepthShader).required();
    d.field("replacementShaderTag", &TerrainCamera::replacementShaderTag);
    d.field("floorObj", &TerrainCamera::floorObj).required();
    d.field("snowCollider", &TerrainCamera::snowCollider);
    d.field("initHeight", &TerrainCamera::initHeight).required();
    d.field("tillingInit", &TerrainCamera::tillingInit).range(0, 1000);
    d.field("initMin", &TerrainCamera::initMin).range(0, 1);
    d.field("initMax", &TerrainCamera::initMax).range(0, 1);
    d.field("tillingInitMat", &TerrainCamera::tillingInitMat).required();
    d.field("snowThickness", &TerrainCamera::snowThickness).range(0.001, 100);
    d.field("snowFarPlane", &TerrainCamera::snowFarPlane).above(0, 1000);
    d.field("planeSize", &TerrainCamera::planeSize).above(0, 4096);
    d.field("renderTextureSize", &TerrainCamera::renderTextureSize).powerOfTwo(minTextureSize, maxTextureSize);
    d.field("snowSmoothMultiplier", &TerrainCamera::snowSmoothMultiplier).range(0, 10);
    d.field("useParticle", &TerrainCamera::useParticle);
    d.field("heightImpactStrength", &TerrainCamera::heightImpactStrength).range(0, 10);
    d.field("colorImpactStrength", &TerrainCamera::colorImpactStrength).range(0, 10);
    d.field("followTarget", &TerrainCamera::followTarget);
    d.field("followStep", &TerrainCamera::followStep).range(1, 256);
    d.field("groundMask", &TerrainCamera::groundMask);
    d.field("groundMaskRect", &TerrainCamera::groundMaskRect);
    d.field("maskedHeight", &TerrainCamera::maskedHeight).range(0.0, 1.0);
    d.field("initColour", &TerrainCamera::initColour).range(0.0, 1.0);
    // The snow's top must lie inside what the camera sees from one unit under the floor.
    d.check("snowFarPlane", [](const TerrainCamera& t) -> std::string {
        if (t.snowFarPlane > t.snowThickness + 1.0f) return {};
        return "snowFarPlane must be more than snowThickness + 1, or the camera under the floor does not see the snow's top";
    });
}

void TerrainCamera::firstFrame() {
    cam = sceneObject().findComponent<Camera>();
    if (!cam) {
        cam = sceneObject().addComponent<Camera>();
        // Before every other camera, so that they show this frame's snow.
        cam->depth = -100.0f;
    }
    MeshRenderer* floorRenderer = floorObj->findComponent<MeshRenderer>();
    snowRenderMat = floorRenderer ? floorRenderer->material(0) : nullptr;
    if (!snowRenderMat) {
        // A scene-authoring fault: said once, and the snow stands still.
        Log::error("TerrainCamera on " + sceneObject().name + ": the floor " + floorObj->name +
                   " has no mesh renderer with a material");
        enabled = false;
        cam->enabled = false;  // it would draw the scene onto the screen
        return;
    }
    const int size = renderTextureSize;
    // Scenes are held to these sizes when they load; a size set from code past them is refused
    // here, before a texture the GPU cannot hold is asked for.
    if (!textureSizeFits(size)) {
        Log::error("TerrainCamera on " + sceneObject().name + ": renderTextureSize " + std::to_string(size) +
                   " is not a power of two from " + std::to_string(minTextureSize) + " to " + std::to_string(maxTextureSize));
        enabled = false;
        cam->enabled = false;
        snowRenderMat = nullptr;
        return;
    }
    placeCamera();
    window_.start(floorObj->transform(), planeSize.x, renderTextureSize);

    const int depth = useParticle ? 0 : 16;
    _rT1 = std::make_unique<RenderTexture>(size, size, depth, TextureFormat::RGBA32F);
    _rT2 = std::make_unique<RenderTexture>(size, size, depth, TextureFormat::RGBA32F);
    _rTFloor = std::make_unique<RenderTexture>(size, size, 0, TextureFormat::RGBA32F);
    _rT1->path = "snow state 1";
    _rT2->path = "snow state 2";
    _rTFloor->path = "snow floor height";
    SetupRenderToTexture(*_rT1);
    SetupRenderToTexture(*_rT2);
    SetupRenderToTexture(*_rTFloor);

    tillingInitMat->setFloat("_Tilling", tillingInit);
    tillingInitMat->setFloat("_Max", initMax);
    tillingInitMat->setFloat("_Min", initMin);
    bindFill(*tillingInitMat);
    bindFill(*snowRenderMat);
    if (render::currentGpu()) Draw::blit(*initHeight, _rT1.get(), *tillingInitMat);

    cam->nearPlane = 0.0f;
    cam->orthographic = true;
    cam->aspect = 1.0f;
    cam->clearMode = CameraClear::Color;
    cam->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void TerrainCamera::gpuRestarted() {
    if (!_rT1) return;
    for (RenderTexture* state : {_rT1.get(), _rT2.get()}) Draw::blit(*initHeight, state, *tillingInitMat);
    // The floor height is drawn again too, as on the first frame.
    firstFrame_ = true;
}

void TerrainCamera::placeCamera() {
    const Transform& floor = floorObj->transform();
    const vec3 at = floor.position();
    const vec3 up = floor.up();
    transform().setPosition(at - up);
    transform().setRotation(lookRotation((at + up) - (at - up), floor.forward()));
}

void TerrainCamera::SetupRenderToTexture(RenderTexture& texture) {
    const SnowTargetFormat f = chooseSnowTargetFormat(2);
    texture.setSampleCount(f.samples);
    texture.setFormat(f.format);
    texture.setMipMaps(false);
}

void TerrainCamera::UpdateCamera() {
    cam->farPlane = snowFarPlane;
    cam->halfHeight = planeSize.x * 0.5f;

    snowReceiveMat->setFloat("_SnowMaxHeight", snowThickness);
    snowReceiveMat->setFloat("_SnowFarPlane", snowFarPlane);
    snowReceiveMat->setFloat("_HeightImpactStrength", heightImpactStrength);
    snowReceiveMat->setFloat("_ColorImpactStrength", colorImpactStrength);
    snowReceiveMat->setFloat("_SnowSmoothMultiplier", snowSmoothMultiplier);

    snowRenderMat->setFloat("_SnowMaxHeight", snowThickness);
    snowRenderMat->setFloat("_Scale", floorObj->transform().worldScale().y);

    if (firstFrame_) {
        cam->scissor.reset();
        cam->setReplacement(showDepthShader, "SnowFloor");
        snowReceiveMat->setTexture("_FloorHeight", _rTFloor.get());
        cam->targetTexture = _rTFloor.get();
        cam->render();
        // An explicit render runs no after-render moments: this is that moment.
        afterRender();
        return;
    }

    cam->setReplacement(showDepthShader, replacementShaderTag);
    if (snowCollider) snowCollider->SetMaxHeight(snowThickness);
    RenderTexture* target = rtFlag ? _rT2.get() : _rT1.get();
    RenderTexture* previous = rtFlag ? _rT1.get() : _rT2.get();
    if (snowCollider) snowCollider->SetHeightTexture(target);
    snowRenderMat->setTexture("_DisplaceTex", target);
    snowReceiveMat->setTexture("_SnowState", target);
    snowReceiveMat->setTexture("_MainTex", previous);
    cam->targetTexture = target;
    limitToPressedRegion(*target, *previous);
}

void TerrainCamera::limitToPressedRegion(RenderTexture& target, const RenderTexture& previous) {
    // Outside this frame's region the new state is the previous one. The target holds the state
    // of two frames ago, which differs from the previous one only where the last frame worked:
    // that part is copied over, unless this frame works on all of it anyway.
    const PixelRect last = region_;
    region_ = pressed_.next(*cam, replacementShaderTag);
    // The collider's texture differs from the one handed before it only there.
    if (snowCollider) snowCollider->setChangedTexels(region_);
    carried_ = region_.intersected(last) == last ? PixelRect{} : last;
    if (!carried_.empty() && render::currentGpu()) {
        Draw::setScissor(carried_);
        Draw::blit(previous, &target);
        Draw::clearScissor();
    }
    cam->scissor = region_;
}

void TerrainCamera::afterRender() {
    if (!snowRenderMat) return;
    if (!firstFrame_) combine();
    firstFrame_ = false;
}

void TerrainCamera::combine() {
    // The receive shader reads the impact image ("_SnowState") from the texture it renders into.
    // That read stays well-defined: a multisampled target is drawn into its sample buffer while
    // the shader reads the resolved texture, and a single-sampled one is copied aside by the
    // renderer before the draw.
    RenderTexture* from = rtFlag ? _rT1.get() : _rT2.get();
    RenderTexture* into = rtFlag ? _rT2.get() : _rT1.get();
    if (render::currentGpu()) {
        // Only where the camera drew: the rest of the new state is already the previous one.
        // The first combine (the initial fill into the second state) covers the whole target.
        if (cam->scissor) Draw::setScissor(*cam->scissor);
        Draw::blit(*from, into, *snowReceiveMat);
        Draw::clearScissor();
    }
    if (!cam->scissor) region_ = PixelRect::whole({into->width(), into->height()});
    ++combines_;
    rtFlag = !rtFlag;
}

void TerrainCamera::destroyed() {
    // The camera may go before or after this component: leave it pointing at nothing of ours.
    if (cam && cam->targetTexture && (cam->targetTexture == _rT1.get() || cam->targetTexture == _rT2.get() ||
                                      cam->targetTexture == _rTFloor.get()))
        cam->targetTexture = nullptr;
    if (cam) cam->scissor.reset();
    _rT1.reset();
    _rT2.reset();
    _rTFloor.reset();
}

bool TerrainCamera::textureSizeFits(int size) {
    return FieldRange{double(minTextureSize), double(maxTextureSize), false, true}.contains(double(size));
}

double TerrainCamera::snowFrameBytes(int bytesPerTexel, int samples, int depthBits, const PixelRect& carried,
                                     const PixelRect& region) {
    const double texel = double(bytesPerTexel);
    const double multi = texel * double(samples);
    const bool msaa = samples > 1;
    const double c = double(carried.area()), r = double(region.area());
    // A multisampled target is copied into by a drawn quad (read the texel, write its samples);
    // the impact image is resolved wherever the target was drawn since its last resolve.
    double bytes = c * (msaa ? texel + multi : 2.0 * texel);
    bytes += r * (multi + double(depthBits / 8) * double(samples));  // clear colour and depth
    bytes += msaa ? double(carried.united(region).area()) * (multi + texel) : r * 2.0 * texel;
    bytes += r * 3.0 * texel;                                       // combine reads
    bytes += r * multi;                                             // combine writes
    bytes += msaa ? r * (multi + texel) : 0.0;                      // resolved for its readers
    return bytes;
}
}  // namespace tarla
