// Engine code with no engine running stops the program and names its call site, instead of
// writing into a context no frame reads; a scope hands the running role back as it ends.
#include <gtest/gtest.h>
#include <functional>
#include "EngineScope.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/Settings.h"
#include "shared/Time.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla {
namespace {
// Holds one engine call per case and runs it in a death test, which passes only if the process
// dies with the expected message. EngineScopeTest covers the opposite side: it nests two scopes
// and checks which engine's settings are seen at each level, and that no engine is left running
// once the outer scope ends.
struct Use {
    const char* name;
    std::function<void()> call;
};

class NoEngineTest : public ::testing::TestWithParam<Use> {};

TEST_P(NoEngineTest, StopsTheProgramNamingTheCallSite) {
    // An engine left running by an earlier test would let the call succeed, so the case stops here
    // rather than fail misleadingly.
    ASSERT_EQ(EngineContext::runningOrNone(), nullptr);
    EXPECT_DEATH(GetParam().call(), "needs a running engine and none is running");
}

INSTANTIATE_TEST_SUITE_P(Calls, NoEngineTest,
                         ::testing::Values(Use{"FrameTime", [] { (void)Time::frameTime(); }},
                                           Use{"SettingsWrite", [] { Settings::set(GameSettings{}); }},
                                           Use{"PrefsRead", [] { (void)Prefs::readInt("level2"); }},
                                           Use{"PhysicsPlug", [] { installPhysicsServer(nullptr); }},
                                           Use{"PhysicsSettings", [] { Physics::setSettings(PhysicsSettings{}); }},
                                           Use{"NewScene", [] { Scene scene("loose", 0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The inner scope starts with the outer volume, 0.25, and sets 0.75 on its own engine. Once it
// ends, the outer engine still reads 0.25.
TEST(EngineScopeTest, AnInnerScopeStartsFromTheOuterAndHandsItBack) {
    GameSettings quiet;
    quiet.volume = 0.25f;
    {
        testing::EngineScope outer;
        Settings::set(quiet);
        {
            testing::EngineScope inner;
            EXPECT_TRUE(inner.engineContext.isRunning());
            EXPECT_FLOAT_EQ(Settings::get().volume, 0.25f);
            quiet.volume = 0.75f;
            Settings::set(quiet);
        }
        EXPECT_TRUE(outer.engineContext.isRunning());
        EXPECT_FLOAT_EQ(Settings::get().volume, 0.25f);
    }
    EXPECT_EQ(EngineContext::runningOrNone(), nullptr);
    EXPECT_DEATH((void)Time::frameTime(), "Time");
}
}  // namespace
}  // namespace tarla
