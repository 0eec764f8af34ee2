#include "snow/SnowWindow.h"
#include <cassert>
#include <cmath>
#include "shared/Transform.h"

namespace tarla {
void SnowWindow::start(const Transform& floor, float planeSize, int texels) {
    assert(planeSize > 0.0f && texels > 0);
    axisX_ = -floor.right();
    axisY_ = floor.forward();
    start_ = floor.position();
    centre_ = start_;
    planeSize_ = planeSize;
    texels_ = texels;
    texelSize_ = planeSize / float(texels);
    moved_ = ivec2(0);
    // The start window's uv of a ground point: its offset from the centre along the texel axes,
    // over the plane's side, plus a half.
    const vec2 c(start_.x, start_.z);
    const vec2 ax(axisX_.x, axisX_.z), ay(axisY_.x, axisY_.z);
    row0_ = vec3(ax / planeSize, 0.5f - glm::dot(ax, c) / planeSize);
    row1_ = vec3(ay / planeSize, 0.5f - glm::dot(ay, c) / planeSize);
    // Ground = c + (u - 0.5) * side * ax + (v - 0.5) * side * ay.
    const vec2 o = c - (ax + ay) * (0.5f * planeSize);
    ground0_ = vec3(ax.x * planeSize, ay.x * planeSize, o.x);
    ground1_ = vec3(ax.y * planeSize, ay.y * planeSize, o.y);
}

ivec2 SnowWindow::texelsFromCentre(vec3 world) const {
    const vec3 d = world - centre_;
    return ivec2(int(std::trunc(glm::dot(d, axisX_) / texelSize_)), int(std::trunc(glm::dot(d, axisY_) / texelSize_)));
}

vec3 SnowWindow::worldOffset(ivec2 texels) const {
    return (axisX_ * float(texels.x) + axisY_ * float(texels.y)) * texelSize_;
}

vec3 SnowWindow::move(ivec2 texels) {
    moved_ += texels;
    // From the start, not by adding offsets up: the centre stays on the start's texel grid.
    const vec3 now = start_ + worldOffset(moved_);
    const vec3 offset = now - centre_;
    centre_ = now;
    return offset;
}

vec4 SnowWindow::groundRect() const {
    const vec3 half = (glm::abs(axisX_) + glm::abs(axisY_)) * (planeSize_ * 0.5f);
    return vec4(centre_.x - half.x, centre_.z - half.z, centre_.x + half.x, centre_.z + half.z);
}
}  // namespace tarla
