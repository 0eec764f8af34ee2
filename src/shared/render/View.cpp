/*
 * Builds the camera matrices together with the eye position and clip distances they came from, so
 * the fields of a View agree. Both kinds share the same lookAt step, where `up` must not be
 * parallel to the viewing direction.
 */
#include "shared/render/View.h"

namespace tarla {
View View::perspective(vec3 eye, vec3 target, vec3 up, float fovYDegrees, float aspect, float nearPlane,
                       float farPlane) {
    View v;
    v.view = glm::lookAt(eye, target, up);
    v.projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
    v.position = eye;
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    return v;
}

View View::orthographic(vec3 eye, vec3 target, vec3 up, float size, float aspect, float nearPlane,
                        float farPlane) {
    View v;
    v.view = glm::lookAt(eye, target, up);
    // The width follows from the aspect: size 5 and aspect 2 show 20 units across and 10 up.
    v.projection = glm::ortho(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    v.position = eye;
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    return v;
}
}  // namespace tarla
