#include "shared/Prefs.h"
#include <map>
#include <string>
#include "shared/engine/PrefsBackend.h"

namespace tarla {
namespace {
class MemoryPrefs final : public PrefsBackend {
public:
    int get(std::string_view key) override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void set(std::string_view key, int value) override { values_[std::string(key)] = value; }

private:
    std::map<std::string, int, std::less<>> values_;
};

MemoryPrefs memoryPrefs;
PrefsBackend* current = &memoryPrefs;
}  // namespace

void setPrefsBackend(PrefsBackend* backend) { current = backend ? backend : &memoryPrefs; }
}  // namespace tarla

namespace tarla::Prefs {
int readInt(std::string_view key) { return current->get(key); }
void writeInt(std::string_view key, int value) { current->set(key, value); }
}  // namespace tarla::Prefs
