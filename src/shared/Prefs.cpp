/*
 * Routes reads and writes of preferences to the backend plugged into the running EngineContext, or
 * else to its in-memory store.
 */
#include "shared/Prefs.h"
#include <map>
#include <string>
#include "shared/engine/EngineContext.h"
#include "shared/engine/PrefsBackend.h"

namespace tarla {
namespace {
class MemoryPrefs final : public PrefsBackend {
public:
    // Uses find() rather than operator[], so reading an absent key does not insert it.
    int get(std::string_view key) override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void set(std::string_view key, int value) override { values_[std::string(key)] = value; }

private:
    // std::less<> lets find() take a string_view without building a string.
    std::map<std::string, int, std::less<>> values_;
};

// Chosen anew on each call, so setPrefsBackend() takes effect at once and null returns to
// memoryPrefs.
PrefsBackend& current() {
    EngineContext& context = EngineContext::running();
    return context.plugs.prefs ? *context.plugs.prefs : *context.memoryPrefs;
}
}  // namespace

void setPrefsBackend(PrefsBackend* backend) { EngineContext::running().plugs.prefs = backend; }
std::unique_ptr<PrefsBackend> makeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }
}  // namespace tarla

namespace tarla::Prefs {
int readInt(std::string_view key) { return current().get(key); }
void writeInt(std::string_view key, int value) { current().set(key, value); }
}  // namespace tarla::Prefs
