#include "platform/gles/JsonAsset.h"
#include "platform/gles/AssetCache.h"
#include "platform/json/JsonText.h"

namespace tarla::gles {
bool jsonError(AssetError& error, const std::string& file, const std::string& pointer, const std::string& message) {
    error = AssetError{file, pointer.empty() ? std::string("/") : pointer, message};
    return false;
}

bool loadJsonAsset(const AssetCache& assets, const std::string& path, Json& out, AssetError& error) {
    std::string text, why;
    if (!assets.readText(path, text, why)) {
        error = AssetError{path, "", why};
        return false;
    }
    JsonFault fault;
    if (parseJsonText(text, out, fault)) return true;
    error = AssetError{path, fault.where(), fault.message};
    return false;
}

bool checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& pointer, AssetError& error) {
    if (!object.is_object()) return jsonError(error, file, pointer, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) return jsonError(error, file, pointerTo(pointer, it.key()), "unknown key \"" + it.key() + "\"");
    }
    return true;
}
}  // namespace tarla::gles
