// The shipped levels' obstacles (trigger volumes tagged "kaza"), as each level shows them: no two
// of them overlap, so no bale stands doubled inside another.
#include "EngineRig.h"
#include "app/GameComponents.h"
#include <gtest/gtest.h>
#include <string>
#include <cmath>
#include <vector>
#include "TempDir.h"
#include "TestData.h"
#include "platform/runtime/Engine.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/BoxCollider.h"
#include "Collect.h"

namespace tarla {
namespace {
// A collider's box in the world: centre, unit axes and half sizes along them.
struct Box {
    std::string path;
    vec3 centre;
    vec3 axis[3];
    vec3 half;
};

std::string pathOf(const SceneObject& o) { return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name; }

Box worldBox(const SceneObject& o, const BoxCollider& c) {
    const mat4 m = o.transform().toWorldMatrix();
    Box b{pathOf(o), vec3(m * vec4(c.center, 1.0f)), {}, {}};
    for (int i = 0; i < 3; ++i) {
        const vec3 a = vec3(m[i]);
        b.axis[i] = glm::normalize(a);
        b.half[i] = glm::length(a) * c.size[i] * 0.5f;
    }
    return b;
}

// Separating axes: two boxes overlap unless their shadows on one of the 15 axes are apart. Boxes
// that only touch (within a millimetre) do not count.
bool overlap(const Box& a, const Box& b) {
    std::vector<vec3> axes;
    for (int i = 0; i < 3; ++i) {
        axes.push_back(a.axis[i]);
        axes.push_back(b.axis[i]);
        for (int j = 0; j < 3; ++j)
            if (vec3 c = glm::cross(a.axis[i], b.axis[j]); glm::length(c) > 1e-4f) axes.push_back(glm::normalize(c));
    }
    const vec3 d = b.centre - a.centre;
    for (const vec3& n : axes) {
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::abs(glm::dot(a.axis[i], n));
            rb += b.half[i] * std::abs(glm::dot(b.axis[i], n));
        }
        if (std::abs(glm::dot(d, n)) >= ra + rb - 1e-3f) return false;
    }
    return true;
}

class LevelObstaclesTest : public ::testing::TestWithParam<int>, protected tarla::testing::EngineRig {};

TEST_P(LevelObstaclesTest, NoTwoObstaclesOverlap) {
    Log::setEcho(false);
    const int n = GetParam();
    testing::TempDir dir;
    EngineConfig config;
    config.assetsRoot = testing::shippedAssets();
    config.prefsPath = dir.file("prefs.db");
    make(config, [](Engine& e) { registerGameComponents(e); });
    Prefs::writeInt("level" + std::to_string(n) + "on", 1);  // the content switch shows this level's group
    load("level" + std::to_string(n));
    frame();
    std::vector<Box> boxes;
    for (auto& o : scene().objects())
        if (o->tag == "kaza" && o->activeWithParents())
            if (auto* c = o->findComponent<BoxCollider>()) boxes.push_back(worldBox(*o, *c));
    ASSERT_GT(boxes.size(), 10u);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].path << " and " << boxes[j].path;
        }
    stop();  // before the store's folder goes
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelObstaclesTest, ::testing::Range(1, 26),
                         [](const ::testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });
}  // namespace
}  // namespace tarla
