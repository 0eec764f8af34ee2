#pragma once
#include "shared/Math.h"

namespace tarla {
// Where the camera looks from: the matrices draws are made with. Setting a view also sets the
// global shader values _MatrixV, _MatrixP, _MatrixVP, _MatrixInvVP, _CameraPos (w = 1) and
// _ProjectionParams (1, near, far, 1 / far); each draw adds _ObjectToWorld, _WorldToObject and
// _MatrixMVP.
struct View {
    mat4 view{1.0f};
    mat4 projection{1.0f};
    vec3 position{0.0f};
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;

    static View perspective(vec3 eye, vec3 target, vec3 up, float fovYDegrees, float aspect, float nearPlane,
                            float farPlane);
    // Orthographic view of half-height `size` (the camera's orthographic size).
    static View orthographic(vec3 eye, vec3 target, vec3 up, float size, float aspect, float nearPlane,
                             float farPlane);
};
}  // namespace tarla
