#include "platform/runtime/JsonFile.h"
#include "platform/runtime/AssetPaths.h"

namespace tarla {
bool parseJson(const std::string& text, const std::string& fileName, nlohmann::json& out, LoadErrors& errors) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        const size_t at = std::min<size_t>(e.byte, text.size());
        int line = 1;
        for (size_t i = 0; i + 1 < at && i < text.size(); ++i)
            if (text[i] == '\n') ++line;
        std::string what = e.what();
        // Keep the parser's own words after its "[json.exception.parse_error.101] " prefix.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        errors.push_back({fileName, "", line, "malformed JSON: " + what});
        return false;
    }
}

bool readJsonFile(const std::string& assetsRoot, const std::string& relative, nlohmann::json& out, LoadErrors& errors) {
    std::string text;
    if (!readTextFile(assetsRoot + "/" + relative, text)) {
        errors.push_back({relative, "", 0, "cannot read the file"});
        return false;
    }
    return parseJson(text, relative, out, errors);
}
}  // namespace tarla
