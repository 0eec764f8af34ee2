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
// once and are saved by the store's own thread, all of one frame's in one transaction. A frame
// that made changes (a finish, a level-select press) waits for their commit before it is shown,
// for a bounded time, so that nothing the player saw as saved is lost if the game is killed just
// after; frames without changes never wait. A store that is locked, full or read-only for a
// while only delays the saving (every change is kept until it is durable, and written to a side
// file at exit if it still cannot be). The file's own changes (the `tarla prefs` command, say)
// come in at the end of a frame.
class StorePrefs final : public PrefsBackend {
public:
    // How long the game's end waits for a store another program holds locked.
    static constexpr std::chrono::milliseconds defaultExitGrace{5000};

    // Opens (or makes) the store at that path; a problem (moved aside, kept in memory for now) is
    // logged once at error level.
    explicit StorePrefs(const std::string& path, std::chrono::milliseconds exitGrace = defaultExitGrace);
    // Saves what is left (waiting up to the exit grace); logs what could not be saved, which is kept
    // beside the store for the next start.
    ~StorePrefs() override;

    int get(std::string_view key) override;
    void set(std::string_view key, int value) override;
    std::vector<std::pair<std::string, int>> list() const;

    // Before the frame is shown: this frame's changes go to be saved, and the frame waits for their
    // commit for up to `bound`. True when nothing of this frame is left unsaved. Once a wait has
    // run out, later frames do not wait again until everything is saved (the saver keeps trying).
    bool saveFrame(std::chrono::milliseconds bound);
    // Changes whose frame was shown before they could be saved are still not durable: the player
    // is told that saving goes on.
    bool savingBehind() const { return behind_; }
    // The end of a frame: changes made since saveFrame() (none, in a frame that was shown) go to
    // be saved without waiting; news from the store comes in.
    void endFrame();

    // For tests and benchmarks: waits until everything handed over is durable.
    bool waitUntilSaved(std::chrono::milliseconds timeout);
    // Durable commits made to the file so far.
    long long commits() const;

private:
    // Hands this frame's changes to the saver: their batch number, 0 when there were none.
    std::uint64_t handOver();
    void takeNews();

    std::map<std::string, int, std::less<>> values_;
    // This frame's changes, in order.
    std::vector<std::pair<std::string, int>> frameChanges_;
    // Changes handed over and not yet known to be durable: value and batch number.
    std::map<std::string, std::pair<int, std::uint64_t>, std::less<>> unsaved_;
    std::uint64_t batches_ = 0;
    bool behind_ = false;
    std::unique_ptr<store::PrefsSaver> saver_;
};
}  // namespace tarla
