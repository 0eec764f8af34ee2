#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace tarla::store {

// Writes the game's preference changes into the store on a thread of its own, so that no frame ever
// waits for the disk or for another program's lock on the file, and no change is dropped: changes
// handed over wait in memory until a commit has made them durable, and are tried again (sooner at
// first, then every second) for as long as that fails: the file locked, the disk full, the file or the
// file system read-only. All changes waiting when a try begins go into that one transaction.
//
// A store that open() had to keep in memory although the file is there (worthRetrying) is replaced by
// the file as soon as it can be used; its keys then come back to the game as news.
//
// Changes still not durable when the exit grace ends are written to the side file next to the
// store (UnsavedChanges), which the next start's open() writes into the store; the last run's
// changes that open() could not commit yet (Opened::unsaved) are the saver's first to save, and
// their side file is removed once they are durable.
//
// save(), takeNews() and the rest are for one thread (the game's); the store is used on the saver's
// thread only.
class PrefsSaver {
public:
    using Entries = std::vector<std::pair<std::string, int>>;

    struct Timing {
        std::chrono::milliseconds firstRetry{50};
        std::chrono::milliseconds longestRetry{1000};
        // How often the file is looked at for another program's changes while there is nothing to write.
        std::chrono::milliseconds watchEvery{1000};
        // How long the destructor keeps trying to save what is left while another program holds the
        // store's lock. A full disk or a read-only file gets one last try.
        std::chrono::milliseconds exitGrace{5000};
        // How long one try waits for another connection's lock.
        int busyTimeoutMs = 100;
    };

    // What the saver's thread has to tell the game.
    struct News {
        // Every key of the file, when it differs from what the saver last knew (another program wrote
        // it, or the file could be used at last).
        bool fileChanged = false;
        Entries fileValues;
        // Every batch up to this number (save()'s result) is durable (or, for a store that lives in
        // memory only, written there).
        std::uint64_t savedUpTo = 0;
        // Lines for the log (true: error level): a failing streak's first failure, and its end.
        std::vector<std::pair<bool, std::string>> logLines;
    };

    PrefsSaver(PrefsStore::Opened opened, Timing timing);
    explicit PrefsSaver(PrefsStore::Opened opened) : PrefsSaver(std::move(opened), Timing{}) {}
    // Saves what is left, trying for up to Timing::exitGrace; lastWords() then says what was lost.
    ~PrefsSaver();
    PrefsSaver(const PrefsSaver&) = delete;
    PrefsSaver& operator=(const PrefsSaver&) = delete;

    // Hands over one frame's changes (later entries win over earlier ones); the batch's number. Does
    // not wait for anything but a short lock.
    std::uint64_t save(Entries changes);
    // Takes the news, if there is any; false (and no lock taken) when there is none.
    bool takeNews(News& news);

    // Waits until every batch handed over is saved; false after `timeout`.
    bool waitUntilSaved(std::chrono::milliseconds timeout);
    // Waits until batch `number` (and every one before it) is saved; false after `timeout`.
    bool waitUntilSaved(std::uint64_t number, std::chrono::milliseconds timeout);
    // Durable commits made to the file so far.
    long long commits() const { return commits_.load(); }
    // Stops the thread (saving what it can within the grace time); lines to log about changes lost.
    std::vector<std::string> stop();

private:
    void run();
    // One try at making everything pending durable; called without the lock held.
    // `locked`: it failed because another connection held the lock.
    bool trySave(const Entries& entries, std::string& failure, bool& locked);
    // Connects to the file if the store is still in memory and the file is worth trying.
    bool ensureFile(std::string& failure, bool& locked);
    // The file's keys, to the game.
    void tellFile(const Entries& values);

    std::unique_ptr<PrefsStore> store_;
    std::string path_;
    bool tryFile_;  // the store is in memory but the file may take writes later
    bool holdsSideFile_;  // the side file holds changes that are not durable yet
    Timing timing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable saved_;
    std::vector<std::pair<std::uint64_t, Entries>> queue_;  // handed over, not yet taken by the thread
    std::uint64_t lastHandedOver_ = 0;
    std::uint64_t lastSaved_ = 0;
    bool stopping_ = false;
    News news_;
    std::atomic<bool> hasNews_{false};
    std::atomic<long long> commits_{0};

    // The thread's own.
    std::map<std::string, int, std::less<>> pending_;
    Entries knownFile_;
    std::vector<std::string> lost_;

    std::thread thread_;
};

}  // namespace tarla::store
