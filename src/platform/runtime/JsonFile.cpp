#include "platform/runtime/JsonFile.h"
#include "platform/files/DataFile.h"
#include "platform/json/JsonText.h"
#include "platform/runtime/AssetPaths.h"

namespace tarla {
bool parseJson(const std::string& text, const std::string& fileName, nlohmann::json& out, DataErrors& errors) {
    JsonFault fault;
    if (parseJsonText(text, out, fault)) return true;
    std::string message = "malformed JSON: " + fault.message;
    if (fault.column > 0) message += " (column " + std::to_string(fault.column) + ")";
    errors.push_back({fileName, "", fault.line, message});
    return false;
}

bool readJsonFile(const std::string& assetsRoot, const std::string& relative, nlohmann::json& out, DataErrors& errors) {
    std::string text, why;
    if (!readAssetFile(assetsRoot, relative, text, why)) {
        errors.push_back({relative, "", 0, why});
        return false;
    }
    return parseJson(text, relative, out, errors);
}
}  // namespace tarla
