// The snow height camera's window following its target (see SnowWindow).
#include <algorithm>
#include <cstdlib>
#include "shared/Time.h"
#include "shared/Transform.h"
#include "shared/render/Draw.h"
#include "shared/render/GpuDevice.h"
#include "snow/TerrainCamera.h"
#include "snow/TerrainDeformCollider.h"

namespace tarla {
void TerrainCamera::bindFill(Material& m) const {
    m.setTexture("_InitTex", initHeight);
    m.setVector("_InitRow0", vec4(window_.fillRow(0), 0.0f));
    m.setVector("_InitRow1", vec4(window_.fillRow(1), 0.0f));
    m.setFloat("_Tilling", tillingInit);
    m.setFloat("_InitMin", initMin);
    m.setFloat("_InitMax", initMax);
    m.setVector("_FillToGround0", vec4(window_.groundRow(0), 0.0f));
    m.setVector("_FillToGround1", vec4(window_.groundRow(1), 0.0f));
    const vec2 size(groundMaskRect.z - groundMaskRect.x, groundMaskRect.w - groundMaskRect.y);
    const bool masked = groundMask && size.x > 0.0f && size.y > 0.0f;
    m.setTexture("_GroundMask", masked ? groundMask : nullptr);
    m.setVector("_GroundMaskRect", masked ? vec4(groundMaskRect.x, groundMaskRect.y, 1.0f / size.x, 1.0f / size.y) : vec4(0.0f));
    m.setFloat("_MaskedHeight", maskedHeight);
}

void TerrainCamera::followTheTarget() {
    // In the physics step, before the world places its colliders: the floor's collider is where
    // the window is when the painters cast their rays in this frame's updates.
    if (!followTarget || !snowRenderMat || firstFrame_) return;
    if (movedInFrame_ == Time::frameNumber()) return;
    const ivec2 off = window_.texelsFromCentre(followTarget->position());
    if (std::max(std::abs(off.x), std::abs(off.y)) < std::max(followStep, 1)) return;
    moveWindow(off);
}

void TerrainCamera::moveWindow(ivec2 texels) {
    if (!snowRenderMat || firstFrame_ || texels == ivec2(0)) return;
    movedInFrame_ = Time::frameNumber();
    ++windowMoves_;
    const vec3 offset = window_.move(texels);
    Transform& floor = floorObj->transform();
    floor.setPosition(floor.position() + offset);
    placeCamera();
    const ivec2 size(renderTextureSize);
    pressed_.moveBy(texels, size);
    // Both state textures get the moved state, so whichever one a reader holds this frame (the
    // collider's dispatch reads the one handed last frame) shows the snow where the floor is now,
    // and nothing needs carrying into the next target.
    region_ = PixelRect{};
    carried_ = PixelRect{};
    if (snowCollider) snowCollider->heightsMovedEverywhere();
    if (!render::currentGpu()) return;
    RenderTexture* current = currentState();
    RenderTexture* other = current == _rT1.get() ? _rT2.get() : _rT1.get();
    Material& shift = *tillingInitMat;
    bindFill(shift);
    shift.setFloat("_Min", initMin);
    shift.setFloat("_Max", initMax);
    shift.setVector("_Shift", vec4(float(texels.x), float(texels.y), 0.0f, 0.0f));
    shift.setVector("_FillOffset", vec4(window_.fillOffset(), 0.0f, 0.0f));
    shift.setFloat("_FillFromInit", 1.0f);
    Draw::blit(*current, other, shift, 1);
    Draw::blit(*other, current);
    shiftSplat(texels);
}

void TerrainCamera::shiftSplat(ivec2 texels) {
    // The splat map is addressed by the floor's uv, the state turned by half a turn: a ground
    // point's splat texel moves the other way, by as many of the splat's texels.
    Texture* bound = snowRenderMat->textureProperty("_Splat");
    if (!bound || !bound->isRenderTexture()) return;
    auto& splat = static_cast<RenderTexture&>(*bound);
    const vec2 ratio = vec2(float(splat.width()), float(splat.height())) / float(renderTextureSize);
    const ivec2 shiftBy(glm::round(-vec2(texels) * ratio));
    Material& shift = *tillingInitMat;
    shift.setVector("_Shift", vec4(float(shiftBy.x), float(shiftBy.y), 0.0f, 0.0f));
    shift.setFloat("_FillFromInit", 0.0f);
    shift.setColor("_FillColor", vec4(0.0f, 0.0f, 0.0f, 1.0f));  // nothing painted
    RenderTexture* copy = RenderTexture::takeTemporary(splat.width(), splat.height(), 0, splat.format());
    Draw::blit(splat, copy, shift, 1);
    Draw::blit(*copy, &splat);
    RenderTexture::returnTemporary(copy);
    shift.setFloat("_FillFromInit", 1.0f);
}
}  // namespace tarla
