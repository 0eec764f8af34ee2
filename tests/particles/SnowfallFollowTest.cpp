// The snowfall of each winter level, with the level's own settings, over a chase camera that is
// parked and that drives at 50 km/h: the flakes in the camera's view, read back from the GPU,
// stay at least 70 % of the parked count, and a parked sky falls as it did.
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include "ParticleFixture.h"
#include "shared/render/Frustum.h"

namespace tarla::testing {
namespace {
using nlohmann::json;

json levelFile(int level) {
    std::ifstream in(std::string(TARLA_SOURCE_ASSETS) + "/scenes/level" + std::to_string(level) + ".json");
    return json::parse(in);
}
const json& named(const json& objects, const std::string& name) {
    for (const json& o : objects)
        if (o.value("name", "") == name) return o;
    throw std::runtime_error("no object " + name);
}
vec3 vec(const json& j) { return vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); }

class SnowfallFollowTest : public ParticleFixture, public ::testing::WithParamInterface<int> {
protected:
    // The level's snowfall on a sky that hangs where the level hangs it off the chase camera
    // (its effectors and the car's colliders left out: they are the same parked and moving).
    ParticleRendererGPU& levelSnowfall(const json& level, SceneObject& rig) {
        const json& snowfall = named(level["objects"], "Snowfall")["components"][0];
        auto& s = system();
        using P = ParticleRendererGPU;
        const std::pair<const char*, float P::*> floats[] = {
            {"fillShape", &P::fillShape}, {"randomizeInitDir", &P::randomizeInitDir},
            {"minInitSpeed", &P::minInitSpeed}, {"maxInitSpeed", &P::maxInitSpeed},
            {"minInheritSpeedMultiplier", &P::minInheritSpeedMultiplier},
            {"maxInheritSpeedMultiplier", &P::maxInheritSpeedMultiplier}, {"emitterLead", &P::emitterLead},
            {"minLifeTime", &P::minLifeTime}, {"maxLifeTime", &P::maxLifeTime}, {"minDrag", &P::minDrag},
            {"maxDrag", &P::maxDrag}, {"minFloorDrag", &P::minFloorDrag}, {"maxFloorDrag", &P::maxFloorDrag},
            {"minFloorSpread", &P::minFloorSpread}, {"maxFloorSpread", &P::maxFloorSpread},
            {"minBounciness", &P::minBounciness}, {"maxBounciness", &P::maxBounciness},
            {"bounceSlideThreshold", &P::bounceSlideThreshold}, {"radius", &P::radius},
            {"groundLevel", &P::groundLevel}, {"groundThreshold", &P::groundThreshold}};
        for (const auto& [key, field] : floats)
            if (snowfall.contains(key)) s.*field = snowfall[key].get<float>();
        s.particlesLoad = snowfall["particlesLoad"].get<int>();
        s.emitterSize = vec(snowfall["emitterSize"]);
        EXPECT_EQ(snowfall["emitterShape"], "Box");
        s.emitterShape = EmitterShape::Box;
        EXPECT_EQ(snowfall["emitterTransform"], "CameraRig/FlakeSky");
        const json& sky = named(named(level["objects"], "CameraRig")["children"], "FlakeSky");
        s.emitterTransform = &object("FlakeSky", vec(sky["position"]), &rig).transform();
        return s;
    }

    // The mean number of living flakes inside the view of a chase camera that follows a car
    // driving straight on at `speed`, over two seconds once the sky has filled.
    float flakesInView(int level, float speed) {
        const json file = levelFile(level);
        const vec3 car = vec(named(file["objects"], "Vehicle")["position"]);
        const float fov = named(named(file["objects"], "CameraRig")["children"], "Main Camera")["components"][0]
                              .value("fieldOfView", 55.0f);
        // Where the chase camera settles: 6.5 m behind and 2.4 m above, looking at the car's roof.
        const vec3 eye = car + vec3(0.0f, 2.4f, -6.5f), focus = car + vec3(0.0f, 1.0f, 0.0f);
        const quat look = glm::quatLookAtLH(glm::normalize(focus - eye), vec3(0, 1, 0));
        SceneObject& rig = object("CameraRig", eye);
        rig.transform().localRotation = look;
        ParticleRendererGPU& s = levelSnowfall(file, rig);

        const float dt = 1.0f / 30.0f;
        const mat4 projection = glm::perspective(glm::radians(fov), 16.0f / 9.0f, 0.3f, 120.0f);
        float counted = 0.0f;
        int samples = 0;
        for (int i = 0; i < 480; ++i) {
            rig.transform().localPosition = eye + vec3(0.0f, 0.0f, speed * dt * static_cast<float>(i));
            frame(dt);
            if (i < 420 || i % 15 != 0) continue;
            // The camera looks along its +z: mirror x so that GL's -z view is the camera's +z.
            const mat4 view = glm::scale(mat4(1.0f), vec3(-1, 1, -1)) * rig.transform().toLocalMatrix();
            const Frustum frustum = Frustum::fromViewProjection(projection * view);
            counted += static_cast<float>(countFlakes(flakes(s), [&](const Particle& p) {
                if (p.speedLife.w <= 0.0f) return false;
                for (const vec4& plane : frustum.planes)
                    if (glm::dot(vec3(plane), vec3(p.position)) + plane.w < 0.0f) return false;
                return true;
            }));
            ++samples;
        }
        return counted / static_cast<float>(samples);
    }
};

TEST_P(SnowfallFollowTest, AtFiftyKilometresAnHourTheViewKeepsMostOfItsFlakes) {
    const float parked = flakesInView(GetParam(), 0.0f);
    scene->destroy();
    scene = std::make_unique<Scene>("particles", 0);
    const float driving = flakesInView(GetParam(), 50.0f / 3.6f);
    EXPECT_GT(parked, 1000.0f) << "the parked camera sees the snowfall";
    EXPECT_GE(driving, 0.7f * parked) << "parked " << parked << ", driving " << driving;
}

INSTANTIATE_TEST_SUITE_P(WinterLevels, SnowfallFollowTest, ::testing::Values(12, 15, 18, 19, 20, 21, 22, 23, 24, 25),
                         [](const auto& info) { return "level" + std::to_string(info.param); });
}  // namespace
}  // namespace tarla::testing
