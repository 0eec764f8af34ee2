#pragma once
// Vectors, matrices, quaternions and colours for game code: GLM, single precision.
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace tarla {
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::ivec2;
using Color = glm::vec4;  // RGBA, 0..1

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
quat quatFromEulerDegrees(vec3 euler);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of quatFromEulerDegrees.
vec3 eulerDegreesFromQuat(quat q);
}  // namespace tarla
