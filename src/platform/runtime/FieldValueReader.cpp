/*
 * Reads JSON values into the members of components, guided by the field descriptions. readFields
 * looks up each key in the component's type and passes the member's address to readValue, which
 * picks the conversion by kind and calls itself for array elements. Assets are fetched on the
 * spot, while object paths and calls are queued in the ReferenceResolver. A fault is recorded with
 * its file and JSON pointer and reading carries on with the next field, so one pass can report
 * many.
 */
#include "platform/runtime/FieldValueReader.h"
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "platform/json/JsonNumbers.h"
#include "platform/json/JsonPointer.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/ReferenceResolver.h"
#include "shared/Describe.h"

namespace tarla {
using nlohmann::json;

FieldValueReader::FieldValueReader(AssetLibrary& assets, ReferenceResolver& references, DataErrors& errors)
    : assets_(assets), references_(references), errors_(errors) {}

void FieldValueReader::fail(const std::string& file, const std::string& where, std::string message) {
    errors_.push_back({file, where, 0, std::move(message)});
}

void FieldValueReader::readFields(Component& c, const json& j, const std::string& file, const std::string& where,
                                  SceneObject* base, bool skipType) {
    if (!j.is_object()) return fail(file, where, std::string("expected an object of field values, found ") + j.type_name());
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Skipped only when the caller asks for it; otherwise "type" is looked up like any other
        // key and is a fault if the component has no such field.
        if (skipType && it.key() == "type") continue;
        const std::string at = pointerTo(where, it.key());
        const FieldInfo* field = c.type().findField(it.key());
        if (!field) {
            fail(file, at, "unknown field \"" + it.key() + "\" of component " + c.type().name);
            continue;
        }
        // A field can be read more than once, with a later value replacing an earlier one. A
        // reference still queued from the earlier read has to go first, or resolving it afterwards
        // would overwrite the new value, for example a null read over a path.
        references_.forget(c, *field);
        // The index -1 says that the value is the field itself and not an entry of an array.
        readValue(field->address(c), *field->type, it.value(), file, at, base, c, *field, -1);
    }
}

