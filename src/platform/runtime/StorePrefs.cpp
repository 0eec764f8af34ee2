#include "platform/runtime/StorePrefs.h"
#include "platform/store/PrefsStore.h"
#include "shared/Log.h"

namespace tarla {
StorePrefs::StorePrefs(const std::string& path) {
    store::PrefsStore::Opened opened = store::PrefsStore::open(path);
    if (!opened.problem.empty()) Log::error(opened.problem);
    store_ = std::move(opened.store);
}
StorePrefs::~StorePrefs() = default;

int StorePrefs::get(std::string_view key) { return store_ ? store_->get(key) : 0; }

void StorePrefs::set(std::string_view key, int value) {
    if (store_ && !store_->set(key, value)) Log::error("preferences store: " + store_->lastError());
}

std::vector<std::pair<std::string, int>> StorePrefs::list() const {
    return store_ ? store_->list() : std::vector<std::pair<std::string, int>>{};
}
}  // namespace tarla
