#include "platform/gles/JsonAsset.h"
#include "platform/gles/AssetCache.h"
#include "platform/json/JsonText.h"

namespace tarla::gles {
bool jsonError(DataError& error, const std::string& file, const std::string& pointer, const std::string& message) {
    error = DataError{file, pointer.empty() ? std::string("/") : pointer, 0, message};
    return false;
}

bool loadJsonAsset(const AssetCache& assets, const std::string& path, Json& out, DataError& error) {
    std::string text, why;
    if (!assets.readText(path, text, why)) {
        error = DataError{path, "", 0, why};
        return false;
    }
    JsonFault fault;
    if (parseJsonText(text, out, fault)) return true;
    error = DataError{path, fault.where(), 0, fault.message};
    return false;
}

bool checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& pointer, DataError& error) {
    if (!object.is_object()) return jsonError(error, file, pointer, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) return jsonError(error, file, pointerTo(pointer, it.key()), "unknown key \"" + it.key() + "\"");
    }
    return true;
}

std::string pointerTo(const std::string& pointer, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string pointerTo(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }
}  // namespace tarla::gles
