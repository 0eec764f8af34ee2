/*
 * Saves preference changes on a worker thread so that the game does not wait for the disk. save()
 * queues numbered batches, run() folds them into pending_ and writes them with trySave, and
 * results travel back through news_, which the game collects with takeNews. mutex_ guards the
 * queue, the news, the batch numbers and the stop flag; once the thread runs, store_, pending_ and
 * knownFile_ belong to it alone. Failed saves are retried with growing delays, and stop() allows a
 * limited time before what remains goes to a side file.
 */
#include "platform/store/PrefsSaver.h"

#include <algorithm>
#include <cstdio>

#include "platform/store/UnsavedChanges.h"

namespace tarla::store {
namespace {

using Clock = std::chrono::steady_clock;

std::string changes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

std::string seconds(Clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(d).count());
    return text;
}

// `values` (sorted by key) with `entries` written over them.
PrefsSaver::Entries merged(const PrefsSaver::Entries& values, const PrefsSaver::Entries& entries) {
    // The map keeps the result sorted by key and free of duplicates, so it can be compared
    // directly with a store's list.
    std::map<std::string, int, std::less<>> all(values.begin(), values.end());
    for (const auto& [key, value] : entries) all.insert_or_assign(key, value);
    return {all.begin(), all.end()};
}

}  // namespace

// path_ and tryFile_ are read from store_, so store_ has to be initialised before them. Changes
// left over from the last run go straight into pending_, which makes them the worker's first save.
// The thread starts last because it uses everything set up before it.
PrefsSaver::PrefsSaver(PrefsStore::Opened opened, Timing timing)
    : store_(std::move(opened.store)),
      path_(store_->path()),
      tryFile_(store_->inMemory() && opened.worthRetrying),
      holdsSideFile_(!opened.unsaved.empty()),
      timing_(timing) {
    store_->setBusyTimeout(timing_.busyTimeoutMs);
    for (auto& [key, value] : opened.unsaved) pending_.insert_or_assign(std::move(key), value);
    knownFile_ = store_->list();
    thread_ = std::thread([this] { run(); });
}

PrefsSaver::~PrefsSaver() { stop(); }

// Ends the worker and returns the lines about changes it could not save. Only the first call gets
// them; later ones, including the destructor's, return an empty list.
std::vector<std::string> PrefsSaver::stop() {
    {
        // The lock is released before join(), since the worker needs mutex_ to wake up and finish.
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() || stopping_) return {};
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    return std::move(lost_);
}

std::uint64_t PrefsSaver::save(Entries changes) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        // Numbers are given under the same lock as the queueing, so batches stand in the queue in
        // rising order and one number can stand for all before it.
        number = ++lastHandedOver_;
        queue_.emplace_back(number, std::move(changes));
    }
    wake_.notify_one();
    return number;
}

