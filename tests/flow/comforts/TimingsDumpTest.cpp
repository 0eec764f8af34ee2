/*
 * Runs the shipped menu scene for three frames and parses the engine's text dump as JSON, to hold
 * that the timing figures stand beside the other top-level fields and agree with one another.
 */
#include <gtest/gtest.h>
#include "EngineRig.h"
#include <nlohmann/json.hpp>
#include "TestData.h"
#include "app/GameComponents.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "shared/engine/LogBuffer.h"
#include "Collect.h"

namespace tarla {
namespace {
TEST(TimingsDumpTest, TheDumpCarriesTheFrameTimingsBesideItsOtherFields) {
    Log::setEcho(false);
    EngineConfig config;
    config.assetsRoot = testing::shippedAssets();
    testing::EngineRig rig;
    Engine& engine = rig.start("menu", config, [](Engine& e) { registerGameComponents(e); });
    rig.frames(3);

    const nlohmann::json d = nlohmann::json::parse(dumpText(engine));
    for (const char* field : {"scene", "frame", "time", "prefs", "log", "adverts", "objects"})
        EXPECT_TRUE(d.contains(field)) << field;
    // Fatal on purpose: the reads below index a const JSON object, where asking for an absent key
    // is undefined.
    ASSERT_TRUE(d.contains("timings"));
    const nlohmann::json& t = d["timings"];
    for (const char* figure : {"frame_ms", "fps", "update_ms", "physics_ms", "late_update_ms", "render_ms", "gui_ms"}) {
        ASSERT_TRUE(t.contains(figure)) << figure;
        ASSERT_TRUE(t[figure].is_number()) << figure;
        EXPECT_GE(t[figure].get<double>(), 0.0) << figure;
    }
    EXPECT_GT(t["frame_ms"].get<double>(), 0.0);
    // Both figures must describe the same interval: 20 ms goes with 50 fps, and 20 * 50 = 1000.
    // The tolerance leaves room for rounding.
    EXPECT_NEAR(t["fps"].get<double>() * t["frame_ms"].get<double>(), 1000.0, 1.0);
    Log::setEcho(true);
}
}  // namespace
}  // namespace tarla
