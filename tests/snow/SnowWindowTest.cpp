// The snow window following its target on the real renderer and Bullet: what a move carries
// over, what comes into view, and that a rut stays where it was pressed on the ground.
#include <cstring>
#include "SnowScene.h"
#include "shared/physics/Physics.h"
#include "shared/physics/RayHit.h"
#include "shared/render/Light.h"
#include "snow/SnowFarGround.h"
#include "snow/SnowRingMesh.h"
#include "snow/SplatMap.h"

namespace tarla::test {
namespace {
bool sameBits(const vec4& a, const vec4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SnowWindowTest : public SnowScene {
protected:
    // Snow over the game's drifts (tiled once, so the fill repeats every window side), no
    // smoothing, following "Target".
    TerrainCamera& buildFollowing(bool collider = false) {
        SnowSetup s;
        s.collider = collider;
        TerrainCamera& t = buildSnow(s);
        t.initHeight = *gameAssets().texture("textures/snow_drifts.png");
        t.tillingInit = 1.0f;
        t.initMin = 0.2f;
        t.initMax = 0.9f;
        target = &object("Target", vec3(0.0f, 0.5f, 0.0f));
        t.followTarget = &target->transform();
        return t;
    }
    // A splat map on the snow surface with two brush marks in it.
    void paintSplat() {
        splat = makeSplatMap();
        snow->surfaceMaterial()->setTexture("_Splat", splat.get());
        brush = std::make_unique<Material>(gameShader("shaders/snow/brush.json"));
        brush->setFloat("_Size", 20.0f);
        brush->setFloat("_Strength", 1.0f);
        for (vec2 at : {vec2(0.3f, 0.6f), vec2(0.52f, 0.45f)}) {
            brush->setVector("_Coordinate", vec4(at, 0.0f, 0.0f));
            stampSplat(*splat, *brush);
        }
    }
    // The state texel under a ground point, wherever the window is now.
    ivec2 texelUnder(vec3 world) const {
        const vec3 c = snow->window().centre();
        const vec2 state(0.5f - (world.x - c.x) / setup.plane, 0.5f + (world.z - c.z) / setup.plane);
        return ivec2(glm::floor(state * float(setup.texels)));
    }
    vec4 stateUnder(vec3 world) {
        const ivec2 t = texelUnder(world);
        return pixel(*snow->currentState(), t.x, t.y);
    }
    // Puts the target `texels` state texels (x along -x, y along +z) from the window's centre.
    void placeTarget(ivec2 texels) {
        const float t = setup.plane / float(setup.texels);
        const vec3 c = snow->window().centre();
        // Half a texel further out, so that the whole texels towards zero are `texels`.
        const vec2 at = vec2(texels) + glm::sign(vec2(texels)) * 0.5f;
        target->transform().localPosition = c + vec3(-at.x * t, 0.5f, at.y * t);
    }

    SceneObject* target = nullptr;
    std::unique_ptr<RenderTexture> splat;
    std::unique_ptr<Material> brush;
};

TEST_F(SnowWindowTest, AMoveCarriesStateFloorAndSplatExactlyAndFillsTheNewBandFromTheInitialFill) {
    struct Move {
        ivec2 texels;
    };
    // Both signs on both axes, a diagonal, and one as wide as half the window.
    const Move moves[] = {{{5, 0}}, {{0, -3}}, {{-7, 4}}, {{2, 2}}, {{-32, 0}}};
    TerrainCamera& s = buildFollowing();
    pressBox("Press", vec3(0.8f, 0.0f, -0.6f), 0.1f, vec3(0.6f, 0.3f, 0.6f));
    start();
    frame();
    paintSplat();
    const std::vector<vec4> fill = pixels(*s.stateTexture2());  // the initial fill, as combined
    frames(2);
    const int n = setup.texels;
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << "move " << m.texels.x << ", " << m.texels.y);
        const std::vector<vec4> state = pixels(*s.currentState());
        const std::vector<vec4> floorHeight = pixels(*s.GetFloorHeight());
        const std::vector<vec4> marks = pixels(*splat);
        const vec3 centre = s.window().centre();
        const int movesBefore = s.windowMoves();
        placeTarget(m.texels);
        frame();
        ASSERT_EQ(s.windowMoves(), movesBefore + 1);
        const vec3 offset = s.window().centre() - centre;
        EXPECT_NEAR(glm::length(offset), glm::length(vec2(m.texels)) * setup.plane / float(n), 1e-4f);
        EXPECT_NEAR(glm::length(floor->transform().position() - s.window().centre()), 0.0f, 1e-5f);

        const std::vector<vec4> now = pixels(*s.currentState());
        const ivec2 moved = s.window().moved();
        int overlap = 0, band = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const ivec2 from = ivec2(x, y) + m.texels;
                const vec4& p = now[size_t(y * n + x)];
                if (from.x >= 0 && from.y >= 0 && from.x < n && from.y < n) {
                    ++overlap;
                    ASSERT_TRUE(sameBits(p, state[size_t(from.y * n + from.x)])) << x << ", " << y;
                } else {
                    // The start window's fill repeats every window side (tiled once).
                    ++band;
                    const ivec2 at = ((ivec2(x, y) + moved) % n + n) % n;
                    ASSERT_NEAR(p.r, fill[size_t(at.y * n + at.x)].r, 2e-5f) << x << ", " << y;
                    ASSERT_EQ(p.g, 0.0f);
                }
            }
        EXPECT_GT(overlap, 0);
        EXPECT_GT(band, 0);
        // The floor is level and moves with the window: its depth image is the same.
        const std::vector<vec4> floorNow = pixels(*s.GetFloorHeight());
        for (size_t i = 0; i < floorNow.size(); ++i) ASSERT_TRUE(sameBits(floorNow[i], floorHeight[i])) << i;
        // The splat map (the floor's uv, twice the state's texels) moves the other way.
        const std::vector<vec4> marksNow = pixels(*splat);
        const int w = splat->width();
        const ivec2 by = -m.texels * (w / n);
        int painted = 0;
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x) {
                const ivec2 from = ivec2(x, y) + by;
                const vec4& p = marksNow[size_t(y * w + x)];
                if (from.x >= 0 && from.y >= 0 && from.x < w && from.y < w) {
                    ASSERT_TRUE(sameBits(p, marks[size_t(from.y * w + from.x)])) << x << ", " << y;
                    painted += p.r > 0.5f;
                } else {
                    ASSERT_TRUE(sameBits(p, vec4(0.0f, 0.0f, 0.0f, 1.0f))) << x << ", " << y;
                }
            }
        EXPECT_GT(painted, 0);
    }
}

