#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

// Runs `child` in a forked process and returns how that process ended (waitpid status). The child must
// end with _exit() or a signal; gtest assertions do not work there.
template <typename Child>
int runInChild(Child child) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(100);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(PrefsStoreDurability, WriteSurvivesKillRightAfterSetReturns) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    const int status = runInChild([&] {
        PrefsStore::Opened opened = PrefsStore::open(path);
        if (!opened.problem.empty()) ::_exit(1);
        for (int lap = 0; lap < 20; ++lap) {
            if (!opened.store->set("lap " + std::to_string(lap), lap * 7)) ::_exit(2);
        }
        if (!opened.store->set("best lap", 1)) ::_exit(2);
        if (!opened.store->set("best lap", -42)) ::_exit(2);
        std::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // Killed with the store open: the writes are in the WAL only, nothing was checkpointed on close.
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);

    PrefsStore::Opened reopened = PrefsStore::open(path);
    EXPECT_EQ(reopened.problem, "");
    EXPECT_EQ(reopened.store->get("best lap"), -42);
    for (int lap = 0; lap < 20; ++lap) EXPECT_EQ(reopened.store->get("lap " + std::to_string(lap)), lap * 7);
}

TEST(PrefsStoreDurability, FailedWriteReportsAndKeepsTheStoreIntact) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    enum Exit { Fine = 0, OpenFailed, FirstSetFailed, HugeSetSucceeded, NoErrorText, StoreDamaged };
    // A file size limit stands in for a full disk: growing any file past it fails with EFBIG.
    const int status = runInChild([&] {
        PrefsStore::Opened opened = PrefsStore::open(path);
        PrefsStore& store = *opened.store;
        if (!opened.problem.empty()) ::_exit(OpenFailed);
        if (!store.set("kept", 5)) ::_exit(FirstSetFailed);
        std::signal(SIGXFSZ, SIG_IGN);
        std::error_code ignored;
        const auto biggest = std::max(std::filesystem::file_size(path, ignored),
                                      std::filesystem::file_size(path + "-wal", ignored));
        const rlimit limit{static_cast<rlim_t>(biggest), static_cast<rlim_t>(biggest)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (store.set(std::string(1 << 20, 'h'), 1)) ::_exit(HugeSetSucceeded);
        if (store.lastError().empty()) ::_exit(NoErrorText);
        if (store.get("kept") != 5 || store.get(std::string(1 << 20, 'h')) != 0) ::_exit(StoreDamaged);
        ::_exit(Fine);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    EXPECT_EQ(WEXITSTATUS(status), Fine);

    PrefsStore::Opened reopened = PrefsStore::open(path);
    EXPECT_EQ(reopened.problem, "");
    EXPECT_EQ(reopened.store->list(), (std::vector<std::pair<std::string, int>>{{"kept", 5}}));
}

}  // namespace
}  // namespace tarla::store
