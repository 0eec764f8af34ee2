#pragma once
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
void setPrefsBackend(PrefsBackend* backend);
}  // namespace tarla