bool PrefsSaver::takeNews(News& news) {
    // The atomic flag lets the game poll often without taking the mutex when there is nothing to
    // collect.
    if (!hasNews_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    news = std::move(news_);
    news.savedUpTo = lastSaved_;
    news_ = News{};
    hasNews_.store(false, std::memory_order_release);
    return true;
}

bool PrefsSaver::waitUntilSaved(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // lastHandedOver_ is read afresh at each wake-up, so batches handed over during the wait must
    // be saved too.
    return saved_.wait_for(lock, timeout, [&] { return lastSaved_ == lastHandedOver_; });
}

bool PrefsSaver::waitUntilSaved(std::uint64_t number, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Tested with >= because one write may cover several batches: a wait for 3 also ends when
    // lastSaved_ jumps from 2 to 5.
    return saved_.wait_for(lock, timeout, [&] { return lastSaved_ >= number; });
}

// Takes mutex_ itself, so it must be called without the lock; run() releases it before the calls
// that lead here.
void PrefsSaver::tellFile(const Entries& values) {
    std::lock_guard lock(mutex_);
    news_.fileChanged = true;
    news_.fileValues = values;
    hasNews_.store(true, std::memory_order_release);
}

// Replaces the in-memory store with the real file once that can be opened. Returns true at once
// when there is no file to retry; on failure store_ stays as it was and `locked` tells whether
// another user of the file was the cause.
bool PrefsSaver::ensureFile(std::string& failure, bool& locked) {
    if (!tryFile_) return true;
    int code = 0;
    std::unique_ptr<PrefsStore> file = PrefsStore::connect(path_, code, failure);
    if (!file) {
        locked = isLockedOut(code);
        return false;
    }
    file->setBusyTimeout(timing_.busyTimeoutMs);
    store_ = std::move(file);
    tryFile_ = false;
    // What the file holds comes back to the game; the changes still pending are written over it next.
    knownFile_ = store_->list();
    tellFile(knownFile_);
    return true;
}

bool PrefsSaver::trySave(const Entries& entries, std::string& failure, bool& locked) {
    if (!ensureFile(failure, locked)) return false;
    // Read after ensureFile, which may have put another store with its own commit count in place.
    const long long before = store_->commits();
    if (!store_->setAll(entries)) {
        failure = store_->lastError();
        locked = store_->lastWriteWasLocked();
        return false;
    }
    commits_.fetch_add(store_->commits() - before);
    // The last run's changes are durable now: the side file goes (were that to fail, the next
    // start would write the same values again).
    if (holdsSideFile_ && !store_->inMemory()) {
        std::string ignored;
        UnsavedChanges::remove(path_, ignored);
        holdsSideFile_ = false;
    }
    // With a=1 known and b=2 just written, a=1 and b=2 are expected; a c=3 in the fresh list can
    // only have come from elsewhere, and the game is told.
    Entries expected = merged(knownFile_, entries);
    knownFile_ = store_->list();
    // Another program wrote to the file meanwhile: the game hears of it.
    if (knownFile_ != expected) tellFile(knownFile_);
    return true;
}

// The worker's loop: take in the queue, decide whether to save, look at the file, wait or leave,
// then do that one thing. The lock is held throughout except while the store is used or the thread
// sleeps.
void PrefsSaver::run() {
    auto retryDelay = timing_.firstRetry;
    Clock::time_point nextTry = Clock::now();
    Clock::time_point nextWatch = Clock::now() + timing_.watchEvery;
    Clock::time_point deadline{};
    bool failing = false;
    Clock::time_point failingSince{};
    std::string lastFailure;
    bool lastFailureLocked = false;
    bool triedWhileStopping = false;
    std::uint64_t takenUpTo = 0;

    std::unique_lock lock(mutex_);
    for (;;) {
        for (auto& [number, entries] : queue_) {
            // Later values replace earlier ones, so a=1 followed by a=5 costs a single write of
            // a=5.
            for (auto& [key, value] : entries) pending_.insert_or_assign(std::move(key), value);
            takenUpTo = number;
        }
        queue_.clear();
        if (pending_.empty() && takenUpTo != lastSaved_) {
            lastSaved_ = takenUpTo;  // batches that held nothing
            saved_.notify_all();
        }
        const Clock::time_point now = Clock::now();
        // A default deadline means stop() has not been noticed yet, so this runs once and the
        // grace period cannot be extended by later passes.
        if (stopping_ && deadline == Clock::time_point{}) {
            deadline = now + timing_.exitGrace;
            nextTry = now;  // no more waiting between tries: the game is leaving
        }
        const bool due = !pending_.empty() && now >= nextTry;
        const bool watch = !stopping_ && pending_.empty() && now >= nextWatch;
        if (!due && !watch) {
            // queue_ was emptied under the lock still held here, so pending_ contains every change
            // when the loop ends.
            if (stopping_ && (pending_.empty() || now >= deadline)) break;
            // A full disk or a read-only file will not change in the seconds before exit.
            if (stopping_ && failing && !lastFailureLocked && triedWhileStopping) break;
            Clock::time_point until = pending_.empty() ? nextWatch : nextTry;
            if (stopping_) until = std::min(until, deadline);
            // The deadline test makes a stop request wake the thread only until it is noticed;
            // otherwise the wait would return at once and the loop would spin until the next try.
            wake_.wait_until(lock, until, [&] { return !queue_.empty() || (stopping_ && deadline == Clock::time_point{}); });
            continue;
        }
        // Disk work is done unlocked, so save() and takeNews() are not held up by a slow or locked
        // file.
        lock.unlock();
        if (due) {
            const Entries entries(pending_.begin(), pending_.end());
            std::string failure;
            bool locked = false;
            const bool ok = trySave(entries, failure, locked);
            lock.lock();
            triedWhileStopping = stopping_;
            if (ok) {
                // Nothing is lost by clearing: batches that arrived during the write are still in
                // queue_ and have not reached pending_.
                pending_.clear();
                lastSaved_ = takenUpTo;
                // A file news not yet taken must not undo what was just made durable.
                if (news_.fileChanged) news_.fileValues = merged(news_.fileValues, entries);
                if (failing) {
                    news_.logLines.emplace_back(false, "preferences store: saved " + changes(entries.size()) + " to " +
                                                           path_ + " after " + seconds(Clock::now() - failingSince));
                }
                hasNews_.store(true, std::memory_order_release);
                saved_.notify_all();
                failing = false;
                retryDelay = timing_.firstRetry;
                nextWatch = Clock::now() + timing_.watchEvery;
            } else {
                // Only the first failure of a series is logged; the retries stay quiet until one
                // succeeds and reports how long it took.
                if (!failing) {
                    failing = true;
                    failingSince = Clock::now();
                    news_.logLines.emplace_back(true, "preferences store: cannot save " + changes(entries.size()) +
                                                          " to " + path_ + " yet (" + failure +
                                                          "); keeping them in memory and trying again");
                    hasNews_.store(true, std::memory_order_release);
                }
                lastFailure = failure;
                lastFailureLocked = locked;
                // The delay is used first and doubled afterwards up to the limit: with a first
                // retry of 1 s and a longest of 5 s, the waits are 1, 2, 4, 5 and 5 s.
                nextTry = Clock::now() + retryDelay;
                retryDelay = std::min(retryDelay * 2, timing_.longestRetry);
            }
        } else {
            // Nothing to write: a look at whether another program changed the file, or whether a file
            // that could not be used can be now.
            std::string failure;
            bool locked = false;
            // A failure here is not reported, as no change is waiting; the next look tries again.
            if (ensureFile(failure, locked) && !store_->inMemory()) {
                Entries now = store_->list();
                if (now != knownFile_) {
                    // Remembering the new contents means the same outside change is told only
                    // once.
                    knownFile_ = std::move(now);
                    tellFile(knownFile_);
                }
            }
            lock.lock();
            nextWatch = Clock::now() + timing_.watchEvery;
        }
    }
    if (!pending_.empty()) {
        std::string line = "preferences store: " + changes(pending_.size()) + " could not be saved to " + path_ +
                           " before the game ended (" + lastFailure + ")";
        std::string error;
        // An in-memory path has no file to keep the changes beside. `error` then stays empty, and
        // the line says only that they could not be saved.
        if (path_ != ":memory:" && UnsavedChanges::write(path_, Entries(pending_.begin(), pending_.end()), error)) {
            line += "; kept them in " + UnsavedChanges::fileFor(path_) + ", to be saved at the next start";
        } else if (!error.empty()) {
            line += "; they cannot be kept beside it either: " + error;
        }
        lost_.push_back(line);
    }
}

}  // namespace tarla::store
