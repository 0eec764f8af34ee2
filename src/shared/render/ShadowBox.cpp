#include "shared/render/ShadowBox.h"
#include <algorithm>
#include <cmath>

namespace tarla {
namespace {
vec3 unproject(const mat4& inverseViewProjection, vec3 ndc) {
    const vec4 p = inverseViewProjection * vec4(ndc, 1.0f);
    return vec3(p) / p.w;
}
}  // namespace

ShadowBox ShadowBox::fit(const View& camera, vec3 towardsSun, float distance, int mapTexels) {
    ShadowBox box;
    const float len = glm::length(towardsSun);
    const vec3 rays = len > 1e-6f ? -towardsSun / len : vec3(0.0f, -1.0f, 0.0f);
    // Any up works as long as it stays put while the sun does; straight overhead needs another.
    const vec3 up = std::abs(rays.y) > 0.99f ? vec3(0.0f, 0.0f, 1.0f) : vec3(0.0f, 1.0f, 0.0f);
    box.rotation_ = glm::lookAt(vec3(0.0f), rays, up);

    // The view's corners at the near plane and at the shadow distance (depth is linear along
    // each edge of the frustum, perspective or not).
    const mat4 inverse = glm::inverse(camera.projection * camera.view);
    const float span = camera.farPlane - camera.nearPlane;
    const float t = span > 0.0f ? std::clamp((distance - camera.nearPlane) / span, 0.0f, 1.0f) : 1.0f;
    vec3 nearCorners[4], farCorners[4];
    vec3 nearCentre(0.0f), farCentre(0.0f);
    const vec2 xy[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const vec3 n = unproject(inverse, vec3(xy[i], -1.0f));
        const vec3 f = unproject(inverse, vec3(xy[i], 1.0f));
        nearCorners[i] = n;
        farCorners[i] = n + (f - n) * t;
        nearCentre += nearCorners[i] * 0.25f;
        farCentre += farCorners[i] * 0.25f;
    }
    // The sphere's centre on the view's axis, as far from the near corners as from the far ones.
    const vec3 axis = farCentre - nearCentre;
    const float axisLength2 = glm::dot(axis, axis);
    float s = 0.0f;
    if (axisLength2 > 1e-8f) {
        const float a2 = glm::dot(nearCorners[0] - nearCentre, nearCorners[0] - nearCentre);
        const float b2 = glm::dot(farCorners[0] - farCentre, farCorners[0] - farCentre);
        s = std::clamp((axisLength2 + b2 - a2) / (2.0f * axisLength2), 0.0f, 1.0f);
    }
    const vec3 centre = nearCentre + axis * s;
    float radius = 0.0f;
    for (int i = 0; i < 4; ++i)
        radius = std::max({radius, glm::distance(centre, nearCorners[i]), glm::distance(centre, farCorners[i])});
    // Whole quarter metres: rounding noise as the camera moves must not change the texel size.
    radius = std::max(std::ceil(radius * 4.0f) / 4.0f, 0.25f);

    box.halfSize_ = radius;
    box.texelSize_ = 2.0f * radius / float(std::max(mapTexels, 1));
    const vec3 c = box.toLight(centre);
    box.centre_ = glm::round(vec2(c) / box.texelSize_) * box.texelSize_;
    box.receiverNear_ = c.z - radius;
    box.receiverFar_ = c.z + radius;
    return box;
}

vec3 ShadowBox::toLight(vec3 world) const {
    const vec3 p = vec3(rotation_ * vec4(world, 1.0f));
    return {p.x, p.y, -p.z};
}

bool ShadowBox::reaches(const Bounds& worldBox, float& nearDepth, float& farDepth) const {
    const vec3 c = toLight(worldBox.center());
    const vec3 half = worldBox.size() * 0.5f;
    vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(vec3(rotation_[axis])) * half[axis];
    if (std::abs(c.x - centre_.x) > halfSize_ + extent.x || std::abs(c.y - centre_.y) > halfSize_ + extent.y)
        return false;
    nearDepth = c.z - extent.z;
    farDepth = c.z + extent.z;
    return nearDepth <= receiverFar_;
}

View ShadowBox::view(float nearDepth, float farDepth) const {
    View v;
    v.view = rotation_;
    v.projection = glm::ortho(centre_.x - halfSize_, centre_.x + halfSize_, centre_.y - halfSize_,
                              centre_.y + halfSize_, nearDepth, farDepth);
    v.position = vec3(glm::transpose(rotation_) * vec4(centre_, -nearDepth, 1.0f));
    v.nearPlane = nearDepth;
    v.farPlane = farDepth;
    return v;
}
}  // namespace tarla
