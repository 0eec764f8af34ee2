// The snow height camera's window following its target (see SnowWindow).
#include <algorithm>
#include <array>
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
    m.setFloat("_InitColour", initColour);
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
    Material& fill = *tillingInitMat;
    fill.setVector("_Shift", vec4(float(texels.x), float(texels.y), 0.0f, 0.0f));
    Draw::blit(*current, other, fill, 1);
    // The band that came into view: the drifts of its own ground, as the start window got them.
    bindFill(fill);
    fill.setVector("_FillOffset", vec4(window_.fillOffset(), 0.0f, 0.0f));
    for (const PixelRect& band : comingIntoView(texels, size)) {
        if (band.empty()) continue;
        Draw::setScissor(band);
        Draw::blit(*initHeight, other, fill, 0);
    }
    Draw::clearScissor();
    Draw::blit(*other, current);
    shiftSplat(texels);
}

std::array<PixelRect, 2> TerrainCamera::comingIntoView(ivec2 shift, ivec2 size) {
    // A target texel p takes the source's p + shift: those whose source lies past an edge.
    const int sx = std::clamp(shift.x, -size.x, size.x), sy = std::clamp(shift.y, -size.y, size.y);
    const PixelRect columns = sx >= 0 ? PixelRect{size.x - sx, 0, sx, size.y} : PixelRect{0, 0, -sx, size.y};
    const PixelRect rows = sy >= 0 ? PixelRect{0, size.y - sy, size.x, sy} : PixelRect{0, 0, size.x, -sy};
    return {columns, rows};
}

void TerrainCamera::shiftSplat(ivec2 texels) {
    // The splat map is addressed by the floor's uv, the state turned by half a turn: a ground
    // point's splat texel moves the other way, by as many of the splat's texels.
    Texture* bound = snowRenderMat->textureProperty("_Splat");
    if (!bound || !bound->isRenderTexture()) return;
    auto& splat = static_cast<RenderTexture&>(*bound);
    const ivec2 size(splat.width(), splat.height());
    const vec2 ratio = vec2(size) / float(renderTextureSize);
    const ivec2 shiftBy(glm::round(-vec2(texels) * ratio));
    Material& shift = *tillingInitMat;
    shift.setVector("_Shift", vec4(float(shiftBy.x), float(shiftBy.y), 0.0f, 0.0f));
    RenderTexture* copy = RenderTexture::takeTemporary(size.x, size.y, 0, splat.format());
    // A framebuffer copy where the GPU can (many times cheaper on a software rasterizer).
    if (!Draw::copyShifted(splat, *copy, shiftBy)) Draw::blit(splat, copy, shift, 1);
    // Nothing is painted on the ground that comes into view.
    RenderTexture* previous = Draw::target();
    Draw::setTarget(copy);
    for (const PixelRect& band : comingIntoView(shiftBy, size)) {
        if (band.empty()) continue;
        Draw::setScissor(band);
        Draw::clear(false, true, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    Draw::clearScissor();
    Draw::setTarget(previous);
    Draw::blit(*copy, &splat);
    RenderTexture::returnTemporary(copy);
}
}  // namespace tarla
