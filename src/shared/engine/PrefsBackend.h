#pragma once
#include <memory>
#include <string_view>

namespace tarla {
// Where Prefs reads and writes. The runtime installs the SQLite store; with none installed
// (unit tests) an in-memory map stands in.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual int get(std::string_view key) = 0;
    virtual void set(std::string_view key, int value) = 0;
};
// Installs into the running context; null: the context's own memory store.
void setPrefsBackend(PrefsBackend* backend);
// A store that keeps values in memory only (unit tests, a run without a store file).
std::unique_ptr<PrefsBackend> makeMemoryPrefs();
}  // namespace tarla
