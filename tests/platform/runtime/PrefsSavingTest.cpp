// The game's preference writes as the frame makes them (StorePrefs over the store's saving thread):
// one commit per frame, and a store that is locked or full for a while only delays the saving: no
// change is lost and no frame waits. Also run under ThreadSanitizer (tools/test-all.sh).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "OddPaths.h"
#include "ScratchDisk.h"
#include "TempDir.h"
#include "flow/FreeVehicles.h"
#include "platform/runtime/StorePrefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/UnsavedChanges.h"
#include "shared/engine/LogBuffer.h"

namespace tarla {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Entries = std::vector<std::pair<std::string, int>>;
using namespace std::chrono_literals;

// A frame at 60 frames a second.
constexpr auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
// Long enough for the saving thread to get through a retry or two on a busy machine.
constexpr auto patience = 20s;

// The 29 selection flags a level-select press writes, `selected` set.
Entries selectionFlags(int selected) {
    Entries flags;
    for (int n = 1; n <= 25; ++n) flags.emplace_back("level" + std::to_string(n) + "on", n == selected ? 1 : 0);
    for (const FreeVehicle& v : freeVehicles) flags.emplace_back("level" + std::string(v.scene) + "on", 0);
    return flags;
}

// What a fresh look at the file holds.
Entries onDisk(const std::string& path) { return store::PrefsStore::open(path).store->list(); }

// Another program holding the store's write lock; with `wholeFile` (when no one else has the file
// open) a lock that keeps readers out too.
class LockHolder {
public:
    explicit LockHolder(const std::string& path, bool wholeFile = false) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
        const char* lock = wholeFile ? "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE";
        EXPECT_EQ(sqlite3_exec(db_, lock, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~LockHolder() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsSavingTest : public ::testing::Test {
protected:
    PrefsSavingTest() {
        Log::setEcho(false);
        Log::clear();
    }
    ~PrefsSavingTest() override {
        Log::clear();
        Log::setEcho(true);
    }
    static int linesWith(const std::string& part, Log::Level level) {
        int n = 0;
        for (const Log::Line& l : Log::snapshot()) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    static std::string logText() {
        std::string text;
        for (const Log::Line& l : Log::snapshot()) text += l.text + "\n";
        return text;
    }

    testing::TempDir dir;
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(PrefsSavingTest, EachFramesChangesAreOneDurableCommit) {
    StorePrefs prefs(path);
    for (const auto& [key, value] : selectionFlags(9)) prefs.set(key, value);
    prefs.endFrame();
    ASSERT_TRUE(prefs.waitUntilSaved(patience));
    EXPECT_EQ(prefs.commits(), 1) << "29 keys, one commit";
    EXPECT_EQ(onDisk(path).size(), 29u);

    // Frames that write nothing commit nothing; a key written twice in a frame is written once.
    for (int frame = 0; frame < 5; ++frame) prefs.endFrame();
    prefs.set("level2", 1);
    prefs.set("level2", 0);
    prefs.set("level2", 1);
    prefs.endFrame();
    ASSERT_TRUE(prefs.waitUntilSaved(patience));
    EXPECT_EQ(prefs.commits(), 2);
    EXPECT_EQ(store::PrefsStore::open(path).store->get("level2"), 1);
}

TEST_F(PrefsSavingTest, StoreLockedForSecondsWhileTheGameWritesLosesNothingAndNoFrameWaits) {
    StorePrefs prefs(path);
    prefs.set("level2", 1);
    ASSERT_TRUE(prefs.waitUntilSaved(patience));

    Entries expected = {{"level2", 1}};
    std::chrono::duration<double> longest{0};
    int overBudget = 0;
    int frames = 0;
    {
        LockHolder other(path);
        const Clock::time_point end = Clock::now() + 3s;
        for (Clock::time_point next = Clock::now(); Clock::now() < end; next += std::chrono::milliseconds(16)) {
            const Clock::time_point start = Clock::now();
            // What the game writes: a lap counter every frame, the 29 flags of a press now and then.
            prefs.set("laps", frames);
            if (frames % 40 == 0)
                for (const auto& [key, value] : selectionFlags(1 + frames / 40 % 25)) prefs.set(key, value);
            prefs.endFrame();
            const std::chrono::duration<double> took = Clock::now() - start;
            longest = std::max(longest, took);
            overBudget += took > frameBudget;
            ASSERT_EQ(prefs.get("laps"), frames) << "reads see the writes at once";
            ++frames;
            std::this_thread::sleep_until(next);
        }
        EXPECT_FALSE(prefs.waitUntilSaved(0ms)) << "nothing can be saved while the lock is held";
    }
    // The store's calls take microseconds; a machine this busy may still take the test's thread
    // away once for longer than a frame, never for the saver's 100 ms lock wait.
    EXPECT_LE(overBudget, 1) << "of " << frames << " frames; the longest took " << longest.count() << " s";
    EXPECT_LT(longest.count(), 6 * frameBudget.count()) << "the store's calls in one frame took " << longest.count() << " s";
    ASSERT_TRUE(prefs.waitUntilSaved(patience)) << logText();
    prefs.endFrame();  // the saver's news comes in at the end of a frame
    EXPECT_EQ(linesWith("keeping them in memory and trying again", Log::Level::Error), 1) << logText();
    EXPECT_EQ(linesWith("preferences store: saved", Log::Level::Info), 1) << logText();

    const Entries saved = onDisk(path);
    const Entries shown = prefs.list();
    EXPECT_EQ(saved, shown);
    EXPECT_EQ(store::PrefsStore::open(path).store->get("laps"), frames - 1) << "the last lap, nothing dropped";
    EXPECT_EQ(saved.size(), 31u);
}

TEST_F(PrefsSavingTest, FullDiskKeepsTheChangesInMemoryUntilThereIsRoom) {
    const std::string disk = dir.file("disk");
    fs::create_directory(disk);
    testing::ScratchDisk scratch(disk, 512);
    if (!scratch.mounted()) GTEST_SKIP() << "no small disk to fill here: " << scratch.why();
    const std::string file = disk + "/prefs.sqlite";
    StorePrefs prefs(file);
    prefs.set("level2", 1);
    ASSERT_TRUE(prefs.waitUntilSaved(patience));
    ASSERT_TRUE(scratch.fill());

    // Enough to need new pages in the WAL.
    for (int i = 0; i < 300; ++i) prefs.set("level" + std::to_string(i) + " with a long key to fill a page or two", i);
    prefs.endFrame();
    EXPECT_FALSE(prefs.waitUntilSaved(300ms)) << "a full disk takes nothing";
    prefs.endFrame();
    EXPECT_EQ(linesWith("the disk is full", Log::Level::Error), 1) << logText();
    EXPECT_EQ(prefs.get("level299 with a long key to fill a page or two"), 299);
    EXPECT_EQ(prefs.get("level2"), 1);

    scratch.makeRoom();
    ASSERT_TRUE(prefs.waitUntilSaved(patience)) << logText();
    EXPECT_EQ(onDisk(file).size(), 301u);
    EXPECT_TRUE(testing::entriesStartingWith(disk, "prefs.sqlite.corrupt-").empty());
}

TEST_F(PrefsSavingTest, ChangesAFullDiskStillRefusesAtTheEndAreReportedAndTheFileKept) {
    const std::string disk = dir.file("disk");
    fs::create_directory(disk);
    testing::ScratchDisk scratch(disk, 512);
    if (!scratch.mounted()) GTEST_SKIP() << "no small disk to fill here: " << scratch.why();
    const std::string file = disk + "/prefs.sqlite";
    {
        StorePrefs prefs(file);
        prefs.set("level2", 1);
        ASSERT_TRUE(prefs.waitUntilSaved(patience));
        ASSERT_TRUE(scratch.fill());
        for (int i = 0; i < 300; ++i) prefs.set("level" + std::to_string(i) + " with a long key to fill a page or two", i);
    }
    EXPECT_EQ(linesWith("300 changes could not be saved to " + file + " before the game ended", Log::Level::Error), 1)
        << logText();
    scratch.makeRoom();
    EXPECT_EQ(onDisk(file), (Entries{{"level2", 1}}));
    EXPECT_TRUE(testing::entriesStartingWith(disk, "prefs.sqlite.corrupt-").empty());
}

TEST_F(PrefsSavingTest, StoreLockedAtTheStartIsReadAndTakesTheWritesOnceFree) {
    {
        store::PrefsStore::Opened seed = store::PrefsStore::open(path);
        ASSERT_TRUE(seed.store->setAll({{"level2", 1}, {"level3", 1}}));
    }
    auto other = std::make_unique<LockHolder>(path, true);
    StorePrefs prefs(path);
    EXPECT_EQ(linesWith("left it as it is", Log::Level::Error), 1) << logText();
    EXPECT_EQ(prefs.get("level3"), 1) << "the levels of the locked file are still open";
    prefs.set("level4", 1);
    prefs.endFrame();
    other.reset();

    ASSERT_TRUE(prefs.waitUntilSaved(patience)) << logText();
    EXPECT_EQ(onDisk(path), (Entries{{"level2", 1}, {"level3", 1}, {"level4", 1}}));
    EXPECT_EQ(prefs.list(), onDisk(path));
}

TEST_F(PrefsSavingTest, AnotherProgramsChangeComesInAtTheEndOfAFrame) {
    StorePrefs prefs(path);
    prefs.set("level2", 1);
    ASSERT_TRUE(prefs.waitUntilSaved(patience));
    {
        store::PrefsStore::Opened command = store::PrefsStore::open(path);
        ASSERT_TRUE(command.store->set("level5", 1));
    }
    const Clock::time_point end = Clock::now() + patience;
    while (prefs.get("level5") != 1 && Clock::now() < end) {
        prefs.endFrame();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(prefs.list(), (Entries{{"level2", 1}, {"level5", 1}}));
}

TEST_F(PrefsSavingTest, ChangesAreSavedWhenTheGameEnds) {
    {
        StorePrefs prefs(path);
        prefs.set("level2", 1);
        prefs.endFrame();
        prefs.set("level3", 1);  // made after the last frame
    }
    EXPECT_EQ(onDisk(path), (Entries{{"level2", 1}, {"level3", 1}}));
}

// Another program holds the store's lock past the game's exit grace: the change goes to the side
// file beside the store, and the next start writes it into the store before anything reads it.
TEST_F(PrefsSavingTest, ChangesLockedOutPastTheExitGraceAreSavedAtTheNextStart) {
    {
        StorePrefs seed(path);
        seed.set("level2", 1);
    }
    const std::string side = store::UnsavedChanges::fileFor(path);
    {
        LockHolder other(path);
        StorePrefs prefs(path, 200ms);
        prefs.set("level3", 1);
        prefs.endFrame();
    }
    EXPECT_EQ(linesWith("1 change could not be saved to " + path + " before the game ended", Log::Level::Error), 1)
        << logText();
    EXPECT_EQ(linesWith("kept them in " + side + ", to be saved at the next start", Log::Level::Error), 1) << logText();
    ASSERT_TRUE(fs::exists(side));
    EXPECT_FALSE(fs::exists(side + ".tmp"));

    StorePrefs next(path);
    EXPECT_EQ(next.get("level3"), 1);
    EXPECT_EQ(linesWith("saved the 1 change the last run kept in " + side, Log::Level::Info), 1) << logText();
    EXPECT_FALSE(fs::exists(side));
    EXPECT_EQ(onDisk(path), (Entries{{"level2", 1}, {"level3", 1}}));
}

// The store is locked at the next start too: the game sees the kept change at once, and saves it
// (and drops the side file) once the lock is gone.
TEST_F(PrefsSavingTest, KeptChangesOfAStoreStillLockedAtTheNextStartAreShownAndSavedOnceFree) {
    {
        StorePrefs seed(path);
        seed.set("level2", 1);
    }
    std::string error;
    ASSERT_TRUE(store::UnsavedChanges::write(path, {{"level3", 1}}, error)) << error;
    auto other = std::make_unique<LockHolder>(path, true);
    StorePrefs prefs(path);
    EXPECT_EQ(prefs.get("level2"), 1);
    EXPECT_EQ(prefs.get("level3"), 1);
    other.reset();

    const std::string side = store::UnsavedChanges::fileFor(path);
    const Clock::time_point end = Clock::now() + patience;
    while (fs::exists(side) && Clock::now() < end) {
        prefs.endFrame();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(fs::exists(side)) << logText();
    EXPECT_EQ(onDisk(path), (Entries{{"level2", 1}, {"level3", 1}}));
}

}  // namespace
}  // namespace tarla
