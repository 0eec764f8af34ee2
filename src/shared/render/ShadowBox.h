#pragma once
#include "shared/Math.h"
#include "shared/render/Mesh.h"
#include "shared/render/View.h"

namespace tarla {
// The part of the world the sun's shadow map covers: a square seen straight down the sun's
// rays around the stretch of a camera's view that gets shadows (out to the shadow distance).
// The square is as wide as the sphere around that stretch, so it keeps its size as the camera
// turns, and its centre moves in whole map texels, so shadow edges do not crawl as the camera
// drives along.
//
// Light space: x and y across the rays, depth along them (growing away from the sun).
class ShadowBox {
public:
    // `camera` gives the view's matrices and clip planes; `towardsSun` need not be unit length.
    static ShadowBox fit(const View& camera, vec3 towardsSun, float distance, int mapTexels);

    vec3 toLight(vec3 world) const;
    // Whether a world box reaches across the rays into the square, and not wholly behind every
    // point of the view it could shade; with the depths it spans along the rays.
    bool reaches(const Bounds& worldBox, float& nearDepth, float& farDepth) const;
    // The sun's view of the square with depths nearDepth..farDepth.
    View view(float nearDepth, float farDepth) const;

    vec2 centre() const { return centre_; }
    float halfSize() const { return halfSize_; }
    float texelSize() const { return texelSize_; }
    // The depths along the rays of the sphere around the shadowed stretch of the view.
    float receiverNear() const { return receiverNear_; }
    float receiverFar() const { return receiverFar_; }

private:
    mat4 rotation_{1.0f};  // world to light space (looking along the rays, -z)
    vec2 centre_{0.0f};
    float halfSize_ = 1.0f;
    float texelSize_ = 1.0f;
    float receiverNear_ = 0.0f;
    float receiverFar_ = 0.0f;
};
}  // namespace tarla
