/*
 * Tests the services check made at startup, which finishes on a worker thread, and the rules for
 * task continuations. Running the first frames starts the check; its continuation then sets the
 * app instance or logs an error. holdChecks(true) keeps a check from finishing so that a test can
 * look at the state in between, and holdChecks(false) lets it go. Results are read after wait(),
 * since they are written on another thread.
 */
#include <cstdlib>
#include <thread>
#include "SceneFixture.h"
#include "flow/ServicesStartup.h"

namespace tarla {
namespace {
using testing::SceneFixture;

class ServicesStartupTest : public SceneFixture {
protected:
    // Runs before SceneFixture's destructor, which destroys the scene. Ending a scene waits for
    // its check, so a hold still in place would block there. The hold and the environment variable
    // belong to the process and would otherwise reach the next test.
    ~ServicesStartupTest() override {
        AppServices::holdChecks(false);
        unsetenv("TARLA_APP_SERVICES_STATUS");
    }
    ServicesStartup& startScene() {
        auto& c = add<ServicesStartup>(scene->createObject("Services", nullptr), "ServicesStartup");
        scene->start();
        return c;
    }
    std::vector<Log::Line> errors() {
        std::vector<Log::Line> out;
        for (auto& l : Log::snapshot())
            if (l.level == Log::Level::Error) out.push_back(l);
        return out;
    }
};

TEST_F(ServicesStartupTest, FirstFrameDoesNotWaitForTheCheck) {
    AppServices::holdChecks(true);
    ServicesStartup& s = startScene();
    scene->runFirstFrames();  // returns although the check cannot finish yet
    EXPECT_FALSE(s.pendingCheck().isDone());
    EXPECT_EQ(s.appInstance(), nullptr);
    AppServices::holdChecks(false);
    s.pendingCheck().wait();
    EXPECT_EQ(s.appInstance(), AppServices::mainApp());
}

TEST_F(ServicesStartupTest, AvailableKeepsTheDefaultInstanceAndLogsNothing) {
    ServicesStartup& s = startScene();
    scene->runFirstFrames();
    s.pendingCheck().wait();
    EXPECT_EQ(s.appInstance(), AppServices::mainApp());
    EXPECT_TRUE(Log::snapshot().empty());
}

TEST_F(ServicesStartupTest, NotReadyLogsOneErrorEndingInTheStatusName) {
    // Two statuses are given by name and one as a number; 3 must be reported under the name
    // Missing.
    for (const char* status : {"Missing", "Updating", "3"}) {
        SCOPED_TRACE(status);
        Log::clear();
        setenv("TARLA_APP_SERVICES_STATUS", status, 1);
        // A scene for each status, with the variable set before it starts and the log cleared, so
        // exactly one error belongs to this pass.
        Scene own("services", 0);
        ServicesStartup& s = add<ServicesStartup>(own.createObject("Services", nullptr), "ServicesStartup");
        own.start();
        own.runFirstFrames();
        s.pendingCheck().wait();
        EXPECT_EQ(s.appInstance(), nullptr);
        auto lines = errors();
        ASSERT_EQ(lines.size(), 1u);
        const std::string expected = std::string(status) == "3" ? "Missing" : status;
        EXPECT_EQ(lines[0].text, std::string("Could not resolve all ") + AppServices::productName +
                                     " dependencies: " + expected);
        own.destroy();
    }
}

TEST_F(ServicesStartupTest, SceneEndingDuringTheCheckWaitsForTheContinuation) {
    // The continuation writes into the component; it must not outlive it.
    AppServices::holdChecks(true);
    ServicesStartup& s = startScene();
    scene->runFirstFrames();
    // destroy() blocks this thread until the check is done, so the hold has to be lifted from
    // another one. The short sleep gives destroy() time to begin waiting first.
    std::thread release([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        AppServices::holdChecks(false);
    });
    scene->destroy();
    EXPECT_TRUE(s.pendingCheck().isDone());
    release.join();
}

TEST(TaskTest, ContinuationAttachedBeforeCompletionRunsOnTheWorkerThread) {
    AppServices::holdChecks(true);
    Task<ServicesStatus> task = AppServices::checkReady();
    std::thread::id ranOn;
    // Attached while the check is held, so the task cannot have completed yet. A default thread id
    // stands for no thread: the first expectation shows that the continuation ran, the second that
    // it ran elsewhere.
    task.then([&](const Task<ServicesStatus>&) { ranOn = std::this_thread::get_id(); });
    AppServices::holdChecks(false);
    task.wait();
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(TaskTest, ContinuationAttachedAfterCompletionRunsAtOnceOnTheCaller) {
    Task<ServicesStatus> task = AppServices::checkReady();
    while (!task.isDone()) std::this_thread::yield();
    std::thread::id ranOn;
    // The task is already done, so then() runs the continuation before it returns and ranOn can be
    // read without waiting.
    task.then([&](const Task<ServicesStatus>&) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    task.wait();
}
}  // namespace
}  // namespace tarla
