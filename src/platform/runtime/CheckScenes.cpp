#include "platform/runtime/CheckScenes.h"
#include "platform/files/DataFile.h"
#include <algorithm>
#include <filesystem>
#include "platform/runtime/Engine.h"
#include "shared/Scene.h"

namespace tarla {
namespace {
std::vector<std::string> jsonFilesIn(const std::string& root, const std::string& folder) {
    // Whatever the name says is JSON, links too: the loader refuses what is not a regular file
    // inside the assets, and check-scenes must say so.
    std::vector<std::string> files;
    for (const std::string& file : listAssetFiles(root, folder))
        if (std::filesystem::path(file).extension() == ".json") files.push_back(file);
    return files;
}
}  // namespace

int checkScenes(Engine& engine, std::ostream& out, std::ostream& err) {
    EngineContext::Use use(engine.context());
    DataErrors errors;
    const std::string& root = engine.config().assetsRoot;
    appendErrors(errors, engine.init());
    int scenes = 0, prefabs = 0;
    for (const std::string& file : jsonFilesIn(root, "scenes")) {
        if (file == BuildList::file) continue;
        const std::string name = std::filesystem::path(file).stem().string();
        if (engine.buildList().indexOf(name) < 0)
            errors.push_back({file, "", 0, "scene \"" + name + "\" is not on the build list, so it can never load"});
        appendErrors(errors, engine.loader().loadFile(file, name, engine.buildList().indexOf(name)));
        ++scenes;
    }
    for (const std::string& file : jsonFilesIn(root, "prefabs")) {
        appendErrors(errors, engine.loader().checkPrefab(file));
        ++prefabs;
    }
    for (const std::string& name : engine.buildList().names())
        if (!isAssetFile(root, "scenes/" + name + ".json"))
            out << "note: scene \"" << name << "\" is on the build list but not made yet; loading it is refused\n";
    for (const DataError& e : errors) err << e.text() << "\n";
    out << "checked " << scenes << " scenes and " << prefabs << " prefabs: " << errors.size()
        << (errors.size() == 1 ? " error\n" : " errors\n");
    return errors.empty() ? 0 : 1;
}
}  // namespace tarla
