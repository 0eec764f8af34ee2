#pragma once
// Reading JSON assets with errors that name the file and the JSON pointer of the bad value.
// Only the loaders of this folder include it (nlohmann/json is slow to compile).
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include "platform/json/JsonPointer.h"
#include "shared/DataResult.h"
#include "shared/render/AssetPath.h"

namespace tarla::gles {
class AssetCache;
using Json = nlohmann::json;

// Parses an asset file; a syntax error reports its line and column.
DataResult<Json> loadJsonAsset(const AssetCache& assets, const std::string& path);
// The fault of the value at `pointer` ("/" for the whole file).
DataError jsonError(const std::string& file, const std::string& pointer, const std::string& message);
// Refuses keys other than `allowed` in an object (a typo must not pass silently).
Checked checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& file,
                  const std::string& pointer);
}  // namespace tarla::gles
