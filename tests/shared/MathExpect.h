/*
 * Comparisons for use inside EXPECT_TRUE: each returns an AssertionResult, so a failure prints the
 * values or the angle instead of just "false". The tolerance is absolute and applies to each
 * component, so large coordinates may need a wider eps.
 */
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include "shared/Math.h"

namespace tarla::testing {
inline ::testing::AssertionResult near(vec3 a, vec3 b, float eps = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(eps)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}
// The same rotation: each axis lands within eps (1e-4 is about 0.006 degrees).
inline ::testing::AssertionResult sameRotation(quat a, quat b, float eps = 1e-4f) {
    // Rotated axes are compared, not quaternion components, because q and -q are the same rotation
    // with opposite signs.
    for (vec3 axis : {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)}) {
        const vec3 pa = glm::normalize(a) * axis, pb = glm::normalize(b) * axis;
        if (glm::any(glm::greaterThan(glm::abs(pa - pb), vec3(eps)))) {
            // Rounding can push the dot product just past 1, where acos would give NaN, hence the
            // clamp.
            const float degrees = glm::degrees(std::acos(glm::clamp(glm::dot(pa, pb), -1.0f, 1.0f)));
            return ::testing::AssertionFailure() << "axis (" << axis.x << ", " << axis.y << ", " << axis.z
                                                 << ") lands " << degrees << " degrees apart";
        }
    }
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult nearIdentity(const mat4& m, float eps = 1e-4f) {
    // glm indexes the column first, so the failure message names column, then row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > eps)
                return ::testing::AssertionFailure() << "element [" << c << "][" << r << "] is " << m[c][r];
    return ::testing::AssertionSuccess();
}
}  // namespace tarla::testing
