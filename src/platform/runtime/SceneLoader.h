#pragma once
#include <map>
#include <memory>
#include <string>
#include "platform/seam/LoadError.h"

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

    // The scene, not yet started; null when anything in it (or a prefab it uses) is wrong, with
    // every fault found in errors.
    std::unique_ptr<Scene> load(const std::string& sceneName, int buildIndex, LoadErrors& errors);
    // Builds a scene from a file given by its path under assets/ (check-scenes, tests).
    std::unique_ptr<Scene> loadFile(const std::string& relativePath, const std::string& sceneName, int buildIndex,
                                    LoadErrors& errors);
    // Builds a prefab on its own, as a scene holding just that prefab.
    bool checkPrefab(const std::string& relativePath, LoadErrors& errors);
    // The same two from text already in memory, named as the file at relativePath (fuzzing).
    std::unique_ptr<Scene> loadText(const std::string& text, const std::string& relativePath,
                                    const std::string& sceneName, int buildIndex, LoadErrors& errors);
    bool checkPrefabText(const std::string& text, const std::string& relativePath, LoadErrors& errors);

private:
    // `parsed` is the file's nlohmann::json, kept out of this header.
    std::unique_ptr<Scene> loadDocument(const void* parsed, const std::string& relativePath,
                                        const std::string& sceneName, int buildIndex, LoadErrors& errors);
    bool buildPrefab(const std::string& relativePath, LoadErrors& errors);
    struct PrefabCache;
    const ComponentRegistry& registry_;
    AssetLibrary& assets_;
    std::unique_ptr<PrefabCache> prefabs_;
};
}  // namespace tarla
