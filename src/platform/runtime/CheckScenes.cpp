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

int checkScenes(Engine& engine, DataErrors earlier, const CheckScenesReport& report, std::ostream& out,
                std::ostream& err) {
    EngineContext::Use use(engine.context());
    DataErrors errors = std::move(earlier);
    const std::string& root = engine.config().assetsRoot;
    appendErrors(errors, engine.init());
    int scenes = 0, prefabs = 0, gpuAssets = 0;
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
    // Also those no scene names yet: a material a scene will name, a shader only code draws with.
    // Each is read once; those the scenes named were read (and their faults said) above.
    const std::pair<const char*, AssetKind> gpuFolders[] = {
        {"materials", AssetKind::Material}, {"shaders", AssetKind::Shader}, {"compute", AssetKind::ComputeProgram}};
    for (const auto& [folder, kind] : gpuFolders)
        for (const std::string& file : jsonFilesIn(root, folder)) {
            // The generated textures that materials name, read with them.
            if (file.rfind("materials/textures/", 0) == 0) continue;
            ++gpuAssets;
            DataResult<Asset*> asset = engine.assets().get(kind, file);
            if (!asset)
                for (const DataError& e : asset.errors())
                    if (std::none_of(errors.begin(), errors.end(), [&](const DataError& d) { return d.text() == e.text(); }))
                        errors.push_back(e);
        }
    for (const std::string& name : engine.buildList().names())
        if (!isAssetFile(root, "scenes/" + name + ".json"))
            out << "note: scene \"" << name << "\" is on the build list but not made yet; loading it is refused\n";
    out << "note: " << gpuAssets << " materials, shaders and compute programs read"
        << (report.compiled ? ", the shaders and kernels compiled on the GPU\n" : "; nothing compiled (--no-render)\n");
    for (const DataError& e : errors) err << e.text() << "\n";
    out << "checked " << scenes << " scenes and " << prefabs << " prefabs: " << errors.size()
        << (errors.size() == 1 ? " error\n" : " errors\n");
    return errors.empty() ? 0 : 1;
}
}  // namespace tarla
