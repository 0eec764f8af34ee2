#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "shared/engine/PrefsBackend.h"

namespace tarla {
namespace store { class PrefsSaver; }

// Prefs for game code, kept in the SQLite store. Reads come from memory. Writes change memory at
// once and are saved at the end of the frame that made them, all of that frame's in one
// transaction, by the store's own thread: a frame never waits for the disk, and a store that is
// locked, full or read-only for a while only delays the saving (every change is kept until it is
// durable). The file's own changes (the `tarla prefs` command, say) come in at the end of a frame.
class StorePrefs final : public PrefsBackend {
public:
    // Opens (or makes) the store at that path; a problem (moved aside, kept in memory for now) is
    // logged once at error level.
    explicit StorePrefs(const std::string& path);
    // Saves what is left (waiting a few seconds at most); logs what could not be saved.
    ~StorePrefs() override;

    int get(std::string_view key) override;
    void set(std::string_view key, int value) override;
    std::vector<std::pair<std::string, int>> list() const;

    // The end of a frame: this frame's changes go to be saved; news from the store comes in.
    void endFrame();

    // For tests and benchmarks: waits until everything handed over is durable.
    bool waitUntilSaved(std::chrono::milliseconds timeout);
    // Durable commits made to the file so far.
    long long commits() const;

private:
    void takeNews();

    std::map<std::string, int, std::less<>> values_;
    // This frame's changes, in order.
    std::vector<std::pair<std::string, int>> frameChanges_;
    // Changes handed over and not yet known to be durable: value and batch number.
    std::map<std::string, std::pair<int, std::uint64_t>, std::less<>> unsaved_;
    std::uint64_t batches_ = 0;
    std::unique_ptr<store::PrefsSaver> saver_;
};
}  // namespace tarla
