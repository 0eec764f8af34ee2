/*
 * Turns a prefab reference from a JSON document into a built object tree, and sets fields on such
 * a tree from an overrides object. instantiate tests the reference, gets the parsed document
 * through read and hands it to the ObjectTreeBuilder, with depth_ counting the builds in progress.
 * applyOverrides needs the root of a tree that is already built, so it comes after instantiate.
 * Faults go to the shared error list with their file and position; the caller then gets null, or
 * the next override is tried.
 */
#include "platform/runtime/PrefabInstancer.h"
#include <nlohmann/json.hpp>
#include "platform/files/DataFile.h"
#include "platform/json/JsonPointer.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/FieldValueReader.h"
#include "platform/runtime/JsonFile.h"
#include "platform/runtime/ObjectTreeBuilder.h"
#include "shared/Describe.h"
#include "shared/SceneObject.h"

namespace tarla {
using nlohmann::json;

namespace {
// The outermost build starts with depth_ at 0 and the sixteenth level with 15, so a seventeenth is
// refused. Without a bound, a prefab that contains itself would recurse until the stack ran out.
constexpr int maxPrefabDepth = 16;
}

PrefabInstancer::PrefabInstancer(Files& files, const std::string& assetsRoot, const ComponentRegistry& registry,
                                 FieldValueReader& values, DataErrors& errors)
    : files_(files), assetsRoot_(assetsRoot), registry_(registry), values_(values), errors_(errors) {}

void PrefabInstancer::fail(const std::string& file, const std::string& where, std::string message) {
    errors_.push_back({file, where, 0, std::move(message)});
}

SceneObject* PrefabInstancer::instantiate(const json& ref, const std::string& file, const std::string& where,
                                          SceneObject* parent, ObjectTreeBuilder& objects) {
    if (!ref.is_string()) {
        fail(file, where, std::string("expected a prefab path, found ") + ref.type_name());
        return nullptr;
    }
    const std::string path = ref.get<std::string>();
    if (!isSafeAssetPath(path)) {
        fail(file, where, "\"" + path + "\" is not a path under assets/");
        return nullptr;
    }
    if (depth_ >= maxPrefabDepth) {
        fail(file, where, "prefabs nest deeper than " + std::to_string(maxPrefabDepth) + " (a prefab that contains itself?)");
        return nullptr;
    }
    // A cached path already has its parsed document, so the check on disk is skipped for it.
    const Checked found = files_.count(path) ? Checked() : checkAssetFile(assetsRoot_, path);
    if (!found) {
        // The message text itself is compared here, so rewording "file not found" at its source
        // changes which form this fault takes.
        const std::string& reason = found.error().message;
        fail(file, where, "prefab " + path + (reason == "file not found" ? " does not exist" : ": " + reason));
        return nullptr;
    }
    const json* prefab = read(path);
    if (!prefab) return nullptr;
    // Raised only while the build runs, so prefabs nested in one another add up but siblings do
    // not.
    ++depth_;
    SceneObject* root = objects.buildPrefabRoot(*prefab, path, parent);
    --depth_;
    return root;
}

const json* PrefabInstancer::read(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    DataResult<json> doc = readJsonFile(assetsRoot_, path);
    if (!doc) {
        appendErrors(errors_, doc);
        return nullptr;
    }
    // The pointer outlives later insertions because std::map does not move its elements; a nested
    // prefab may add its own file while this document is still being built from.
    return &(files_[path] = std::move(doc).value());
}

void PrefabInstancer::applyOverrides(SceneObject& root, const json& j, const std::string& file, const std::string& where,
                                     SceneObject* base) {
    if (!j.is_object()) return fail(file, where, std::string("expected an object of overrides, found ") + j.type_name());
    // A bad entry is reported and skipped, so the entries after it are still applied.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = pointerTo(where, it.key());
        SceneObject* target = it.key().empty() ? &root : root.find(it.key());
        if (!target) {
            fail(file, at, "the prefab has no object \"" + it.key() + "\"");
            continue;
        }
        if (!it.value().is_object()) {
            fail(file, at, std::string("expected an object of components, found ") + it.value().type_name());
            continue;
        }
        for (auto c = it.value().begin(); c != it.value().end(); ++c) {
            const std::string cat = pointerTo(at, c.key());
            const ComponentType* type = registry_.find(c.key());
            if (!type) {
                fail(file, cat, "unknown component type \"" + c.key() + "\"");
                continue;
            }
            Component* component = nullptr;
            // The type must be the very descriptor the registry returned, and the first such
            // component wins; a second one of the same type on the object is out of an override's
            // reach.
            for (auto& comp : target->components())
                if (&comp->type() == type) {
                    component = comp.get();
                    break;
                }
            if (!component) {
                fail(file, cat, "object \"" + target->path() + "\" has no " + c.key() + " component to override");
                continue;
            }
            values_.readFields(*component, c.value(), file, cat, base, false);
        }
    }
}
}  // namespace tarla
