#include "platform/runtime/SceneLoader.h"
#include <climits>
#include <cstdio>
#include <filesystem>
#include "platform/files/DataFile.h"
#include "platform/json/JsonNumbers.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/JsonFile.h"
#include "platform/seam/LoadError.h"
#include "shared/Describe.h"
#include "shared/Scene.h"

namespace tarla {
using nlohmann::json;

struct SceneLoader::PrefabCache {
    std::map<std::string, json> files;
};

namespace {
constexpr int maxPrefabDepth = 16;
// Bounds of one load: the tree is built by recursion, and prefabs that each hold a few copies of
// the next multiply; a file past these is refused, not built.
constexpr int maxObjectDepth = 100;
constexpr size_t maxObjectsPerLoad = 50000;

std::string jsonTypeName(const json& j) { return j.type_name(); }

std::string pointerAppend(const std::string& where, const std::string& key) {
    // JSON pointer escaping: "~" -> "~0", "/" -> "~1".
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return where + "/" + escaped;
}
bool isReference(const FieldType& t) {
    if (t.kind == FieldKind::Array) return isReference(*t.element);
    return t.kind == FieldKind::Object || t.kind == FieldKind::Transform || t.kind == FieldKind::Component ||
           t.kind == FieldKind::Call;
}

std::string pointerAppend(const std::string& where, size_t index) { return where + "/" + std::to_string(index); }
}  // namespace

// One load: the scene being built, the references waiting for the whole tree, the errors.
class LoadPass {
public:
    LoadPass(SceneLoader& loader, Scene& scene, LoadErrors& errors) : loader_(loader), scene_(scene), errors_(errors) {}

    void buildObjects(const json& list, const std::string& file, const std::string& where, SceneObject* parent,
                      SceneObject* base) {
        if (!list.is_array()) return fail(file, where, "expected an array of objects, found " + jsonTypeName(list));
        for (size_t i = 0; i < list.size() && !tooBig_; ++i) buildObject(list[i], file, pointerAppend(where, i), parent, base);
    }

    SceneObject* buildObject(const json& j, const std::string& file, const std::string& where, SceneObject* parent,
                             SceneObject* base, bool prefabRoot = false) {
        if (tooBig_) return nullptr;
        if (objectDepth_ >= maxObjectDepth) {
            tooBig_ = true;
            fail(file, where, "objects nest deeper than " + std::to_string(maxObjectDepth) + " levels");
            return nullptr;
        }
        if (++objectCount_ > maxObjectsPerLoad) {
            tooBig_ = true;
            fail(file, where, "more than " + std::to_string(maxObjectsPerLoad) + " objects in one load (prefabs that multiply?)");
            return nullptr;
        }
        ++objectDepth_;
        SceneObject* built = buildObjectBody(j, file, where, parent, base, prefabRoot);
        --objectDepth_;
        return built;
    }

    SceneObject* buildObjectBody(const json& j, const std::string& file, const std::string& where, SceneObject* parent,
                                 SceneObject* base, bool prefabRoot) {
        if (!j.is_object()) {
            fail(file, where, "expected an object, found " + jsonTypeName(j));
            return nullptr;
        }
        static const char* known[] = {"name", "tag", "active", "position", "rotation", "scale", "components",
                                      "children", "prefab", "overrides", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) fail(file, pointerAppend(where, it.key()), "unknown key \"" + it.key() + "\" on an object");
        }

        SceneObject* object = nullptr;
        if (j.contains("prefab")) {
            object = instantiatePrefab(j["prefab"], file, pointerAppend(where, "prefab"), parent);
            if (!object) return nullptr;
        } else {
            if (!j.contains("name") || !j["name"].is_string()) {
                fail(file, pointerAppend(where, "name"), "every object needs a \"name\" string");
                return nullptr;
            }
            object = &scene_.createObject(j["name"].get<std::string>(), parent);
            if (j.contains("overrides"))
                fail(file, pointerAppend(where, "overrides"), "\"overrides\" needs a \"prefab\"");
        }
        if (prefabRoot) base = object;

