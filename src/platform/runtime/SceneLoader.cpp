/*
 * Turns JSON, from a file or from memory, into a built Scene or a list of faults. The public calls
 * differ in where the JSON comes from and whether it is a scene or a lone prefab; they end in
 * loadDocument() or buildPrefab(), which wire up a Load, build the objects and then resolve
 * references. Success means that the error list did not grow. The prefab cache is shared and
 * emptied before each build, so loads on one loader must not overlap.
 */
#include "platform/runtime/SceneLoader.h"
#include "platform/json/JsonPointer.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/FieldValueReader.h"
#include "platform/runtime/JsonFile.h"
#include "platform/runtime/ObjectTreeBuilder.h"
#include "platform/runtime/PrefabInstancer.h"
#include "platform/runtime/ReferenceResolver.h"
#include "shared/Scene.h"

// One load: ObjectTreeBuilder builds the file's objects, with FieldValueReader reading their
// field values and PrefabInstancer building their prefab instances; references wait meanwhile,
// and ReferenceResolver resolves and checks them once every object exists. docs/scenes.md.
namespace tarla {
using nlohmann::json;

// Defined here so that the header needs neither PrefabInstancer nor the JSON library.
struct SceneLoader::PrefabCache {
    PrefabInstancer::Files files;
};

namespace {
// The parts of one load, wired to one scene and one list of errors.
struct Load {
    Load(const ComponentRegistry& registry, AssetLibrary& assets, PrefabInstancer::Files& prefabFiles, Scene& scene,
         DataErrors& errors)
        : references(registry, scene, errors),
          values(assets, references, errors),
          prefabs(prefabFiles, assets.root(), registry, values, errors),
          objects(scene, registry, values, prefabs, references, errors) {}
    // The order of these members matters: they are constructed from top to bottom, and each later
    // one is handed earlier ones. Moving one up would pass its constructor a part that does not
    // exist yet.
    ReferenceResolver references;
    FieldValueReader values;
    PrefabInstancer prefabs;
    ObjectTreeBuilder objects;
};
}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, AssetLibrary& assets)
    : registry_(registry), assets_(assets), prefabs_(std::make_unique<PrefabCache>()) {}
// Must stay in this file, where PrefabCache is complete; the unique_ptr could not delete it from
// the header.
SceneLoader::~SceneLoader() = default;

int SceneLoader::forgetFiles() {
    const int count = static_cast<int>(prefabs_->files.size());
    prefabs_->files.clear();
    return count;
}

DataResult<std::unique_ptr<Scene>> SceneLoader::load(const std::string& sceneName, int buildIndex) {
    return loadFile("scenes/" + sceneName + ".json", sceneName, buildIndex);
}

DataResult<std::unique_ptr<Scene>> SceneLoader::loadFile(const std::string& path, const std::string& sceneName,
                                                         int buildIndex) {
    DataResult<json> doc = readJsonFile(assets_.root(), path);
    if (!doc) return doc;
    // The raw pointer is good only while doc lives, which is until this call returns.
    return builtScene(&*doc, path, sceneName, buildIndex);
}

DataResult<std::unique_ptr<Scene>> SceneLoader::loadText(const std::string& text, const std::string& path,
                                                         const std::string& sceneName, int buildIndex) {
    DataResult<json> doc = parseJson(text, path);
    if (!doc) return doc;
    return builtScene(&*doc, path, sceneName, buildIndex);
}

DataResult<std::unique_ptr<Scene>> SceneLoader::builtScene(const void* parsed, const std::string& path,
                                                           const std::string& sceneName, int buildIndex) {
    DataErrors errors;
    std::unique_ptr<Scene> scene = loadDocument(parsed, path, sceneName, buildIndex, errors);
    if (!scene) return errors;
    return scene;
}

std::unique_ptr<Scene> SceneLoader::loadDocument(const void* parsed, const std::string& path,
                                                 const std::string& sceneName, int buildIndex, DataErrors& errors) {
    // The compiler can't check this cast: callers must pass the address of a json value.
    const json& doc = *static_cast<const json*>(parsed);
    // The caller's list may already hold errors, so only growth from here on counts as failure.
    const size_t before = errors.size();
    // Prefab files are read once per load, so an edited prefab is seen on the next load.
    prefabs_->files.clear();
    if (!doc.is_object()) {
        errors.push_back({path, "", 0, "a scene file holds an object with an \"objects\" array"});
        return nullptr;
    }
    // Made before the Load, which takes a reference to it, and so also destroyed after it when the
    // load fails.
    auto scene = std::make_unique<Scene>(sceneName, buildIndex);
    Load load(registry_, assets_, prefabs_->files, *scene, errors);
    // An unknown key fails the load but does not stop it, so one run reports as many faults as it
    // can find.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            errors.push_back({path, pointerTo("", it.key()), 0, "unknown key \"" + it.key() + "\" in a scene file"});
    if (!doc.contains("objects")) errors.push_back({path, "", 0, "a scene file needs an \"objects\" array"});
    else load.objects.buildList(doc["objects"], path, "/objects", nullptr, nullptr);
    // Runs after the whole tree is built, because a reference may name an object that comes later
    // in the file. It runs even after earlier errors, so reference faults land in the same list.
    load.references.resolveAll();
    if (errors.size() != before) return nullptr;
    return scene;
}

Checked SceneLoader::checkPrefabText(const std::string& text, const std::string& path) {
    DataResult<json> doc = parseJson(text, path);
    if (!doc) return doc;
    prefabs_->files.clear();
    // Entered under its own path after the clear, ready for the build that follows. Clearing
    // inside checkedPrefab() instead would throw this text away.
    prefabs_->files[path] = std::move(doc).value();
    return checkedPrefab(path);
}

Checked SceneLoader::checkPrefab(const std::string& path) {
    prefabs_->files.clear();
    return checkedPrefab(path);
}

Checked SceneLoader::checkedPrefab(const std::string& path) {
    DataErrors errors;
    buildPrefab(path, errors);
    return errors;
}

bool SceneLoader::buildPrefab(const std::string& path, DataErrors& errors) {
    const size_t before = errors.size();
    // A scratch scene that is dropped on return; only the errors leave this method.
    Scene scene("prefab", -1);
    Load load(registry_, assets_, prefabs_->files, scene, errors);
    // The same form an instance has in a scene file: for prefabs/tree.json it is {"prefab":
    // "prefabs/tree.json"}. The prefab thus goes through the ordinary object builder.
    const json instance = {{"prefab", path}};
    load.objects.build(instance, path, "", nullptr, nullptr);
    load.references.resolveAll();
    return errors.size() == before;
}
}  // namespace tarla