TEST_F(SnowWindowTest, ARutStaysWhereItWasPressedOnTheGroundAsTheWindowMoves) {
    TerrainCamera& s = buildFollowing(true);
    s.followStep = 3;
    const vec3 rut(0.9f, 0.0f, 0.7f);
    SceneObject& box = pressBox("Press", rut, 0.05f, vec3(1.0f, 0.3f, 1.0f));
    start();
    frames(4);
    const float pressed = stateUnder(rut).r;
    const float fresh = stateUnder(rut + vec3(-1.5f, 0.0f, 0.0f)).r;
    ASSERT_NEAR(pressed, 0.05f / setup.thickness, 0.01f);
    ASSERT_GT(fresh, pressed + 0.2f);
    const auto groundUnder = [](vec3 at) {
        RayHit hit;
        EXPECT_TRUE(Physics::castRay(at + vec3(0.0f, 2.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), 4.0f,
                                     Physics::maskOf({"Ground"}), hit));
        return hit;
    };
    const float feltBefore = groundUnder(rut).point.y;
    box.transform().localPosition.y = 50.0f;  // lifted out of the camera's reach

    // The target drives away in a curve; the window follows in steps of at least three texels.
    for (int i = 1; i <= 40; ++i) {
        const float t = float(i) * 0.05f;
        target->transform().localPosition = vec3(-1.2f * t, 0.5f, 0.9f * t * t);
        frame();
        const ivec2 off = s.window().texelsFromCentre(target->transform().position());
        ASSERT_LT(std::max(std::abs(off.x), std::abs(off.y)), 3) << i;
    }
    ASSERT_GT(s.windowMoves(), 5);
    const vec3 c = s.window().centre();
    ASSERT_GT(glm::length(vec2(c.x, c.z)), 2.0f);
    EXPECT_EQ(stateUnder(rut).r, pressed);
    EXPECT_EQ(stateUnder(rut + vec3(-1.5f, 0.0f, 0.0f)).r, fresh);
    // The floor's collider moved with the window: a ray down at the rut meets the floor where
    // its uv names the rut's texel, and the collider's surface is pressed there.
    frames(2);
    const RayHit hit = groundUnder(rut);
    EXPECT_EQ(ivec2(glm::floor((vec2(1.0f) - hit.textureCoord) * float(setup.texels))), texelUnder(rut));
    EXPECT_NEAR(hit.point.y, pressed * setup.thickness, 0.01f);
    EXPECT_NEAR(hit.point.y, feltBefore, 1e-4f);
    EXPECT_NEAR(groundUnder(rut + vec3(-1.5f, 0.0f, 0.0f)).point.y, fresh * setup.thickness, 0.02f);
}

