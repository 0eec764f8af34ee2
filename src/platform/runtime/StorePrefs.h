#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "shared/engine/PrefsBackend.h"

namespace tarla {
namespace store { class PrefsStore; }

// Prefs for game code, kept in the SQLite store.
class StorePrefs final : public PrefsBackend {
public:
    // Opens (or makes) the store at that path; a problem (moved aside, fell back to memory) is
    // logged once at error level.
    explicit StorePrefs(const std::string& path);
    ~StorePrefs() override;

    int get(std::string_view key) override;
    void set(std::string_view key, int value) override;
    std::vector<std::pair<std::string, int>> list() const;

private:
    std::unique_ptr<store::PrefsStore> store_;
};
}  // namespace tarla
