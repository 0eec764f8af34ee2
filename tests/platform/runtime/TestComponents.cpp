/*
 * Keeps one process-wide list of recorded moments and one hook that runs after an entry is added.
 * Both outlive a single test, so a test that relies on them starts from resetJournal(), which
 * drops both.
 */
#include "TestComponents.h"
#include "shared/SceneObject.h"

namespace tarla::testing {
namespace {
MomentHook& hook() {
    static MomentHook h;
    return h;
}
}  // namespace

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> journalOf(std::string_view objectName) {
    std::vector<std::string> out;
    // The dot keeps object "a" from also matching entries of "ab": "ab.update" does not start with
    // "a.".
    const std::string prefix = std::string(objectName) + ".";
    for (const std::string& e : journal())
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e.substr(prefix.size()));
    return out;
}

void setMomentHook(MomentHook h) { hook() = std::move(h); }

void resetJournal() {
    journal().clear();
    hook() = nullptr;
}

void Recorder::note(std::string_view moment) {
    journal().push_back(sceneObject().name + "." + std::string(moment));
    // A copy: the hook may replace itself.
    if (MomentHook h = hook()) h(*this, moment);
}

void registerTestComponents(ComponentRegistry& registry) {
    registry.add<Recorder>("Recorder");
    registry.add<Listener>("Listener");
    registry.add<DragProbe>("DragProbe");
}
}  // namespace tarla::testing
