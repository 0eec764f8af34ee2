/*
 * Answers prefs from a map in memory while a PrefsSaver makes the changes durable. A set() goes
 * into both values_ and frameChanges_; handOver() passes the frame's changes on as a numbered
 * batch and remembers them in unsaved_, and takeNews() forgets them once their batch is saved.
 */
#include "platform/runtime/StorePrefs.h"
#include <cassert>
#include "platform/store/PrefsSaver.h"
#include "platform/store/PrefsStore.h"
#include "shared/Log.h"

namespace tarla {
StorePrefs::StorePrefs(const std::string& path, std::chrono::milliseconds exitGrace) {
    store::PrefsStore::Opened opened = store::PrefsStore::open(path);
    if (!opened.problem.empty()) Log::error(opened.problem);
    if (!opened.note.empty()) Log::info(opened.note);
    for (auto& [key, value] : opened.store->list()) values_.emplace(std::move(key), value);
    // The last run's changes that the store file does not hold yet: the game sees them at once.
    for (const auto& [key, value] : opened.unsaved) values_.insert_or_assign(key, value);
    store::PrefsSaver::Timing timing;
    timing.exitGrace = exitGrace;
    // Comes last because it moves opened away, after its values and unsaved changes have been
    // copied out.
    saver_ = std::make_unique<store::PrefsSaver>(std::move(opened), timing);
}

StorePrefs::~StorePrefs() {
    if (!frameChanges_.empty()) saver_->save(std::move(frameChanges_));
    for (const std::string& line : saver_->stop()) Log::error(line);
    // After stop(), so that the saver's last log lines are still written.
    takeNews();
}

int StorePrefs::get(std::string_view key) {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void StorePrefs::set(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(key, value);
    } else {
        found->second = value;
    }
    frameChanges_.emplace_back(key, value);
}

std::vector<std::pair<std::string, int>> StorePrefs::list() const { return {values_.begin(), values_.end()}; }

std::uint64_t StorePrefs::handOver() {
    // An empty frame must not use up a number, or batches_ would run ahead of the saver's own
    // count.
    if (frameChanges_.empty()) return 0;
    // The saver numbers the batches it is given 1, 2, 3...: this one is the next.
    const std::uint64_t batch = ++batches_;
    for (const auto& [key, value] : frameChanges_) {
        const auto found = unsaved_.find(key);
        if (found == unsaved_.end()) {
            unsaved_.emplace(key, std::make_pair(value, batch));
        } else {
            // The newer batch replaces the older: a key set in batches 3 and 4 stays unsaved until
            // 4 is durable.
            found->second = {value, batch};
        }
    }
    [[maybe_unused]] const std::uint64_t given = saver_->save(std::move(frameChanges_));
    assert(given == batch);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before the next
    // set().
    frameChanges_ = {};
    return batch;
}

bool StorePrefs::saveFrame(std::chrono::milliseconds bound) {
    // A frame shown while saving goes on hears at once that it is done.
    if (behind_) takeNews();
    const std::uint64_t batch = handOver();
    if (batch == 0) return !behind_;
    // Once behind, the frame skips the wait and reports false, even if the news taken below clears
    // behind_.
    const bool saved = !behind_ && saver_->waitUntilSaved(batch, bound);
    if (!saved) behind_ = true;
    takeNews();
    return saved;
}

void StorePrefs::endFrame() {
    handOver();
    takeNews();
}

void StorePrefs::takeNews() {
    store::PrefsSaver::News news;
    if (!saver_->takeNews(news)) return;
    for (const auto& [isError, text] : news.logLines) {
        if (isError) Log::error(text);
        else Log::info(text);
    }
    // Done before the merge below, so that a value already saved no longer hides a newer one from
    // the file.
    std::erase_if(unsaved_, [&](const auto& entry) { return entry.second.second <= news.savedUpTo; });
    if (unsaved_.empty()) behind_ = false;
    if (news.fileChanged) {
        // The file's keys, with what the game changed since and is not yet saved over them.
        values_.clear();
        for (auto& [key, value] : news.fileValues) values_.emplace(std::move(key), value);
        // Later layers win: with 1 in the file, 2 unsaved and 3 set this frame, the game keeps
        // reading 3.
        for (const auto& [key, change] : unsaved_) values_.insert_or_assign(key, change.first);
        for (const auto& [key, value] : frameChanges_) values_.insert_or_assign(key, value);
    }
}

bool StorePrefs::waitUntilSaved(std::chrono::milliseconds timeout) {
    // Hands over the current changes first, so the wait covers them too.
    endFrame();
    return saver_->waitUntilSaved(timeout);
}

long long StorePrefs::commits() const { return saver_->commits(); }
}  // namespace tarla
