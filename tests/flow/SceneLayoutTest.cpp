// The layout check: props stand on the ground and apart, and road pieces do not lie over each
// other, in every shipped scene; and each kind of fault is found in a small layout made for it.
#include "platform/runtime/SceneLayout.h"
#include <gtest/gtest.h>
#include "EngineScope.h"
#include <nlohmann/json.hpp>
#include "app/GameComponents.h"
#include "Collect.h"
#include "TempDir.h"
#include "TestData.h"
#include "flow/levelchange.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/physics/RayHit.h"

namespace tarla {
namespace {
// Takes full sizes in metres and stores halves; the turn is about the vertical axis only. Pieces
// sharing a prop number belong together: the roof below dips 0.05 m into the walls of the same
// prop without a fault.
LayoutPiece piece(const std::string& path, int prop, vec3 centre, vec3 size, float yawDegrees = 0.0f) {
    LayoutPiece p;
    p.path = path;
    p.prop = prop;
    p.centre = centre;
    p.half = size * 0.5f;
    p.axes = mat3(glm::rotate(mat4(1.0f), glm::radians(yawDegrees), vec3(0, 1, 0)));
    // Judged by the thinnest side, whichever way it faces: the 0.02 m thick road is flat, the 0.3
    // m thick roof is not.
    p.flat = std::min({size.x, size.y, size.z}) < 0.12f;
    return p;
}
// Ground at y = 0 everywhere, so the underside of a piece is also its height above the ground.
float flatGround(float, float) { return 0.0f; }

// The fault texts are compared whole and in order, so a case must list everything the check
// reports for its pieces.
struct FaultCase {
    const char* name;
    std::vector<LayoutPiece> pieces;
    std::vector<std::string> faults;
};

TEST(SceneLayout, FindsEachKindOfFaultAndNothingInALayoutWithout) {
    const LayoutPiece house = piece("Village/House/Walls", 1, {0, 2, 0}, {6, 4, 8});
    const LayoutPiece roof = piece("Village/House/Roof", 1, {0, 4.1, 0}, {6.4, 0.3, 8.4});
    // Spans z 15 to 25. In the first case the next piece starts at exactly 25, and touching ends
    // are no fault; in the last it is centred at 29.6 with half length 5.3, so it starts near 24.3
    // and lies over this one.
    const LayoutPiece road = piece("Road/Piece0", 3, {0, 0.01, 20}, {7, 0.02, 10});
    // Floating heights are measured from the underside: the sign is centred at 5 and 1 m high,
    // which gives 4.50; the filling is centred at 4.6 and 0.8 m high, which gives 4.20. The road
    // or yard floor far below them does not count as something under them.
    const FaultCase cases[] = {
        {"a house with its roof, a tree beside it, a road of pieces end to end",
         {house, roof, piece("Scenery/Tree/Trunk", 2, {5, 2, 0}, {0.5, 4, 0.5}), road,
          piece("Road/Piece1", 3, {0, 0.01, 30}, {7, 0.02, 10}), piece("Sign", 4, {0, 5, 20}, {1, 1, 0.1})},
         {"Sign floats 4.50 m above the ground with nothing under it"}},
        {"a tree trunk through the house's wall",
         {house, roof, piece("Scenery/Tree/Trunk", 2, {2.9, 1.5, 0}, {0.5, 3, 0.5})},
         {"Village/House/Walls and Scenery/Tree/Trunk stand inside each other"}},
        {"a turned cone inside a turned bale",
         {piece("Gate/Bale", 1, {3, 0.7, 64}, {1.4, 1.4, 1.4}, 30), piece("Marker/Cone", 2, {3.5, 1.5, 64.3}, {0.6, 3, 0.6}, 10)},
         {"Gate/Bale and Marker/Cone stand inside each other"}},
        {"a box in the air over the yard",
         {piece("Yard/Floor", 1, {0, 0.02, 70}, {8, 0.03, 24}), piece("Yard/Filling", 2, {2.5, 4.6, 70}, {1.2, 0.8, 1.2})},
         {"Yard/Filling floats 4.20 m above the ground with nothing under it"}},
        {"two road pieces over each other at their joint",
         {road, piece("Road/Piece1", 3, {0, 0.011, 29.6}, {7, 0.02, 10.6}, 4)},
         {"Road/Piece0 and Road/Piece1 overlap on one level (road pieces fight over the depth)"}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkLayout(c.pieces, flatGround), c.faults);
    }
}

// Each box is 2 m wide and turned 45 degrees, so it reaches 1.41 m along x and z, and the world
// boxes overlap from 0.19 to 1.41. Along the diagonal between them the centres are 2.26 m apart
// while the half widths add up to 2, which leaves a gap of 0.26 m. Comparing world boxes alone
// would report a fault here.
TEST(SceneLayout, ACornerToCornerNearMissOfTurnedBoxesIsNoFault) {
    // Their world boxes overlap; the boxes themselves do not.
    const std::vector<LayoutPiece> pieces = {piece("A", 1, {0, 1, 0}, {2, 2, 2}, 45), piece("B", 2, {1.6, 1, 1.6}, {2, 2, 2}, 45)};
    EXPECT_EQ(checkLayout(pieces, flatGround), std::vector<std::string>{});
}

class ShippedLayoutTest : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { stop(); }
    // The order matters: the engine goes first because it was given the physics world, then the
    // global server pointer is cleared, and only then is the world freed. It also runs before each
    // scene, so it must work when nothing has been started.
    void stop() {
        engine_.reset();
        installPhysicsServer(nullptr);
        physics_.reset();
    }
    testing::TempDir dir_;
    std::unique_ptr<BulletWorld> physics_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(ShippedLayoutTest, EveryShippedSceneStandsRight) {
    // The scene list comes from the shipped build file, so a scene added there is checked without
    // a change here.
    const nlohmann::json build =
        nlohmann::json::parse(testing::readFile(std::string(TARLA_SOURCE_ASSETS) + "/scenes/build.json"));
    for (const auto& entry : build["scenes"]) {
        const std::string name = entry;
        SCOPED_TRACE(name);
        stop();
        physics_ = std::make_unique<BulletWorld>();
        installPhysicsServer(physics_.get());
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        // A store of its own for each scene, so the selection flag written for one is not found by
        // the next.
        config.prefsPath = dir_.file(name + ".db");
        engine_ = std::make_unique<Engine>(config);
        engine_->setPhysics(physics_.get());
        registerGameComponents(*engine_);
        // Written before the scene loads; for "level1" the key is "level1on".
        Prefs::writeInt(name + "on", 1);  // a shared farm shows this level's group
        DataErrors errors;
        ASSERT_TRUE(collect(engine_->init(), errors));
        ASSERT_TRUE(collect(engine_->loadScene(name), errors));
        // A few frames let the scene's components run before the layout is read.
        for (int i = 0; i < 3; ++i) engine_->frame(1.0f / 60.0f, 1.0f / 60.0f);
        EngineContext::Use inEngine{engine_->context()};  // the ground's ray casts ask its physics
        // Groups that are switched off after those frames; the layout is told of them separately.
        // Unset group slots are skipped.
        std::vector<const SceneObject*> hidden;
        for (auto& o : engine_->scene()->objects())
            if (auto* change = o->findComponent<levelchange>())
                for (SceneObject* group : {change->level1objects, change->level2objects, change->level3objects,
                                           change->level4objects, change->level5objects, change->level6objects,
                                           change->level7objects, change->level8objects, change->level9objects,
                                           change->level10objects})
                    if (group && !group->activeFlag()) hidden.push_back(group);
        const LayerMask groundMask = Physics::maskOf({"Ground"});
        // The ray starts at y = 200 and is 400 m long, so it finds ground down to y = -200.
        auto ground = [&](float x, float z) {
            RayHit hit;
            return Physics::castRay(vec3(x, 200.0f, z), vec3(0, -1, 0), 400.0f, groundMask, hit) ? hit.point.y : 0.0f;  // a scene without ground layer stands on y = 0
        };
        // Joined into one string so that a single failure prints every fault of the scene.
        std::string faults;
        for (const std::string& fault : checkLayout(layoutPieces(*engine_->scene(), hidden), ground)) faults += fault + "\n";
        EXPECT_EQ(faults, "");
    }
}
}  // namespace
}  // namespace tarla
