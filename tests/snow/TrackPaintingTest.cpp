// Wheel tracks, the pointer painter and the snowfall pass on the real renderer and Bullet.
#include <cmath>
#include <cstring>
#include "SnowScene.h"
#include "shared/engine/InputState.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/Physics.h"
#include "shared/render/Draw.h"
#include "snow/DrawWithMouse.h"
#include "snow/SnowNoise.h"
#include "snow/SplatMap.h"
#include "snow/WheelTracks.h"

namespace tarla::test {
namespace {
class TrackPaintingTest : public SnowScene {
protected:
    // The floor alone: its mesh collider on "Ground" carries the floor's uv.
    void buildFloor() {
        SnowSetup s;
        buildSnow(s);
    }
    // The splat texel at a floor uv.
    static vec4 splatAt(const std::vector<vec4>& splat, vec2 uv) {
        const ivec2 t(glm::floor(uv * 1024.0f));
        return splat[size_t(t.y * 1024 + t.x)];
    }
    // The floor's uv under a world point.
    vec2 uvUnder(vec3 p) const { return vec2(0.5f + p.x / setup.plane, 0.5f - p.z / setup.plane); }
};

TEST_F(TrackPaintingTest, WheelsStampWhereTheirRayMeetsTheGroundLayer) {
    buildFloor();
    SceneObject& painter = object("Vehicle");
    auto& tracks = add<WheelTracks>(painter);
    tracks.drawShader = &gameShader("shaders/snow/brush.json");
    tracks.terrainWithScript = floor;
    tracks._brushSize = 3.0f;
    tracks._brushStrength = 1.0f;
    const vec3 near(1.0f, 0.5f, -1.0f), high(-1.0f, 1.5f, 1.0f), overCrate(-2.0f, 0.8f, -2.0f);
    for (vec3 p : {near, high, overCrate}) tracks.wheel.push_back(&object("Wheel", p).transform());
    // A crate on another layer between a wheel and the snow: the ray goes through it.
    SceneObject& crate = object("Crate", vec3(-2.0f, 0.4f, -2.0f));
    add<BoxCollider>(crate).size = vec3(0.5f, 0.1f, 0.5f);
    start();
    frame();
    EXPECT_EQ(tracks.stamps(), 2);
    EXPECT_EQ(floor->findComponent<MeshRenderer>()->material(0)->textureProperty("_Splat"), tracks.splat());
    EXPECT_EQ(tracks.splat()->width(), 1024);
    EXPECT_EQ(tracks.splat()->depthBits(), 0);
    const std::vector<vec4> splat = pixels(*tracks.splat());
    EXPECT_GT(splatAt(splat, uvUnder(near)).r, 0.95f);
    EXPECT_GT(splatAt(splat, uvUnder(overCrate)).r, 0.95f);
    EXPECT_EQ(splatAt(splat, uvUnder(high)).r, 0.0f);
    EXPECT_EQ(splatAt(splat, uvUnder(near) + vec2(8.0f / 1024.0f, 0.0f)).r, 0.0f);
    // Its size and strength were taken at start.
    tracks._brushStrength = 0.0f;
    frame();
    EXPECT_GT(splatAt(pixels(*tracks.splat()), uvUnder(near)).r, 0.95f);
    EXPECT_FLOAT_EQ(tracks.brush()->floatProperty("_Strength"), 1.0f);
}

TEST_F(TrackPaintingTest, NoWheelsNoStamps) {
    buildFloor();
    auto& tracks = add<WheelTracks>(object("Vehicle"));
    tracks.drawShader = &gameShader("shaders/snow/brush.json");
    tracks.terrainWithScript = floor;
    start();
    frames(2);
    EXPECT_EQ(tracks.stamps(), 0);
    for (const vec4& p : pixels(*tracks.splat())) ASSERT_EQ(p, vec4(0.0f, 0.0f, 0.0f, 1.0f));  // unpainted, opaque
}

TEST_F(TrackPaintingTest, PointerPaintsRedWhereItPointsWhileHeld) {
    buildFloor();
    SceneObject& eye = object("Eye", vec3(0.0f, 6.0f, 0.0f));
    eye.transform().localRotation = quatFromEulerDegrees(vec3(90.0f, 0.0f, 0.0f));
    auto& cam = add<Camera>(eye);
    auto& mouse = add<DrawWithMouse>(*floor);
    mouse.mainCamera = &cam;
    mouse.drawShader = &gameShader("shaders/snow/brush.json");
    mouse._brushSize = 20.0f;
    mouse._brushStrength = 1.0f;
    start();
    frame();
    EXPECT_EQ(mouse.stamps(), 0);
    const vec2 centre = vec2(cam.pixelSize()) * 0.5f;
    inputState().pointerEvent(PointerEvent::Kind::Down, centre);
    inputState().beginFrame(0.02f);
    frame();
    EXPECT_EQ(mouse.stamps(), 1);
    vec3 origin, direction;
    DrawWithMouse::pointerRay(cam, centre, origin, direction);
    EXPECT_NEAR(direction.y, -1.0f, 1e-3f);
    const std::vector<vec4> splat = pixels(*mouse.splat());
    EXPECT_GT(splatAt(splat, vec2(0.5f)).r, 0.95f);
    EXPECT_LT(splatAt(splat, vec2(0.5f)).g, 0.05f);
    // The overlay shows the splat map in the top-left 256 x 256 pixels of the 320 x 320 test
    // screen (pixels counted from the bottom-left here): red in its middle, black (nothing
    // painted) at its corner; beyond it the camera's view of the snow.
    const RenderTexture& screen = *renderer->device().screenFrame();
    const vec4 middle = pixel(screen, 128, 320 - 128), corner = pixel(screen, 4, 316), outside = pixel(screen, 300, 20);
    EXPECT_GT(middle.r, 0.9f);
    EXPECT_LT(middle.g, 0.1f);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.1f);
    EXPECT_GT(outside.g, 0.3f);
    inputState().pointerEvent(PointerEvent::Kind::Up, centre);
    inputState().beginFrame(0.02f);
    frame();
    inputState().beginFrame(0.02f);
    frame();
    EXPECT_EQ(mouse.stamps(), 1);
}

TEST_F(TrackPaintingTest, SnowfallRewritesTheSplatMapEveryFrame) {
    buildFloor();
    auto& tracks = add<WheelTracks>(object("Vehicle"));
    tracks.drawShader = &gameShader("shaders/snow/brush.json");
    tracks.terrainWithScript = floor;
    tracks._brushSize = 600.0f;  // a mark over most of the map
    tracks._brushStrength = 1.0f;
    SceneObject& w = object("Wheel", vec3(0.0f, 0.5f, 0.0f));
    tracks.wheel.push_back(&w.transform());
    auto& fall = add<SnowNoise>(*floor);
    fall.snowFallShader = &gameShader("shaders/snow/snowfall.json");
    fall.flakeAmount = 0.01f;
    fall.flakeOpacity = 0.5f;
    start();
    frame();
    w.setActiveFlag(false);
    tracks.wheel.clear();
    std::vector<vec4> before = pixels(*tracks.splat());
    for (int i = 0; i < 4; ++i) {
        frame();
        std::vector<vec4> after = pixels(*tracks.splat());
        int changed = 0;
        for (size_t k = 0; k < after.size(); ++k) changed += after[k] != before[k];
        EXPECT_GT(changed, 1000) << "frame " << i;
        before = std::move(after);
    }
    EXPECT_EQ(fall.passes(), 5);
    // At the lower bounds the pass still runs every frame.
    fall.flakeAmount = 0.001f;
    fall.flakeOpacity = 0.0f;
    frames(2);
    EXPECT_EQ(fall.passes(), 7);
    EXPECT_FLOAT_EQ(fall.material()->floatProperty("_FlakeAmount"), 0.001f);
}
// A stamp draws only the square its mark can reach, and its whole mark lands there: at the
// centre, across a corner of the map, and larger than the map.
struct StampCase {
    const char* name;
    vec2 coordinate;
    float size;
};
class StampTest : public TrackPaintingTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StampTest, TheWholeMarkLandsAndNothingElseChanges) {
    const StampCase& c = GetParam();
    buildFloor();
    start();
    std::unique_ptr<RenderTexture> splat = makeSplatMap();
    Draw::setTarget(splat.get());
    Draw::clear(false, true, vec4(0.0f, 0.25f, 0.5f, 1.0f));
    Draw::setTarget(nullptr);
    Material brush(gameShader("shaders/snow/brush.json"));
    brush.setVector("_Coordinate", vec4(c.coordinate, 0.0f, 0.0f));
    brush.setFloat("_Size", c.size);
    brush.setFloat("_Strength", 1.0f);
    const std::vector<vec4> before = pixels(*splat);
    stampSplat(*splat, brush);
    const std::vector<vec4> after = pixels(*splat);
    const float radius = std::max(c.size, 0.5f);
    int marked = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const size_t i = size_t(y * 1024 + x);
            const float d = glm::length(vec2(float(x) + 0.5f, float(y) + 0.5f) - c.coordinate * 1024.0f);
            if (d < radius * 0.9f) {  // the mark's faint rim may round to nothing
                ASSERT_NE(after[i], before[i]) << x << "," << y;
                ++marked;
            } else if (d > radius + 0.01f) {
                ASSERT_EQ(std::memcmp(&after[i], &before[i], sizeof(vec4)), 0) << x << "," << y;
            }
        }
    EXPECT_GT(marked, 0);
}
INSTANTIATE_TEST_SUITE_P(Marks, StampTest,
                         ::testing::Values(StampCase{"Centre", vec2(0.5f), 3.5f}, StampCase{"Corner", vec2(0.0f), 10.0f},
                                           StampCase{"LargerThanTheMap", vec2(0.3f, 0.6f), 900.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The snowfall rewrites one band of rows a frame, each with the flakes of all the frames until
// its next turn: after a round every band has had its share, as much as frame by frame.
TEST_F(TrackPaintingTest, SnowfallCoversTheMapBandByBandWithTheSameAmount) {
    buildFloor();
    auto& tracks = add<WheelTracks>(object("Vehicle"));
    tracks.drawShader = &gameShader("shaders/snow/brush.json");
    tracks.terrainWithScript = floor;
    auto& fall = add<SnowNoise>(*floor);
    fall.snowFallShader = &gameShader("shaders/snow/snowfall.json");
    fall.flakeAmount = 0.01f;
    fall.flakeOpacity = 1.0f;
    start();
    frame();
    Draw::setTarget(tracks.splat());
    Draw::clear(false, true, vec4(1.0f, 0.0f, 0.0f, 1.0f));  // tracks everywhere
    Draw::setTarget(nullptr);
    std::vector<vec4> before = pixels(*tracks.splat());
    std::vector<bool> bandsHit(SnowNoise::fallBands, false);
    long covered = 0;
    for (int f = 0; f < SnowNoise::fallBands; ++f) {
        frame();
        const std::vector<vec4> after = pixels(*tracks.splat());
        int lowRow = 1024, highRow = -1;
        for (size_t k = 0; k < after.size(); ++k) {
            if (after[k] == before[k]) continue;
            lowRow = std::min(lowRow, int(k / 1024));
            highRow = std::max(highRow, int(k / 1024));
            ++covered;
        }
        ASSERT_LE(lowRow, highRow) << "frame " << f << " changed nothing";
        const int band = lowRow / (1024 / SnowNoise::fallBands);
        EXPECT_EQ(highRow / (1024 / SnowNoise::fallBands), band) << "frame " << f << " went past one band";
        EXPECT_FALSE(bandsHit[size_t(band)]);
        bandsHit[size_t(band)] = true;
        before = after;
    }
    // Flakes on 1 - 0.99^8 of the texels, as eight full passes would give.
    const double expected = (1.0 - std::pow(0.99, double(SnowNoise::fallBands))) * 1024.0 * 1024.0;
    EXPECT_NEAR(double(covered), expected, expected * 0.1);
}
}  // namespace
}  // namespace tarla::test
