/*
 * Parses asset text into JSON and reports a failure as a DataError made of the file, a JSON
 * pointer and a message. A loader parses first, then checks an object's keys before it reads the
 * values.
 */
#include "platform/gles/JsonAsset.h"
#include "platform/gles/AssetCache.h"
#include "platform/json/JsonText.h"

namespace tarla::gles {
DataError jsonError(const std::string& file, const std::string& pointer, const std::string& message) {
    return DataError{file, pointer.empty() ? std::string("/") : pointer, 0, message};
}

DataResult<Json> loadJsonAsset(const AssetCache& assets, const std::string& path) {
    DataResult<std::string> text = assets.readText(path);
    if (!text) return DataError{path, "", 0, text.error().text()};
    Json out;
    JsonFault fault;
    if (!parseJsonText(*text, out, fault)) return DataError{path, fault.where(), 0, fault.message};
    return out;
}

Checked checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& file,
                  const std::string& pointer) {
    if (!object.is_object()) return jsonError(file, pointer, "expected an object");
    // Stops at the first key outside the list. A listed key that is absent passes, so callers test
    // for the ones they need.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) return jsonError(file, pointerTo(pointer, it.key()), "unknown key \"" + it.key() + "\"");
    }
    return {};
}
}  // namespace tarla::gles