TEST_F(SnowWindowTest, TheFarSnowMeetsTheWindowWithoutASeamAndIsLitSnowNotFlatWhite) {
    SnowSetup s;
    s.texels = 128;
    s.thickness = 0.3f;
    TerrainCamera& snowCam = buildSnow(s);
    snowCam.initHeight = *gameAssets().texture("textures/snow_drifts.png");
    snowCam.tillingInit = 0.5f;  // drift texels as wide as two of the state's
    snowCam.initMin = 0.35f;
    snowCam.initMax = 0.95f;
    snowCam.initColour = 1.0f;
    SceneObject& far = object("FarSnow", vec3(0.0f), floor);
    auto& r = add<MeshRenderer>(far);
    r.castShadows = false;
    r.materials = {&gameMaterial("materials/snow/far_ground.json")};
    auto& ring = add<SnowFarGround>(far);
    ring.snowCamera = &snowCam;
    ring.reach = 6.0f;
    ring.edgeSpacing = s.plane / float(s.segments);
    SceneObject& sun = object("Sun");
    sun.transform().localRotation = quatFromEulerDegrees(vec3(40, 30, 0));
    add<Light>(sun);
    // Looking along +x and 45 degrees down at the window's -x edge (x = -4): the far snow in the
    // lower rows of the image, the window in the upper ones, the edge a row between them. A step
    // in height there would show as a gap or a lip along that row; a change of shade or colour as
    // a line.
    SceneObject& view = object("View", vec3(-6.0f, 2.0f, 0.0f));
    view.transform().localRotation = quatFromEulerDegrees(vec3(45, 90, 0));
    auto& cam = add<Camera>(view);
    cam.orthographic = true;
    cam.halfHeight = 0.8f;
    cam.aspect = 1.0f;
    cam.clearMode = CameraClear::Color;
    cam.backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    RenderTexture image(128, 128, 16);
    cam.targetTexture = &image;
    start();
    frames(3);
    const std::vector<vec4> p = pixels(image);
    const auto lum = [&](int x, int y) { return glm::dot(vec3(p[size_t(y * 128 + x)]), vec3(0.3f, 0.59f, 0.11f)); };
    const vec3 edge = cam.worldToScreen(vec3(-4.0f, 0.6f * 0.3f, 0.0f));
    const int e = int(std::lround(edge.y));
    ASSERT_GT(e, 24);
    ASSERT_LT(e, 104);
    double across = 0.0, beside = 0.0, spread = 0.0, mean = 0.0;
    int white = 0, n = 0;
    for (int x = 4; x < 124; ++x) {
        // The largest step between neighbouring rows near the edge, against those further away.
        double step = 0.0;
        for (int y = e - 3; y <= e + 3; ++y) step = std::max(step, double(std::abs(lum(x, y) - lum(x, y - 1))));
        across += step;
        double away = 0.0;
        for (int y : {e - 16, e - 10, e + 10, e + 16})
            for (int d = -3; d <= 3; ++d) away = std::max(away, double(std::abs(lum(x, y + d) - lum(x, y + d - 1))));
        beside += away;
        for (int y = 4; y < 124; ++y) {
            const vec4 c = p[size_t(y * 128 + x)];
            white += c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f;
            mean += lum(x, y);
            ++n;
        }
    }
    mean /= n;
    for (int x = 4; x < 124; ++x)
        for (int y = 4; y < e - 4; ++y) spread += (lum(x, y) - mean) * (lum(x, y) - mean);
    spread = std::sqrt(spread / double(120 * (e - 8)));
    EXPECT_LT(across, beside * 1.5) << "across " << across << ", beside " << beside;
    // A change of shade across the edge: the bands just above and below it differ on average no
    // more than two such bands elsewhere on either side.
    const auto band = [&](int from, int to) {
        double sum = 0.0;
        for (int x = 4; x < 124; ++x)
            for (int y = from; y < to; ++y) sum += lum(x, y);
        return sum / double(120 * (to - from));
    };
    const double shade = std::abs(band(e + 1, e + 9) - band(e - 8, e));
    const double elsewhere = std::max(std::abs(band(e + 17, e + 25) - band(e + 9, e + 17)),
                                      std::abs(band(e - 16, e - 8) - band(e - 24, e - 16)));
    EXPECT_LT(shade, elsewhere * 2.0 + 0.004) << "shade " << shade << ", elsewhere " << elsewhere;
    // Lit snow with relief: not white, and shaded unevenly by the drifts.
    EXPECT_LT(white, n / 100);
    EXPECT_GT(mean, 0.5);
    EXPECT_GT(spread, 0.01) << spread;
}

