// The snow and flake components take only values a phone can draw: every number field has a
// range, and a scene value at its edge loads while one just past it is refused with the file and
// the JSON pointer of the value. The lists the flakes read, the kernel an emitter shape runs and
// the snow camera's far plane are held to what the GPU programs can do.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>
#include "Collect.h"
#include "HostileFiles.h"
#include "TestData.h"
#include "TempDir.h"
#include "shared/Scene.h"

namespace tarla {
namespace {
using testing::HostileTree;

// A tree with the assets the components' required fields name: a shader, a material, a texture
// and compute programs of three and of two kernels. Nothing is compiled: the readers check the
// values, not the GPU.
class SnowFlakeTree {
public:
    SnowFlakeTree() {
        tree_.write("shaders/s.vert", "void main() {}\n");
        tree_.write("shaders/s.frag", "void main() {}\n");
        tree_.write("shaders/s.json",
                    R"({"name": "S", "passes": [{"name": "Main", "vertex": "shaders/s.vert", "fragment": "shaders/s.frag"}]})");
        tree_.write("materials/m.json", R"({"shader": "shaders/s.json"})");
        tree_.write("textures/t.png", testing::readFile(testing::testData("scenes-broken/assets/ui/box.png")));
        tree_.write("compute/c.comp", "layout(local_size_x = 32) in;\nvoid main() {}\n");
        tree_.write("compute/three.json",
                    R"({"source": "compute/c.comp", "kernels": [{"name": "Spot"}, {"name": "Sphere"}, {"name": "Box"}]})");
        tree_.write("compute/two.json", R"({"source": "compute/c.comp", "kernels": [{"name": "Spot"}, {"name": "Sphere"}]})");
    }
    // Loads a scene of one object "A" whose first component is `component` (a camera and a mesh
    // collider follow it, for the fields that name them).
    DataErrors load(const std::string& component) {
        tree_.write("scenes/s.json", R"({"objects": [{"name": "A", "components": [)" + component +
                                         R"(, {"type": "Camera"}]}]})");
        DataErrors errors;
        collect(tree_.engine().loader().loadFile("scenes/s.json", "s", 0), errors);
        return errors;
    }

private:
    HostileTree tree_;
};

// Each component with the references it cannot load without; the field under test goes after.
std::string componentWith(const std::string& type, const std::string& fields) {
    std::string base;
    if (type == "TerrainCamera")
        base = R"("snowReceiveMat": "materials/m.json", "showDepthShader": "shaders/s.json", "floorObj": "A",
                  "initHeight": "textures/t.png", "tillingInitMat": "materials/m.json", )";
    else if (type == "ParticleRendererGPU")
        base = R"("updateParticles": "compute/three.json", "particleMaterial": "materials/m.json", )";
    else if (type == "WheelTracks")
        base = R"("drawShader": "shaders/s.json", "terrainWithScript": "A", )";
    else if (type == "DrawWithMouse")
        base = R"("drawShader": "shaders/s.json", "mainCamera": "A", )";
    else if (type == "SnowNoise")
        base = R"("snowFallShader": "shaders/s.json", )";
    return R"({"type": ")" + type + R"(", )" + base + fields + "}";
}

enum class Shape { Number, Integer, Vec2, Vec3, Vec4, PowerOfTwo };

struct Bounds {
    const char* type;
    const char* field;
    Shape shape;
    double low, high;
    bool lowOpen;
    const char* expected;  // the range as the error says it
    const char* others;    // other fields the edge values need to load, or ""
};
void PrintTo(const Bounds& b, std::ostream* os) { *os << b.type << "." << b.field; }

// The snow camera's far plane must pass the snow's top: at the far plane's edges the snow is thin.
constexpr const char* farPlane = R"("snowFarPlane": 1000, )";
const Bounds bounds[] = {
    {"TerrainCamera", "tillingInit", Shape::Number, 0, 1000, false, "from 0 to 1000", farPlane},
    {"TerrainCamera", "initMin", Shape::Number, 0, 1, false, "from 0 to 1", farPlane},
    {"TerrainCamera", "initMax", Shape::Number, 0, 1, false, "from 0 to 1", farPlane},
    {"TerrainCamera", "snowThickness", Shape::Number, 0.001, 100, false, "from 0.001 to 100", farPlane},
    {"TerrainCamera", "snowFarPlane", Shape::Number, 0, 1000, true, "above 0, at most 1000", R"("snowThickness": 0.001, )"},
    {"TerrainCamera", "planeSize", Shape::Vec2, 0, 4096, true, "above 0, at most 4096", farPlane},
    {"TerrainCamera", "renderTextureSize", Shape::PowerOfTwo, 16, 1024, false, "a power of two from 16 to 1024", farPlane},
    {"TerrainCamera", "snowSmoothMultiplier", Shape::Number, 0, 10, false, "from 0 to 10", farPlane},
    {"TerrainCamera", "heightImpactStrength", Shape::Number, 0, 10, false, "from 0 to 10", farPlane},
    {"TerrainCamera", "colorImpactStrength", Shape::Number, 0, 10, false, "from 0 to 10", farPlane},
    {"WheelTracks", "_brushSize", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"WheelTracks", "_brushStrength", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"DrawWithMouse", "_brushSize", Shape::Number, 1, 500, false, "from 1 to 500", ""},
    {"DrawWithMouse", "_brushStrength", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"SnowNoise", "flakeAmount", Shape::Number, 0.001, 0.1, false, "from 0.001 to 0.1", ""},
    {"SnowNoise", "flakeOpacity", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"ParticleRendererGPU", "particlesLoad", Shape::Integer, 1, 4096, false, "from 1 to 4096", ""},
    {"ParticleRendererGPU", "fillShape", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"ParticleRendererGPU", "emitterSize", Shape::Vec3, 0, 1000, false, "from 0 to 1000", ""},
    {"ParticleRendererGPU", "randomizeInitDir", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"ParticleRendererGPU", "minLifeTime", Shape::Number, 0, 300, true, "above 0, at most 300", ""},
    {"ParticleRendererGPU", "maxLifeTime", Shape::Number, 0, 300, true, "above 0, at most 300", ""},
    {"ParticleRendererGPU", "fadeIn", Shape::Number, 0.01, 2, false, "from 0.01 to 2", ""},
    {"ParticleRendererGPU", "fadeOut", Shape::Number, -1, 0.99, false, "from -1 to 0.99", ""},
    {"ParticleRendererGPU", "gravity", Shape::Number, -100, 100, false, "from -100 to 100", ""},
    {"ParticleRendererGPU", "color1", Shape::Vec4, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "color2", Shape::Vec4, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "minDrag", Shape::Number, 0, 50, false, "from 0 to 50", ""},
    {"ParticleRendererGPU", "maxDrag", Shape::Number, 0, 50, false, "from 0 to 50", ""},
    {"ParticleRendererGPU", "minFloorDrag", Shape::Number, 0, 0.99, false, "from 0 to 0.99", ""},
    {"ParticleRendererGPU", "maxFloorDrag", Shape::Number, 0, 0.99, false, "from 0 to 0.99", ""},
    {"ParticleRendererGPU", "minFloorSpread", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "maxFloorSpread", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "minBounciness", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"ParticleRendererGPU", "maxBounciness", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"ParticleRendererGPU", "bounceSlideThreshold", Shape::Number, 0, 1000, false, "from 0 to 1000", ""},
    {"ParticleRendererGPU", "minInheritSpeedMultiplier", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "maxInheritSpeedMultiplier", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "minInitSpeed", Shape::Number, 0, 100, false, "from 0 to 100", ""},
    {"ParticleRendererGPU", "maxInitSpeed", Shape::Number, 0, 100, false, "from 0 to 100", ""},
    {"ParticleRendererGPU", "useRandomAngle", Shape::Number, 0, 1, false, "from 0 to 1", ""},
    {"ParticleRendererGPU", "angularSpeed", Shape::Number, -100, 100, false, "from -100 to 100", ""},
    {"ParticleRendererGPU", "minScale", Shape::Number, 0, 20, false, "from 0 to 20", ""},
    {"ParticleRendererGPU", "maxScale", Shape::Number, 0, 20, false, "from 0 to 20", ""},
    {"ParticleRendererGPU", "velocityStretch", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "radius", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "groundThreshold", Shape::Number, 0, 10, false, "from 0 to 10", ""},
    {"ParticleRendererGPU", "groundLevel", Shape::Number, -10000, 10000, false, "from -10000 to 10000", ""},
    {"ParticleRendererGPU", "minImpactScale", Shape::Number, 0, 20, false, "from 0 to 20", ""},
    {"ParticleRendererGPU", "maxImpactScale", Shape::Number, 0, 20, false, "from 0 to 20", ""},
    {"ParticleEffectorGPU", "radius", Shape::Number, 0, 1000, false, "from 0 to 1000", ""},
    {"ParticleEffectorGPU", "force", Shape::Number, -1000, 1000, false, "from -1000 to 1000", ""},
    {"ParticleEffectorGPU", "attraction", Shape::Number, -1000, 1000, false, "from -1000 to 1000", ""},
    {"SphereCollider", "radius", Shape::Number, 0, 1000, false, "from 0 to 1000", ""},
    {"CapsuleCollider", "radius", Shape::Number, 0, 1000, false, "from 0 to 1000", ""},
    {"CapsuleCollider", "height", Shape::Number, 0, 1000, false, "from 0 to 1000", ""},
    {"BoxCollider", "size", Shape::Vec3, 0, 10000, false, "from 0 to 10000", ""},
};

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The value as the field is written: a vector field gets it in every component.
std::string written(Shape shape, double v) {
    const std::string n = numberText(v);
    switch (shape) {
        case Shape::Vec2: return "[" + n + ", " + n + "]";
        case Shape::Vec3: return "[" + n + ", " + n + ", " + n + "]";
        case Shape::Vec4: return "[" + n + ", " + n + ", " + n + ", " + n + "]";
        default: return n;
    }
}

bool vector(Shape shape) { return shape == Shape::Vec2 || shape == Shape::Vec3 || shape == Shape::Vec4; }

// A little past a bound, outwards.
double past(const Bounds& b, double bound, double outwards) {
    if (b.shape == Shape::Integer) return bound + outwards;
    if (b.shape == Shape::PowerOfTwo) return outwards > 0 ? bound * 2 : bound / 2;
    return bound + outwards * (bound == 0 ? 0.001 : std::fabs(bound) * 0.01);
}

class SnowFlakeRangeTest : public ::testing::TestWithParam<Bounds> {
protected:
    DataErrors loadWith(double v) {
        const Bounds& b = GetParam();
        return tree_.load(componentWith(b.type, std::string(b.others) + "\"" + b.field + "\": " + written(b.shape, v)));
    }
    void expectRefused(double v) {
        const Bounds& b = GetParam();
        SCOPED_TRACE(written(b.shape, v));
        const DataErrors errors = loadWith(v);
        ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
        EXPECT_EQ(errors[0].file, "scenes/s.json");
        EXPECT_EQ(errors[0].where, std::string("/objects/0/components/0/") + b.field + (vector(b.shape) ? "/0" : ""));
        EXPECT_NE(errors[0].message.find(std::string("is out of range: expected ") + b.expected), std::string::npos)
            << errors[0].text();
    }
    void expectLoads(double v) {
        SCOPED_TRACE(written(GetParam().shape, v));
        const DataErrors errors = loadWith(v);
        EXPECT_TRUE(errors.empty()) << HostileTree::all(errors);
    }
    SnowFlakeTree tree_;
};

TEST_P(SnowFlakeRangeTest, LoadsAtItsEdgesAndNotPastThem) {
    const Bounds& b = GetParam();
    if (b.lowOpen) expectRefused(b.low);
    else expectLoads(b.low);
    expectLoads(b.high);
    expectRefused(past(b, b.low, -1));
    expectRefused(past(b, b.high, +1));
    if (b.shape == Shape::PowerOfTwo) expectRefused(b.low * 3);
}

INSTANTIATE_TEST_SUITE_P(Fields, SnowFlakeRangeTest, ::testing::ValuesIn(bounds), [](const auto& info) {
    return std::string(info.param.type) + "_" + (info.param.field[0] == '_' ? info.param.field + 1 : info.param.field);
});

// The values that crashed the set-up, failed every dispatch, filled the GPU's memory, flooded
// the log or made frames of many seconds.
struct Measured {
    const char* type;
    const char* field;
    const char* value;
};
void PrintTo(const Measured& m, std::ostream* os) { *os << m.field << " " << m.value; }

class MeasuredValueTest : public ::testing::TestWithParam<Measured> {};

TEST_P(MeasuredValueTest, IsRefused) {
    SnowFlakeTree tree;
    const Measured& m = GetParam();
    const DataErrors errors =
        tree.load(componentWith(m.type, std::string(m.type == std::string("TerrainCamera") ? farPlane : "") + "\"" +
                                             m.field + "\": " + m.value));
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_EQ(errors[0].where, std::string("/objects/0/components/0/") + m.field);
    EXPECT_NE(errors[0].message.find(" is out of range: expected "), std::string::npos) << errors[0].text();
}

INSTANTIATE_TEST_SUITE_P(Values, MeasuredValueTest,
                         ::testing::Values(Measured{"ParticleRendererGPU", "particlesLoad", "67108864"},
                                           Measured{"ParticleRendererGPU", "particlesLoad", "65536"},
                                           Measured{"ParticleRendererGPU", "particlesLoad", "1000000"},
                                           Measured{"TerrainCamera", "renderTextureSize", "0"},
                                           Measured{"TerrainCamera", "renderTextureSize", "4096"},
                                           Measured{"TerrainCamera", "renderTextureSize", "16384"},
                                           Measured{"ParticleRendererGPU", "minScale", "1000000"}),
                         [](const auto& info) { return std::string(info.param.field) + "_" + info.param.value; });

// The kernels read at most this many records of each kind (their uniform blocks' room).
struct ListLimit {
    const char* field;
    int most;
};
void PrintTo(const ListLimit& l, std::ostream* os) { *os << l.field; }

class FlakeListTest : public ::testing::TestWithParam<ListLimit> {};

std::string nulls(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += i ? ", null" : "null";
    return s + "]";
}

TEST_P(FlakeListTest, HoldsNoMoreThanTheFlakesRead) {
    SnowFlakeTree tree;
    const ListLimit& l = GetParam();
    const DataErrors fits = tree.load(componentWith("ParticleRendererGPU", std::string("\"") + l.field + "\": " + nulls(l.most)));
    EXPECT_TRUE(fits.empty()) << HostileTree::all(fits);
    const DataErrors errors =
        tree.load(componentWith("ParticleRendererGPU", std::string("\"") + l.field + "\": " + nulls(l.most + 1)));
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_EQ(errors[0].where, std::string("/objects/0/components/0/") + l.field);
    EXPECT_NE(errors[0].message.find(std::to_string(l.most + 1) + " entries is too many: at most " + std::to_string(l.most)),
              std::string::npos)
        << errors[0].text();
}

INSTANTIATE_TEST_SUITE_P(Lists, FlakeListTest,
                         ::testing::Values(ListLimit{"sphereArray", 64}, ListLimit{"boxArray", 32},
                                           ListLimit{"capsuleArray", 32}, ListLimit{"effectorArray", 16}),
                         [](const auto& info) { return std::string(info.param.field); });

TEST(FlakeKernels, AnEmitterShapeWithoutItsKernelDoesNotLoad) {
    SnowFlakeTree tree;
    const DataErrors errors = tree.load(
        R"({"type": "ParticleRendererGPU", "updateParticles": "compute/two.json", "particleMaterial": "materials/m.json",
            "emitterShape": "Box"})");
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_EQ(errors[0].where, "/objects/0/components/0/emitterShape");
    EXPECT_NE(errors[0].message.find("the Box emitter runs kernel 2 of compute/two.json, which has 2 kernels"), std::string::npos)
        << errors[0].text();
    const DataErrors sphere = tree.load(
        R"({"type": "ParticleRendererGPU", "updateParticles": "compute/two.json", "particleMaterial": "materials/m.json",
            "emitterShape": "Sphere"})");
    EXPECT_TRUE(sphere.empty()) << HostileTree::all(sphere);
}

TEST(SnowCameraRanges, FarPlaneMustPassTheSnowsTop) {
    SnowFlakeTree tree;
    const DataErrors errors = tree.load(componentWith("TerrainCamera", R"("snowThickness": 0.5, "snowFarPlane": 1.5)"));
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_EQ(errors[0].where, "/objects/0/components/0/snowFarPlane");
    EXPECT_NE(errors[0].message.find("snowFarPlane must be more than snowThickness + 1"), std::string::npos) << errors[0].text();
    EXPECT_TRUE(tree.load(componentWith("TerrainCamera", R"("snowThickness": 0.5, "snowFarPlane": 1.6)")).empty());
}

TEST(SnowCameraRanges, PowersOfTwoReadAsText) {
    const FieldRange sides{16, 1024, false, true};
    EXPECT_EQ(sides.text(), "a power of two from 16 to 1024");
    for (double v : {16.0, 32.0, 512.0, 1024.0}) EXPECT_TRUE(sides.contains(v)) << v;
    for (double v : {0.0, 8.0, 48.0, 1000.0, 2048.0, 16.5, -16.0}) EXPECT_FALSE(sides.contains(v)) << v;
}
}  // namespace
}  // namespace tarla