        if (j.contains("name")) readString(j["name"], file, pointerAppend(where, "name"), object->name);
        if (j.contains("tag")) readString(j["tag"], file, pointerAppend(where, "tag"), object->tag);
        if (j.contains("active")) {
            const json& a = j["active"];
            if (a.is_boolean()) object->setActiveFlag(a.get<bool>());
            else fail(file, pointerAppend(where, "active"), "expected true or false, found " + jsonTypeName(a));
        }
        Transform& t = object->transform();
        if (j.contains("position")) readVec(j["position"], file, pointerAppend(where, "position"), &t.localPosition.x, 3);
        if (j.contains("rotation")) {
            vec3 euler{0.0f};
            if (readVec(j["rotation"], file, pointerAppend(where, "rotation"), &euler.x, 3))
                t.localRotation = quatFromEulerDegrees(euler);
        }
        if (j.contains("scale")) readVec(j["scale"], file, pointerAppend(where, "scale"), &t.localScale.x, 3);

        if (j.contains("components")) {
            const json& list = j["components"];
            const std::string at = pointerAppend(where, "components");
            if (!list.is_array()) fail(file, at, "expected an array of components, found " + jsonTypeName(list));
            else
                for (size_t i = 0; i < list.size(); ++i) addComponent(*object, list[i], file, pointerAppend(at, i), base);
        }
        if (j.contains("overrides")) applyOverrides(*object, j["overrides"], file, pointerAppend(where, "overrides"), base);
        if (j.contains("children")) buildObjects(j["children"], file, pointerAppend(where, "children"), object, base);
        return object;
    }

    void resolveReferences() {
        for (const Pending& p : pending_) resolve(p);
        pending_.clear();
        // A reference that did not resolve has been reported already.
        if (errors_.size() == errorsBefore_)
            for (const Placed& p : placed_) checkRequired(p);
        if (errors_.size() == errorsBefore_)
            for (const Placed& p : placed_)
                for (const auto& rule : p.component->type().checks)
                    if (std::string why = rule(*p.component); !why.empty()) fail(p.file, p.where, p.component->type().name + ": " + why);
    }

private:
    // A reference field waiting for the whole tree: component + field (+ array index) rather
    // than an address, since a later override may resize the array.
    struct Pending {
        Component* component;
        const FieldInfo* field;
        int index;
        const FieldType* type;
        std::string path;
        SceneObject* base;
        std::string file, where;
        std::string componentName, operation, argument;  // bound calls
    };

    void fail(const std::string& file, const std::string& where, std::string message) {
        errors_.push_back({file, where, 0, std::move(message)});
    }

