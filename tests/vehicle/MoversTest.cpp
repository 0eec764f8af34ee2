#include "VehicleFixture.h"
#include "vehicle/Player.h"
#include "vehicle/Player1.h"

namespace tarla {
namespace {
using testing::VehicleFixture;

class MoversTest : public VehicleFixture {
protected:
    // Both axes held long enough to be at 1, then one second.
    void holdUpAndRightForASecond() {
        engineContext.input.keyEvent(Key::Up, true);
        engineContext.input.keyEvent(Key::Right, true);
        scene->start();
        testing::runSceneFrame(*scene, 1.0f);
    }
};

TEST_F(MoversTest, PlayerMovesThenTurns) {
    auto& p = add<Player>(scene->createObject("Mover", nullptr), "Player");
    holdUpAndRightForASecond();
    EXPECT_NEAR(glm::distance(p.transform().position(), vec3(0, 0, 20)), 0.0f, 1e-3f);
    EXPECT_NEAR(p.transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(MoversTest, Player1TurnsThenMoves) {
    auto& p = add<Player1>(scene->createObject("Mover", nullptr), "Player1");
    holdUpAndRightForASecond();
    const vec3 heading{std::sin(glm::radians(60.0f)), 0.0f, std::cos(glm::radians(60.0f))};
    EXPECT_NEAR(glm::distance(p.transform().position(), heading * 10.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(p.transform().eulerAngles().y, 60.0f, 1e-3f);
}
}  // namespace
}  // namespace tarla
