// A component's description is the one list of its fields: a field added to it is read by the
// scene loader, checked by check-scenes and shown by the dump, with nothing else to change.
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include "TempDir.h"
#include "platform/runtime/CheckScenes.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "Collect.h"

namespace tarla::testing {
namespace {
// A component whose own description names label but not needle. The tests add needle to the
// description from outside, so the same class can be seen both with and without that field
// described.
class Gauge : public Component {
public:
    std::string label;
    float needle = 0.0f;
    static void describe(Describe<Gauge>& d) { d.field("label", &Gauge::label); }
};

// Writes a small asset tree with one scene, one object and one Gauge, then builds an engine over
// it. dir is declared before engine, so the engine is destroyed first and its files outlast it.
struct GaugeTree {
    TempDir dir;
    std::unique_ptr<Engine> engine;

    // needle is pasted into the scene as raw JSON text, so "7.5" arrives there as a number and not
    // as a string.
    explicit GaugeTree(const std::string& needle, bool described) {
        Log::setEcho(false);
        dir.write("assets/scenes/build.json", R"({"scenes": ["s"]})");
        dir.write("assets/scenes/s.json", R"({"objects": [{"name": "Dial", "components": [
            {"type": "Gauge", "label": "oil", "needle": )" + needle + "}]}]}");
        EngineConfig config;
        config.assetsRoot = dir.path() + "/assets";
        engine = std::make_unique<Engine>(config);
        ComponentType& gauge = engine->registry().add<Gauge>("Gauge");
        // This extends the type already registered, before any scene is checked or loaded. The
        // range makes 12 an error, and dumped() is what puts the value in the dump.
        if (described) Describe<Gauge>(gauge).field("needle", &Gauge::needle).range(0, 10).dumped();
    }
    ~GaugeTree() { Log::setEcho(true); }

    // Returns the error text alone; what goes to out is dropped. status becomes 0 when the scenes
    // pass and 1 when they have errors.
    std::string checkErrors(int& status) {
        std::ostringstream out, err;
        status = checkScenes(*engine, out, err);
        return err.str();
    }
};

TEST(Description, AFieldAddedToItIsLoadedCheckedAndDumped) {
    {
        GaugeTree tree("7.5", false);
        int status = 0;
        EXPECT_NE(tree.checkErrors(status).find("unknown field \"needle\" of component Gauge"), std::string::npos);
        EXPECT_EQ(status, 1) << "not described yet";
    }
    {
        GaugeTree tree("12", true);
        int status = 0;
        const std::string err = tree.checkErrors(status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find("/objects/0/components/0/needle"), std::string::npos) << err;
        EXPECT_NE(err.find("from 0 to 10"), std::string::npos) << err;
    }
    {
        GaugeTree tree("7.5", true);
        int status = 0;
        EXPECT_EQ(tree.checkErrors(status), "");
        EXPECT_EQ(status, 0);
    }
    GaugeTree tree("7.5", true);
    DataErrors errors;
    // The && keeps loadScene from running on an engine whose init failed.
    ASSERT_TRUE(collect(tree.engine->init(), errors) && collect(tree.engine->loadScene("s"), errors));
    SceneObject* dial = tree.engine->scene()->find("Dial");
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->findComponent<Gauge>()->needle, 7.5f);

    const nlohmann::json dump = nlohmann::json::parse(dumpText(*tree.engine));
    ASSERT_EQ(dump["objects"].size(), 1u);
    const nlohmann::json& entry = dump["objects"][0];
    // 7.5 has an exact binary form, so the float field and the double from the JSON compare equal.
    EXPECT_EQ(entry["needle"], 7.5);
    EXPECT_FALSE(entry.contains("label")) << "only fields marked for the dump show";
}
}  // namespace
}  // namespace tarla::testing
