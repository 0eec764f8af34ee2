// What the player's progress costs the store: a level-select press (29 selection flags) and a
// level's finish each reach the file as one durable commit, made by the store's own thread, and
// the frame that shows it is presented only once that commit is done.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>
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
#include "shared/Prefs.h"
#include "Collect.h"

namespace tarla {
namespace {
using namespace std::chrono_literals;

// Stands in for the screen: what the store had committed, and the note shown, at each present.
class PresentRecorder final : public RenderHook {
public:
    struct Shown {
        long long commits;
        std::string note;
    };
    explicit PresentRecorder(std::function<long long()> commits) : commits_(std::move(commits)) {}
    void render(Scene&, const std::function<void(Camera&)>&) override {}
    void showNote(std::string_view line) override { note_ = line; }
    void present() override { shown.push_back({commits_(), note_}); }
    Checked screenshot(const std::string&) override { return {}; }
    void sceneChanged(Scene*) override {}
    int liveGpuObjects() const override { return 0; }

    std::vector<Shown> shown;

private:
    std::function<long long()> commits_;
    std::string note_;
};

// Another program (the sqlite3 shell, `tarla prefs set`) in the middle of a write to the store.
class StoreWriteLock {
public:
    explicit StoreWriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~StoreWriteLock() { release(); sqlite3_close(db_); }
    bool locked() const { return locked_; }
    void release() {
        if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

class ProgressSavingTest : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    ProgressSavingTest() { Log::setEcho(false); }
    ~ProgressSavingTest() override {
        engine_.reset();
        recorder_.reset();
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
    // Level 1's finish trigger, entered by the vehicle as the physics world would in a frame's step.
    void enterLevel1Finish() {
        Scene& scene = *engine_->scene();
        SceneObject* vehicle = scene.find("Vehicle");
        ASSERT_NE(vehicle, nullptr);
        Collider* finish = nullptr;
        for (const auto& o : scene.objects())
            if (o->tag == "level1" && o->findComponent<Collider>()) finish = o->findComponent<Collider>();
        ASSERT_NE(finish, nullptr) << "level 1's finish trigger";
        scene.deliverTrigger(*vehicle, *finish, true);
    }
    void pressButton(const std::string& name) {
        DataErrors errors;
        script_ = std::make_unique<PlayScript>();
        ASSERT_TRUE(collect(script_->parse("{\"press\": \"" + name + "\"}\n", "press"), errors));
        engine_->setScript(script_.get());
    }
    PresentRecorder& recordPresents() {
        recorder_ = std::make_unique<PresentRecorder>([this] { return prefs().commits(); });
        engine_->setRenderer(recorder_.get());
        return *recorder_;
    }
    StorePrefs& prefs() { return *engine_->prefs(); }
    int onDisk(const std::string& key) const { return store::PrefsStore::open(dir_.file("prefs.sqlite")).store->get(key); }

    testing::TempDir dir_;
    std::unique_ptr<PresentRecorder> recorder_;
    std::unique_ptr<PlayScript> script_;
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
// The frame that says something was saved is on the screen only once it is on disk: a game
// killed right after showing it keeps it.
TEST_F(ProgressSavingTest, AFrameThatSavedIsShownOnlyAfterItsCommit) {
    struct Case {
        const char* scene;
        std::function<void()> act;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"level1", [this] { enterLevel1Finish(); }, "level2"},
        {"menu", [this] { pressButton("LevelButton9"); }, "level9on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        PresentRecorder& screen = recordPresents();
        frame();  // a frame that saves nothing: shown with the commits there were
        const long long before = prefs().commits();
        c.act();
        frame();
        engine_->setScript(nullptr);
        ASSERT_EQ(screen.shown.size(), 2u);
        EXPECT_EQ(screen.shown[0].commits, before);
        EXPECT_EQ(screen.shown[1].commits, before + 1) << "presented before its commit";
        EXPECT_EQ(screen.shown[1].note, "");
        EXPECT_EQ(onDisk(c.key), 1);
        frame();  // nothing more to save: no commit of its own
        EXPECT_EQ(screen.shown.back().commits, before + 1);
        engine_.reset();
    }
}

// A store another program holds locked: the frame is shown after the bounded wait with the note
// that saving goes on, the saver keeps trying, and the note goes once the commit is made.
TEST_F(ProgressSavingTest, AFinishOnALockedStoreIsShownWithANoteUntilSaved) {
    open("level1");
    PresentRecorder& screen = recordPresents();
    StoreWriteLock lock(dir_.file("prefs.sqlite"));
    ASSERT_TRUE(lock.locked());
    const long long before = prefs().commits();
    enterLevel1Finish();
    frame();
    ASSERT_EQ(screen.shown.size(), 1u);
    EXPECT_EQ(screen.shown[0].commits, before);
    EXPECT_EQ(screen.shown[0].note, "Kaydediliyor...");
    EXPECT_TRUE(prefs().savingBehind());
    frame();  // still behind: shown at once, with the note
    EXPECT_EQ(screen.shown.back().note, "Kaydediliyor...");

    lock.release();
    ASSERT_TRUE(prefs().waitUntilSaved(20s));
    frame();
    EXPECT_EQ(screen.shown.back().note, "");
    EXPECT_FALSE(prefs().savingBehind());
    EXPECT_EQ(prefs().commits() - before, 1);
    EXPECT_EQ(onDisk("level2"), 1);
}

// A child game on a fresh store finishes level 1 and is killed (SIGKILL) at its first present
// after the finish: each time, the next start finds level 2 open.
TEST_F(ProgressSavingTest, AGameKilledAtTheFinishFramesPresentKeepsTheUnlock) {
    constexpr int runs = 50;
    constexpr int atOnce = 5;
    struct KillAtPresent final : RenderHook {
        void render(Scene&, const std::function<void(Camera&)>&) override {}
        void showNote(std::string_view) override {}
        void present() override {
            if (Prefs::readInt("level2") == 1) raise(SIGKILL);
        }
        Checked screenshot(const std::string&) override { return {}; }
        void sceneChanged(Scene*) override {}
        int liveGpuObjects() const override { return 0; }
    };
    const auto child = [](const std::string& store) {
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        config.prefsPath = store;
        KillAtPresent screen;
        Engine engine(config);
        registerGameComponents(engine);
        if (!engine.init().ok() || !engine.loadScene("level1").ok()) _exit(3);
        engine.setRenderer(&screen);
        Scene& scene = *engine.scene();
        engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
        SceneObject* vehicle = scene.find("Vehicle");
        for (const auto& o : scene.objects())
            if (vehicle && o->tag == "level1" && o->findComponent<Collider>())
                scene.deliverTrigger(*vehicle, *o->findComponent<Collider>(), true);
        engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
        _exit(4);  // the finish frame was never presented
    };
    int kept = 0;
    for (int first = 0; first < runs; first += atOnce) {
        std::vector<std::pair<pid_t, std::string>> children;
        for (int i = first; i < first + atOnce; ++i) {
            const std::string store = dir_.file("kill" + std::to_string(i) + ".sqlite");
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) child(store);
            children.emplace_back(pid, store);
        }
        for (const auto& [pid, store] : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the child game ended otherwise (status " << status << ")";
            kept += store::PrefsStore::open(store).store->get("level2") == 1;
        }
    }
    EXPECT_EQ(kept, runs);
}
}  // namespace
}  // namespace tarla