    bool readString(const json& j, const std::string& file, const std::string& where, std::string& out) {
        if (!j.is_string()) {
            fail(file, where, "expected a string, found " + jsonTypeName(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }

    bool readVec(const json& j, const std::string& file, const std::string& where, float* out, size_t n,
                 const FieldRange* range = nullptr) {
        if (!j.is_array() || j.size() != n) {
            fail(file, where, "expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        float read[4] = {};
        for (size_t i = 0; i < n; ++i)
            if (!readFloat(j[i], file, pointerAppend(where, i), read[i], range)) return false;
        std::copy(read, read + n, out);
        return true;
    }

    bool outOfRange(double v, const FieldRange* range, const std::string& file, const std::string& where) {
        if (!range || range->contains(v)) return false;
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        fail(file, where, std::string(text) + " is out of range: expected " + range->text());
        return true;
    }

    bool readFloat(const json& v, const std::string& file, const std::string& where, float& out, const FieldRange* range) {
        if (!v.is_number()) {
            fail(file, where, "expected a number, found " + jsonTypeName(v));
            return false;
        }
        float f = 0.0f;
        if (!jsonFloat(v, f)) {
            fail(file, where, "number out of range: a float holds at most 3.4e38");
            return false;
        }
        if (outOfRange(f, range, file, where)) return false;
        out = f;
        return true;
    }

    SceneObject* instantiatePrefab(const json& ref, const std::string& file, const std::string& where, SceneObject* parent) {
        if (!ref.is_string()) {
            fail(file, where, "expected a prefab path, found " + jsonTypeName(ref));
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
        const Checked found = loader_.prefabs_->files.count(path) ? Checked() : checkAssetFile(loader_.assets_.root(), path);
        if (!found) {
            const std::string& why = found.error().message;
            fail(file, where, "prefab " + path + (why == "file not found" ? " does not exist" : ": " + why));
            return nullptr;
        }
        const json* prefab = loadPrefab(path);
        if (!prefab) return nullptr;
        ++depth_;
        SceneObject* root = buildObject(*prefab, path, "", parent, nullptr, true);
        --depth_;
        return root;
    }

    const json* loadPrefab(const std::string& path) {
        auto& files = loader_.prefabs_->files;
        if (auto it = files.find(path); it != files.end()) return &it->second;
        DataResult<json> doc = readJsonFile(loader_.assets_.root(), path);
        if (!doc) {
            appendErrors(errors_, doc);
            return nullptr;
        }
        return &(files[path] = std::move(doc).value());
    }

    // "overrides": { "<path in the prefab, "" for its root>": { "<Component>": { field: value } } }
    void applyOverrides(SceneObject& root, const json& j, const std::string& file, const std::string& where,
                        SceneObject* base) {
        if (!j.is_object()) return fail(file, where, "expected an object of overrides, found " + jsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = pointerAppend(where, it.key());
            SceneObject* target = it.key().empty() ? &root : root.find(it.key());
            if (!target) {
                fail(file, at, "the prefab has no object \"" + it.key() + "\"");
                continue;
            }
            if (!it.value().is_object()) {
                fail(file, at, "expected an object of components, found " + jsonTypeName(it.value()));
                continue;
            }
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                const std::string cat = pointerAppend(at, c.key());
                const ComponentType* type = loader_.registry_.find(c.key());
                if (!type) {
                    fail(file, cat, "unknown component type \"" + c.key() + "\"");
                    continue;
                }
                Component* component = nullptr;
                for (auto& comp : target->components())
                    if (&comp->type() == type) {
                        component = comp.get();
                        break;
                    }
                if (!component) {
                    fail(file, cat, "object \"" + target->path() + "\" has no " + c.key() + " component to override");
                    continue;
                }
                setFields(*component, c.value(), file, cat, base, false);
            }
        }
    }

    void addComponent(SceneObject& object, const json& j, const std::string& file, const std::string& where,
                      SceneObject* base) {
        if (!j.is_object()) return fail(file, where, "expected a component object, found " + jsonTypeName(j));
        if (!j.contains("type") || !j["type"].is_string())
            return fail(file, pointerAppend(where, "type"), "every component needs a \"type\" string");
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = loader_.registry_.find(typeName);
        if (!type) return fail(file, pointerAppend(where, "type"), "unknown component type \"" + typeName + "\"");
        std::unique_ptr<Component> c = type->create();
        c->attach(object, *type);
        Component& added = object.addComponent(std::move(c));
        placed_.push_back({&added, file, where});
        setFields(added, j, file, where, base, true);
    }

    void setFields(Component& c, const json& j, const std::string& file, const std::string& where, SceneObject* base,
                   bool skipType) {
        if (!j.is_object()) return fail(file, where, "expected an object of field values, found " + jsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (skipType && it.key() == "type") continue;
            const std::string at = pointerAppend(where, it.key());
            const FieldInfo* field = c.type().findField(it.key());
            if (!field) {
                fail(file, at, "unknown field \"" + it.key() + "\" of component " + c.type().name);
                continue;
            }
            // A new value replaces whatever the prefab had set, references included.
            if (isReference(*field->type))
                std::erase_if(pending_, [&](const Pending& p) { return p.component == &c && p.field == field; });
            readValue(field->address(c), *field->type, it.value(), file, at, base, c, *field, -1);
        }
    }

    void readValue(void* addr, const FieldType& type, const json& v, const std::string& file, const std::string& where,
                   SceneObject* base, Component& c, const FieldInfo& field, int index) {
        auto wrong = [&](const char* expected) {
            fail(file, where, std::string("expected ") + expected + ", found " + jsonTypeName(v));
        };
        switch (type.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) return wrong("true or false");
                *static_cast<bool*>(addr) = v.get<bool>();
                return;
            case FieldKind::Int: {
                if (!v.is_number_integer()) return wrong("an integer");
                int n = 0;
                if (!jsonInt(v, n)) return fail(file, where, "integer out of range: expected a 32-bit integer");
                if (outOfRange(n, &field.range, file, where)) return;
                *static_cast<int*>(addr) = n;
                return;
            }
            case FieldKind::Float: readFloat(v, file, where, *static_cast<float*>(addr), &field.range); return;
            case FieldKind::String:
                if (!v.is_string()) return wrong("a string");
                *static_cast<std::string*>(addr) = v.get<std::string>();
                return;
            case FieldKind::Vec2: readVec(v, file, where, static_cast<float*>(addr), 2, &field.range); return;
            case FieldKind::Vec3: readVec(v, file, where, static_cast<float*>(addr), 3, &field.range); return;
            case FieldKind::Vec4: readVec(v, file, where, static_cast<float*>(addr), 4, &field.range); return;
            case FieldKind::Quat: {
                vec3 euler{0.0f};
                if (readVec(v, file, where, &euler.x, 3)) *static_cast<quat*>(addr) = quatFromEulerDegrees(euler);
                return;
            }
            case FieldKind::Enum: {
                int* out = static_cast<int*>(addr);
                if (v.is_number_integer()) {
                    long long n = 0;
                    if (!jsonInt64(v, 0, (long long)type.enumNames.size() - 1, n))
                        return fail(file, where, "enum value out of range");
                    *out = int(n);
                    return;
                }
                if (!v.is_string()) return wrong("one of the names of the enum");
                for (size_t i = 0; i < type.enumNames.size(); ++i)
                    if (type.enumNames[i] == v.get<std::string>()) {
                        *out = int(i);
                        return;
                    }
                return fail(file, where, "\"" + v.get<std::string>() + "\" is not one of the names of the enum");
            }
            case FieldKind::Object:
            case FieldKind::Transform:
            case FieldKind::Component:
                if (v.is_null()) {
                    if (type.kind == FieldKind::Object) *static_cast<SceneObject**>(addr) = nullptr;
                    else if (type.kind == FieldKind::Transform) *static_cast<Transform**>(addr) = nullptr;
                    else type.assignComponent(addr, nullptr);
                    return;
                }
                if (!v.is_string()) return wrong("an object path");
                pending_.push_back({&c, &field, index, &type, v.get<std::string>(), base, file, where, {}, {}, {}});
                return;
            case FieldKind::Asset: {
                if (v.is_null()) {
                    type.assignAsset(addr, nullptr);
                    return;
                }
                if (!v.is_string()) return wrong("an asset path");
                DataResult<Asset*> asset = loader_.assets_.get(type.asset, v.get<std::string>());
                if (!asset) return fail(file, where, asset.error().text());
                if (!type.assignAsset(addr, *asset))
                    return fail(file, where, v.get<std::string>() + " is not a " + assetKindName(type.asset));
                return;
            }
            case FieldKind::Call: {
                if (!v.is_object()) return wrong("a call {\"target\", \"component\", \"call\", \"arg\"}");
                Pending p{&c, &field, index, &type, {}, base, file, where, {}, {}, {}};
                for (auto it = v.begin(); it != v.end(); ++it) {
                    const std::string at = pointerAppend(where, it.key());
                    std::string* into = it.key() == "target"      ? &p.path
                                        : it.key() == "component" ? &p.componentName
                                        : it.key() == "call"      ? &p.operation
                                        : it.key() == "arg"       ? &p.argument
                                                                  : nullptr;
                    if (!into) {
                        fail(file, at, "unknown key \"" + it.key() + "\" of a call");
                        continue;
                    }
                    readString(it.value(), file, at, *into);
                }
                if (p.componentName.empty() || p.operation.empty())
                    return fail(file, where, "a call needs \"component\" and \"call\"");
                pending_.push_back(std::move(p));
                return;
            }
            case FieldKind::Array: {
                if (!v.is_array()) return wrong("an array");
                type.arrayResize(addr, v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    readValue(type.arrayAt(addr, i), *type.element, v[i], file, pointerAppend(where, i), base, c, field,
                              int(i));
                return;
            }
        }
    }

    SceneObject* findObject(const std::string& path, SceneObject* base) const {
        if (base) return path.empty() ? base : base->find(path);
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (auto& o : scene_.objects()) {
            if (o->parent() || o->name != first) continue;
            if (slash == std::string::npos) return o.get();
            if (SceneObject* hit = o->find(std::string_view(path).substr(slash + 1))) return hit;
        }
        return nullptr;
    }

    void resolve(const Pending& p) {
        void* addr = p.field->address(*p.component);
        if (p.index >= 0) addr = p.field->type->arrayAt(addr, size_t(p.index));
        SceneObject* target = findObject(p.path, p.base);
        const std::string where = p.base ? "in its prefab" : "in this scene";
        if (!target && !(p.type->kind == FieldKind::Call && p.path.empty() && p.base)) {
            return fail(p.file, p.type->kind == FieldKind::Call ? pointerAppend(p.where, "target") : p.where,
                        "reference \"" + p.path + "\" names no object " + where);
        }
        switch (p.type->kind) {
            case FieldKind::Object: *static_cast<SceneObject**>(addr) = target; return;
            case FieldKind::Transform: *static_cast<Transform**>(addr) = &target->transform(); return;
            case FieldKind::Component: {
                for (auto& c : target->components())
                    if (p.type->assignComponent(addr, c.get())) return;
                const ComponentType* wanted = loader_.registry_.find(*p.type->componentType);
                return fail(p.file, p.where,
                            "object \"" + p.path + "\" has no " + (wanted ? wanted->name : "matching") + " component");
            }
            case FieldKind::Call: {
                const ComponentType* type = loader_.registry_.find(p.componentName);
                if (!type)
                    return fail(p.file, pointerAppend(p.where, "component"),
                                "unknown component type \"" + p.componentName + "\"");
                Component* component = nullptr;
                for (auto& c : target->components())
                    if (&c->type() == type) component = component ? component : c.get();
                if (!component)
                    return fail(p.file, pointerAppend(p.where, "target"),
                                "object \"" + p.path + "\" has no " + p.componentName + " component");
                const OperationInfo* op = type->findOperation(p.operation);
                if (!op)
                    return fail(p.file, pointerAppend(p.where, "call"),
                                p.componentName + " has no operation \"" + p.operation + "\"");
                if (!op->takesString && !p.argument.empty())
                    return fail(p.file, pointerAppend(p.where, "arg"),
                                p.componentName + "." + p.operation + " takes no argument");
                auto* call = static_cast<OperationCall*>(addr);
                call->target = component;
                call->operation = op;
                call->argument = p.argument;
                return;
            }
            default: return;
        }
    }

    struct Placed {
        Component* component;
        std::string file, where;
    };

    static bool isEmptyReference(const FieldType& t, void* addr) {
        switch (t.kind) {
            case FieldKind::Object: return *static_cast<SceneObject**>(addr) == nullptr;
            case FieldKind::Transform: return *static_cast<Transform**>(addr) == nullptr;
            case FieldKind::Component: return t.readComponent(addr) == nullptr;
            case FieldKind::Asset: return t.readAsset(addr) == nullptr;
            case FieldKind::Call: return static_cast<OperationCall*>(addr)->target == nullptr;
            default: return false;
        }
    }

    void checkRequired(const Placed& p) {
        for (const FieldInfo& f : p.component->type().fields) {
            if (!f.required) continue;
            void* addr = f.address(*p.component);
            const std::string at = pointerAppend(p.where, f.name);
            if (f.type->kind == FieldKind::Array) {
                const size_t n = f.type->arraySize(addr);
                if (n == 0) fail(p.file, at, p.component->type().name + "." + f.name + " must list at least one entry");
                for (size_t i = 0; i < n; ++i)
                    if (isEmptyReference(*f.type->element, f.type->arrayAt(addr, i)))
                        fail(p.file, pointerAppend(at, i), p.component->type().name + "." + f.name + " has an empty entry");
            } else if (isEmptyReference(*f.type, addr)) {
                fail(p.file, at, p.component->type().name + "." + f.name + " must be set");
            }
        }
    }

    std::vector<Placed> placed_;
    SceneLoader& loader_;
    Scene& scene_;
    LoadErrors& errors_;
    size_t errorsBefore_ = errors_.size();
    std::vector<Pending> pending_;
    int depth_ = 0;
    int objectDepth_ = 0;
    size_t objectCount_ = 0;
    bool tooBig_ = false;
};

SceneLoader::SceneLoader(const ComponentRegistry& registry, AssetLibrary& assets)
    : registry_(registry), assets_(assets), prefabs_(std::make_unique<PrefabCache>()) {}
SceneLoader::~SceneLoader() = default;

DataResult<std::unique_ptr<Scene>> SceneLoader::load(const std::string& sceneName, int buildIndex) {
    return loadFile("scenes/" + sceneName + ".json", sceneName, buildIndex);
}

DataResult<std::unique_ptr<Scene>> SceneLoader::loadFile(const std::string& path, const std::string& sceneName,
                                                         int buildIndex) {
    DataResult<json> doc = readJsonFile(assets_.root(), path);
    if (!doc) return doc;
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
    LoadErrors errors;
    std::unique_ptr<Scene> scene = loadDocument(parsed, path, sceneName, buildIndex, errors);
    if (!scene) return errors;
    return scene;
}

std::unique_ptr<Scene> SceneLoader::loadDocument(const void* parsed, const std::string& path,
                                                 const std::string& sceneName, int buildIndex, LoadErrors& errors) {
    const json& doc = *static_cast<const json*>(parsed);
    const size_t before = errors.size();
    // Prefab files are read once per load, so an edited prefab is seen on the next load.
    prefabs_->files.clear();
    if (!doc.is_object()) {
        errors.push_back({path, "", 0, "a scene file holds an object with an \"objects\" array"});
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(sceneName, buildIndex);
    LoadPass pass(*this, *scene, errors);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            errors.push_back({path, pointerAppend("", it.key()), 0, "unknown key \"" + it.key() + "\" in a scene file"});
    if (!doc.contains("objects")) errors.push_back({path, "", 0, "a scene file needs an \"objects\" array"});
    else pass.buildObjects(doc["objects"], path, "/objects", nullptr, nullptr);
    pass.resolveReferences();
    if (errors.size() != before) return nullptr;
    return scene;
}

Checked SceneLoader::checkPrefabText(const std::string& text, const std::string& path) {
    DataResult<json> doc = parseJson(text, path);
    if (!doc) return doc;
    prefabs_->files.clear();
    prefabs_->files[path] = std::move(doc).value();
    return checkedPrefab(path);
}

Checked SceneLoader::checkPrefab(const std::string& path) {
    prefabs_->files.clear();
    return checkedPrefab(path);
}

Checked SceneLoader::checkedPrefab(const std::string& path) {
    LoadErrors errors;
    buildPrefab(path, errors);
    return errors;
}

bool SceneLoader::buildPrefab(const std::string& path, LoadErrors& errors) {
    const size_t before = errors.size();
    Scene scene("prefab", -1);
    LoadPass pass(*this, scene, errors);
    const json instance = {{"prefab", path}};
    pass.buildObject(instance, path, "", nullptr, nullptr);
    pass.resolveReferences();
    return errors.size() == before;
}
}  // namespace tarla
