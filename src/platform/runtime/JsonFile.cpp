/*
 * Turns JSON text, given directly or read from the assets folder, into a parsed document or into a
 * fault that carries the file name and line.
 */
#include "platform/runtime/JsonFile.h"
#include "platform/files/DataFile.h"
#include "platform/json/JsonText.h"
#include "platform/runtime/AssetPaths.h"

namespace tarla {
DataResult<nlohmann::json> parseJson(const std::string& text, const std::string& fileName) {
    nlohmann::json out;
    JsonFault fault;
    if (parseJsonText(text, out, fault)) return out;
    std::string message = "malformed JSON: " + fault.message;
    // A column of 0 means none is known, so the message leaves it out.
    if (fault.column > 0) message += " (column " + std::to_string(fault.column) + ")";
    return DataError{fileName, "", fault.line, message};
}

DataResult<nlohmann::json> readJsonFile(const std::string& assetsRoot, const std::string& relative) {
    DataResult<std::string> text = readAssetFile(assetsRoot, relative);
    if (!text) return text;
    return parseJson(*text, relative);
}
}  // namespace tarla
