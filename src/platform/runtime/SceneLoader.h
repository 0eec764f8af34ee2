#pragma once
#include <map>
#include <memory>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
class AssetLibrary;
class ComponentRegistry;
class Scene;

// Builds scenes from their files (assets/scenes/<name>.json), instantiating prefabs and
// resolving references, without running anything. docs/scenes.md describes the format.
class SceneLoader {
public:
    SceneLoader(const ComponentRegistry& registry, AssetLibrary& assets);
    ~SceneLoader();

    // The scene, not yet started; or, when anything in it (or a prefab it uses) is wrong, every
    // fault found.
    DataResult<std::unique_ptr<Scene>> load(const std::string& sceneName, int buildIndex);
    // Forgets the prefab files read so far (memory is short); the next load reads them again.
    // The count forgotten.
    int forgetFiles();
    // Builds a scene from a file given by its path under assets/ (check-scenes, tests).
    DataResult<std::unique_ptr<Scene>> loadFile(const std::string& relativePath, const std::string& sceneName,
                                                int buildIndex);
    // Builds a prefab on its own, as a scene holding just that prefab.
    Checked checkPrefab(const std::string& relativePath);
    // The same two from text already in memory, named as the file at relativePath (fuzzing).
    DataResult<std::unique_ptr<Scene>> loadText(const std::string& text, const std::string& relativePath,
                                                const std::string& sceneName, int buildIndex);
    Checked checkPrefabText(const std::string& text, const std::string& relativePath);

private:
    // `parsed` is the file's nlohmann::json, kept out of this header.
    std::unique_ptr<Scene> loadDocument(const void* parsed, const std::string& relativePath,
                                        const std::string& sceneName, int buildIndex, DataErrors& errors);
    bool buildPrefab(const std::string& relativePath, DataErrors& errors);
    DataResult<std::unique_ptr<Scene>> builtScene(const void* parsed, const std::string& relativePath,
                                                  const std::string& sceneName, int buildIndex);
    Checked checkedPrefab(const std::string& relativePath);
    struct PrefabCache;
    const ComponentRegistry& registry_;
    AssetLibrary& assets_;
    std::unique_ptr<PrefabCache> prefabs_;
};
}  // namespace tarla
