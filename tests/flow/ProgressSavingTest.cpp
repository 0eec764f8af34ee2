// What the player's progress costs the store: a level-select press (29 selection flags) and a
// level's finish each reach the file as one durable commit, made by the store's own thread.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include "TempDir.h"
#include "TestData.h"
#include "app/GameComponents.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/StorePrefs.h"
#include "platform/store/PrefsStore.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/Collider.h"
#include "Collect.h"

namespace tarla {
namespace {
using namespace std::chrono_literals;

class ProgressSavingTest : public ::testing::Test {
protected:
    ProgressSavingTest() { Log::setEcho(false); }
    ~ProgressSavingTest() override {
        engine_.reset();
        Log::clear();
        Log::setEcho(true);
    }

    void open(const std::string& scene) {
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        config.prefsPath = dir_.file("prefs.sqlite");
        engine_ = std::make_unique<Engine>(config);
        registerGameComponents(*engine_);
        DataErrors errors;
        ASSERT_TRUE(collect(engine_->init(), errors));
        ASSERT_TRUE(collect(engine_->loadScene(scene), errors)) << (errors.empty() ? "" : errors[0].text());
        frame();
        ASSERT_TRUE(prefs().waitUntilSaved(20s));
    }
    void frame() { engine_->frame(1.0f / 60.0f, 1.0f / 60.0f); }
    StorePrefs& prefs() { return *engine_->prefs(); }
    int onDisk(const std::string& key) const { return store::PrefsStore::open(dir_.file("prefs.sqlite")).store->get(key); }

    testing::TempDir dir_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(ProgressSavingTest, ALevelSelectPressIsOneCommit) {
    open("menu");
    const long long before = prefs().commits();
    PlayScript script;
    DataErrors errors;
    ASSERT_TRUE(collect(script.parse("{\"press\": \"LevelButton9\"}\n", "press"), errors));
    engine_->setScript(&script);
    frame();
    engine_->setScript(nullptr);
    ASSERT_TRUE(prefs().waitUntilSaved(20s));
    EXPECT_EQ(prefs().commits() - before, 1);
    EXPECT_EQ(prefs().list().size(), 29u);
    EXPECT_EQ(onDisk("level9on"), 1);
}

TEST_F(ProgressSavingTest, ALevelsFinishIsOneCommit) {
    open("level1");
    Scene& scene = *engine_->scene();
    SceneObject* vehicle = scene.find("Vehicle");
    ASSERT_NE(vehicle, nullptr);
    Collider* finish = nullptr;
    for (const auto& o : scene.objects())
        if (o->tag == "level1" && o->findComponent<Collider>()) finish = o->findComponent<Collider>();
    ASSERT_NE(finish, nullptr) << "level 1's finish trigger";
    const long long before = prefs().commits();

    scene.deliverTrigger(*vehicle, *finish, true);  // as the physics world does in a frame's step
    frame();
    ASSERT_TRUE(prefs().waitUntilSaved(20s));

    EXPECT_EQ(prefs().commits() - before, 1);
    EXPECT_EQ(onDisk("level2"), 1);
}
}  // namespace
}  // namespace tarla
