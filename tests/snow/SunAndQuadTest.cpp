// The sun direction for shaders and the quad mesh builder.
#include "SnowScene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/render/PropertyBlock.h"
#include "shared/render/Shader.h"
#include "shared/render/Light.h"
#include "snow/MeshPlane.h"
#include "snow/PassSunDir.h"

namespace tarla::test {
namespace {
// Reads back what components leave in global state: a shader property and the log. The tests add
// their own objects to the empty scene from SetUp and do not call buildSnow.
class SunAndQuadTest : public SnowScene {
protected:
    static vec4 published() {
        const PropertyValue* v = Shader::global("_WorldDirectionalLightPos");
        // An unset property gives -9 in each component, which no unit direction can come near, so
        // a missing publisher fails the comparisons.
        return v ? v->vector : vec4(-9.0f);
    }
    static int errors(const std::string& text) {
        int n = 0;
        // The comparison adds 0 or 1. SetUp clears the log, so counts start from zero in each
        // test.
        for (const auto& line : Log::lines()) n += line.level == Log::Level::Error && line.text == text;
        return n;
    }
};

TEST_F(SunAndQuadTest, SunDirectionPointsTowardsTheSun) {
    struct Case {
        vec3 euler;
        vec4 expected;
    };
    // Each expected value is the light's forward axis negated, with w = 0. A pitch of 45 degrees
    // turns +z to (0, -0.707, 0.707), so the sun lies at (0, 0.707, -0.707).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, -1, 0}},      // shining along +z: the sun is behind, at -z
        {{90, 0, 0}, {0, 1, 0, 0}},      // shining straight down: the sun is overhead
        {{0, 90, 0}, {-1, 0, 0, 0}},     // shining along +x
        {{45, 0, 0}, {0, 0.70710678f, -0.70710678f, 0}},
    };
    SceneObject& sun = object("Sun");
    add<PassSunDir>(sun);
    start();
    for (const Case& c : cases) {
        sun.transform().localRotation = quatFromEulerDegrees(c.euler);
        // Read before the cameras render: the renderer publishes its Light's direction under the
        // same name (in a level both sit on the sun and agree).
        scene->runFirstFrames();
        scene->runUpdate();
        const vec4 v = published();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << c.euler.x << "," << c.euler.y;
    }
    // Too short a vector has no usable direction and gives zero, even at a length of 0.000005; a
    // length of 2 is normalised as well as negated.
    EXPECT_EQ(PassSunDir::towardsSun(vec3(0.0f)), vec4(0.0f));
    EXPECT_EQ(PassSunDir::towardsSun(vec3(0.0f, 0.0f, 0.000005f)), vec4(0.0f));
    EXPECT_EQ(PassSunDir::towardsSun(vec3(0.0f, 0.0f, 2.0f)), vec4(0.0f, 0.0f, -1.0f, 0.0f));
}

TEST_F(SunAndQuadTest, TheRendererDrawsWithTheDirectionThePublisherGaveWhileItPublishes) {
    // The scene's light shines one way, the publisher (on another object) another: every draw
    // of the frame sees the publisher's, until it stops publishing.
    SceneObject& light = object("Light");
    // Pitch 90 puts the light's sun at (0, 1, 0) and yaw 90 puts the publisher's at (-1, 0, 0), so
    // the result shows whose value won.
    light.transform().localRotation = quatFromEulerDegrees(vec3(90, 0, 0));
    add<Light>(light);
    SceneObject& sun = object("Sun");
    sun.transform().localRotation = quatFromEulerDegrees(vec3(0, 90, 0));
    PassSunDir& publisher = add<PassSunDir>(sun);
    SceneObject& view = object("View", vec3(0, 1, -3));
    add<Camera>(view);
    start();
    frames(2);
    const vec4 fromPublisher = published();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fromPublisher[i], vec4(-1, 0, 0, 0)[i], 1e-5f);
    publisher.enabled = false;
    frames(1);
    const vec4 fromLight = published();
    EXPECT_NEAR(fromLight.y, 1.0f, 1e-5f);
}

TEST_F(SunAndQuadTest, QuadIsBuiltAsItsTableSays) {
    SceneObject& o = object("Quad", vec3(5.0f, 1.0f, 0.0f));
    auto& r = add<MeshRenderer>(o);
    r.materials = {&gameMaterial("materials/lit_grey.json")};
    auto& quad = add<MeshPlane>(o);
    start();
    frame();
    const Mesh& m = *quad.mesh();
    EXPECT_EQ(m.name, "NewPlane");
    EXPECT_EQ(r.mesh(), &m);
    // The corners are centred on zero although the object stands at x = 5: they are in local
    // space.
    EXPECT_EQ(m.vertices(), (std::vector<vec3>{{-2, -2, 0.01f}, {2, -2, 0.01f}, {2, 2, 0.01f}, {-2, 2, 0.01f}}));
    // Here u follows the corner's y and v its x: (2, -2) gets (0, 1).
    EXPECT_EQ(m.uvs(), (std::vector<vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(m.normals().size(), 4u);
    EXPECT_EQ(errors("Mesh does not contain Mesh Filter!"), 0);
}

TEST_F(SunAndQuadTest, EditableQuadTakesTheMarkersWorldPositionsAsTheyAre) {
    SceneObject& o = object("Quad", vec3(5.0f, 1.0f, 0.0f));
    // Rotation and scale are set so that converting the markers into local space would change the
    // numbers expected below.
    o.transform().localRotation = quatFromEulerDegrees(vec3(0.0f, 30.0f, 0.0f));
    o.transform().localScale = vec3(2.0f);
    add<MeshRenderer>(o).materials = {&gameMaterial("materials/lit_grey.json")};
    auto& quad = add<MeshPlane>(o);
    Transform* markers[4];
    for (int i = 0; i < 4; ++i) markers[i] = &object("P" + std::to_string(i + 1), vec3(float(i), 0.0f, 3.0f)).transform();
    quad.p1 = markers[0];
    quad.p2 = markers[1];
    quad.p3 = markers[2];
    quad.p4 = markers[3];
    start();
    frame();
    EXPECT_EQ(quad.mesh()->vertices()[0], vec3(-2, -2, 0.01f));  // not editable: markers unread
    quad.Editable = true;
    markers[2]->localPosition = vec3(7.0f, 8.0f, 9.0f);
    frame();
    // The third corner is p3's position after the move, not its first (2, 0, 3), so an editable
    // quad rereads its markers.
    EXPECT_EQ(quad.mesh()->vertices(), (std::vector<vec3>{{0, 0, 3}, {1, 0, 3}, {7, 8, 9}, {3, 0, 3}}));
    EXPECT_EQ(quad.mesh()->uvs(), (std::vector<vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST_F(SunAndQuadTest, MissingRendererIsLoggedAtStartAndEveryEditableFrame) {
    SceneObject& o = object("Quad");
    auto& quad = add<MeshPlane>(o);
    start();
    frames(3);
    EXPECT_EQ(errors("Mesh does not contain Mesh Filter!"), 1);
    quad.Editable = true;
    frames(3);
    // One from the start plus one for each of the three editable frames; the earlier three frames
    // added none.
    EXPECT_EQ(errors("Mesh does not contain Mesh Filter!"), 4);
}
}  // namespace
}  // namespace tarla::test