bool FieldValueReader::readString(const json& j, const std::string& file, const std::string& where, std::string& out) {
    if (!j.is_string()) {
        fail(file, where, std::string("expected a string, found ") + j.type_name());
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool FieldValueReader::readVec(const json& j, const std::string& file, const std::string& where, float* out, size_t n,
                               const FieldRange* range) {
    if (!j.is_array() || j.size() != n) {
        fail(file, where, "expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    // Collected here first so that a bad number leaves the target untouched: [1, "x", 3] changes
    // nothing. The buffer also limits n to 4.
    float read[4] = {};
    for (size_t i = 0; i < n; ++i)
        if (!readFloat(j[i], file, pointerTo(where, i), read[i], range)) return false;
    std::copy(read, read + n, out);
    return true;
}

// True means the number was refused and the fault is already recorded, so callers just return.
// Without a range every number passes.
bool FieldValueReader::outOfRange(double v, const FieldRange* range, const std::string& file, const std::string& where) {
    if (!range || range->contains(v)) return false;
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    fail(file, where, std::string(text) + " is out of range: expected " + range->text());
    return true;
}

bool FieldValueReader::readFloat(const json& v, const std::string& file, const std::string& where, float& out,
                                 const FieldRange* range) {
    if (!v.is_number()) {
        fail(file, where, std::string("expected a number, found ") + v.type_name());
        return false;
    }
    float f = 0.0f;
    if (!jsonFloat(v, f)) {
        fail(file, where, "number out of range: a float holds at most 3.4e38");
        return false;
    }
    // The range holds for the number as written: 0.99 at a bound of 0.99 is in, though the
    // float nearest to it lies a little above.
    double written = f;
    jsonDouble(v, written);
    if (outOfRange(written, range, file, where)) return false;
    // Set only after both checks, so a refused number leaves the old value in place.
    out = f;
    return true;
}

// The address must point at storage of the kind that type describes. For an array entry, type is
// the element's type while field is still the whole array's, so the field's range applies to each
// number in the list.
void FieldValueReader::readValue(void* addr, const FieldType& type, const json& v, const std::string& file,
                                 const std::string& where, SceneObject* base, Component& c, const FieldInfo& field,
                                 int index) {
    auto wrong = [&](const char* expected) {
        fail(file, where, std::string("expected ") + expected + ", found " + v.type_name());
    };
    switch (type.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return wrong("true or false");
            *static_cast<bool*>(addr) = v.get<bool>();
            return;
        case FieldKind::Int: {
            // A number written with a decimal point is refused even when it is whole: 3 is read,
            // 3.0 is not.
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
            // A rotation is written as three Euler angles in degrees, so [0, 90, 0] is a quarter
            // turn about y. Four quaternion numbers, the form the dump writes, are refused here.
            vec3 euler{0.0f};
            if (readVec(v, file, where, &euler.x, 3)) *static_cast<quat*>(addr) = quatFromEulerDegrees(euler);
            return;
        }
        case FieldKind::Enum: {
            int* out = static_cast<int*>(addr);
            // An enum may be given by position or by name. With three names the numbers 0 to 2 are
            // accepted; names must match exactly, including case.
            if (v.is_number_integer()) {
                long long n = 0;
                if (!jsonInt64(v, 0, (long long)type.enumNames.size() - 1, n)) return fail(file, where, "enum value out of range");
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
            // Null clears the reference at once, with nothing left to resolve. The slot's pointer
            // type differs by kind, so each is cleared in its own way.
            if (v.is_null()) {
                if (type.kind == FieldKind::Object) *static_cast<SceneObject**>(addr) = nullptr;
                else if (type.kind == FieldKind::Transform) *static_cast<Transform**>(addr) = nullptr;
                else type.assignComponent(addr, nullptr);
                return;
            }
            if (!v.is_string()) return wrong("an object path");
            // The entry holds the component, field and index rather than the address, so it does
            // not depend on where an array's storage lies now. The component and its descriptions
            // must live until the queue is resolved.
            references_.add({&c, &field, index, &type, v.get<std::string>(), base, file, where, {}, {}, {}});
            return;
        case FieldKind::Asset: {
            if (v.is_null()) {
                type.assignAsset(addr, nullptr);
                return;
            }
            if (!v.is_string()) return wrong("an asset path");
            DataResult<Asset*> asset = assets_.get(type.asset, v.get<std::string>());
            if (!asset) return fail(file, where, asset.error().text());
            // The asset was found, but the field can still refuse it when it is of another kind.
            if (!type.assignAsset(addr, *asset))
                return fail(file, where, v.get<std::string>() + " is not a " + assetKindName(type.asset));
            return;
        }
        case FieldKind::Call: {
            if (!v.is_object()) return wrong("a call {\"target\", \"component\", \"call\", \"arg\"}");
            ReferenceResolver::Pending p{&c, &field, index, &type, {}, base, file, where, {}, {}, {}};
            for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string at = pointerTo(where, it.key());
                // Picks the string that this key fills; null marks a key that calls do not have.
                std::string* into = it.key() == "target"      ? &p.path
                                    : it.key() == "component" ? &p.componentName
                                    : it.key() == "call"      ? &p.operation
                                    : it.key() == "arg"       ? &p.argument
                                                              : nullptr;
                if (!into) {
                    fail(file, at, "unknown key \"" + it.key() + "\" of a call");
                    continue;
                }
                // The result is not needed: a value that is not a string is recorded as a fault
                // and leaves its part empty, which the check after the loop then sees.
                readString(it.value(), file, at, *into);
            }
            // Only these two are required. A missing "target" or "arg" is queued as an empty
            // string.
            if (p.componentName.empty() || p.operation.empty())
                return fail(file, where, "a call needs \"component\" and \"call\"");
            references_.add(std::move(p));
            return;
        }
        case FieldKind::Array: {
            if (!v.is_array()) return wrong("an array");
            // Checked before the resize, so an oversized list costs no memory and leaves the array
            // as it was.
            if (v.size() > field.maxEntries)
                return fail(file, where, std::to_string(v.size()) + " entries is too many: at most " +
                                             std::to_string(field.maxEntries));
            // The slots must exist before entries can be read into them. From here on the old
            // length is gone, and a faulty entry does not stop the others: if entry 1 of three is
            // bad, 0 and 2 are still read.
            type.arrayResize(addr, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                readValue(type.arrayAt(addr, i), *type.element, v[i], file, pointerTo(where, i), base, c, field, int(i));
            return;
        }
    }
}
}  // namespace tarla
