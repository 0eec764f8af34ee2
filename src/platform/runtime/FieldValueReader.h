#pragma once
// The values of a component's described fields (Describe.h) out of a scene or prefab file:
// booleans, numbers inside their field's range, vectors, Euler rotations, enums by name or
// number, strings, assets and lists of any of these. References to objects, components and bound
// calls are handed to the ReferenceResolver, which looks them up once the whole tree exists.
// Every fault names the file and the JSON pointer of the value; reading goes on with the next
// value, so one load reports all of them.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
class AssetLibrary;
class Component;
class ReferenceResolver;
class SceneObject;
struct FieldInfo;
struct FieldRange;
struct FieldType;

class FieldValueReader {
public:
    FieldValueReader(AssetLibrary& assets, ReferenceResolver& references, DataErrors& errors);

    // The fields `j` gives ({"field": value, ...}) into `component`. `base` is the prefab root
    // the references start from (null: the scene's root). A component entry names its type
    // beside its fields: skipType passes over that key.
    void readFields(Component& component, const nlohmann::json& j, const std::string& file, const std::string& where,
                    SceneObject* base, bool skipType);
    bool readString(const nlohmann::json& j, const std::string& file, const std::string& where, std::string& out);
    // n numbers (at most 4), each inside `range` when one is given; `out` is left as it was on a fault.
    bool readVec(const nlohmann::json& j, const std::string& file, const std::string& where, float* out, size_t n,
                 const FieldRange* range = nullptr);

private:
    void fail(const std::string& file, const std::string& where, std::string message);
    void readValue(void* addr, const FieldType& type, const nlohmann::json& v, const std::string& file,
                   const std::string& where, SceneObject* base, Component& c, const FieldInfo& field, int index);
    bool readFloat(const nlohmann::json& v, const std::string& file, const std::string& where, float& out,
                   const FieldRange* range);
    bool outOfRange(double v, const FieldRange* range, const std::string& file, const std::string& where);

    AssetLibrary& assets_;
    ReferenceResolver& references_;
    DataErrors& errors_;
};
}  // namespace tarla