TEST(SnowRingTest, TheRingMeetsTheFloorsEdgeVertexForVertexAndLeavesTheWindowOpen) {
    struct Case {
        float inner, reach, edge;
    };
    // The winter levels' window, and a small one whose reach ends between two grown gaps.
    for (const Case& c : {Case{32.0f, 600.0f, 0.5f}, Case{8.0f, 5.0f, 0.25f}}) {
        SCOPED_TRACE(c.inner);
        Mesh ring;
        buildSnowRing(ring, c.inner, c.reach, c.edge);
        const float half = c.inner * 0.5f;
        // Every vertex of the floor plane's edge (its segments c.edge apart) is a ring vertex.
        const int across = int(std::lround(c.inner / c.edge));
        for (int i = 0; i <= across; ++i) {
            const float t = -half + c.inner * float(i) / float(across);
            for (vec3 p : {vec3(t, 0, -half), vec3(t, 0, half), vec3(-half, 0, t), vec3(half, 0, t)}) {
                bool found = false;
                for (const vec3& v : ring.vertices()) found = found || glm::length(v - p) < 1e-4f;
                ASSERT_TRUE(found) << p.x << ", " << p.z;
            }
        }
        // No triangle over the window; the ring reaches exactly its reach.
        const auto& v = ring.vertices();
        const auto& idx = ring.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            const vec3 centre = (v[idx[t]] + v[idx[t + 1]] + v[idx[t + 2]]) / 3.0f;
            ASSERT_FALSE(std::abs(centre.x) < half && std::abs(centre.z) < half) << t;
            // Facing up (counter-clockwise seen from above).
            ASSERT_GT(glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]).y, 0.0f) << t;
        }
        EXPECT_NEAR(ring.bounds().max.x, half + c.reach, 1e-3f);
        EXPECT_NEAR(ring.bounds().min.z, -half - c.reach, 1e-3f);
    }
}

TEST_F(SnowWindowTest, WithoutATargetOrBeforeTheStepTheWindowStaysWhereItIs) {
    TerrainCamera& s = buildFollowing();
    s.followStep = 4;
    start();
    frames(2);
    placeTarget(ivec2(3, -3));  // under the step
    frames(2);
    EXPECT_EQ(s.windowMoves(), 0);
    s.followTarget = nullptr;
    placeTarget(ivec2(20, 20));
    frames(2);
    EXPECT_EQ(s.windowMoves(), 0);
    EXPECT_EQ(floor->transform().position(), vec3(0.0f));
}
}  // namespace
}  // namespace tarla::test
