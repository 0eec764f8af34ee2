#pragma once
#include "shared/Math.h"

namespace tarla {
class Transform;

// Where the snow state's texels lie on the ground while the snow follows a target. The snow
// floor is level and square; the state texture sees it from below, so its texel x runs along the
// floor's -right and its texel y along the floor's forward. The window moves in whole texels, so
// a texel that stays in view keeps its value exactly, and the ground's initial drifts stay where
// they were at the start (the band that comes into view, and the ground outside the window, are
// filled from the start window's mapping).
class SnowWindow {
public:
    // `floor` as it is at the start, the plane's side in metres, the state's side in texels.
    void start(const Transform& floor, float planeSize, int texels);

    float texelSize() const { return texelSize_; }
    int texels() const { return texels_; }
    // The world centre of the window now.
    vec3 centre() const { return centre_; }
    // Texels the window has moved since the start, in state texel axes.
    ivec2 moved() const { return moved_; }

    // The whole texels `world` lies from the window's centre, towards zero.
    ivec2 texelsFromCentre(vec3 world) const;
    // The world offset of a move by `texels`.
    vec3 worldOffset(ivec2 texels) const;
    // Moves the window by `texels`; returns the world offset to move the floor by.
    vec3 move(ivec2 texels);

    // The initial fill's texture coordinate at ground point (x, z), tiling not applied:
    // (row0 . (x, z, 1), row1 . (x, z, 1)). The start window's state texel p has (p + 0.5) / texels.
    vec3 fillRow(int axis) const { return axis == 0 ? row0_ : row1_; }
    // The inverse: ground x (axis 0) or z (axis 1) of a start window uv, row . (u, v, 1).
    vec3 groundRow(int axis) const { return axis == 0 ? ground0_ : ground1_; }
    // The start window's uv (the same coordinate) of a state texel of the window now: add this to
    // the texel's own (p + 0.5) / texels.
    vec2 fillOffset() const { return vec2(moved_) / float(texels_); }
    // The ground rectangle the window covers now: min x, min z, max x, max z.
    vec4 groundRect() const;

private:
    vec3 axisX_{-1.0f, 0.0f, 0.0f};
    vec3 axisY_{0.0f, 0.0f, 1.0f};
    vec3 start_{0.0f};
    vec3 centre_{0.0f};
    vec3 row0_{0.0f};
    vec3 row1_{0.0f};
    vec3 ground0_{0.0f};
    vec3 ground1_{0.0f};
    float planeSize_ = 1.0f;
    float texelSize_ = 1.0f;
    int texels_ = 1;
    ivec2 moved_{0};
};
}  // namespace tarla
