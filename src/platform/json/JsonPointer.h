#pragma once
// JSON pointers (RFC 6901) into the game's data files, for errors that say where a value is.
#include <cstddef>
#include <string>

namespace tarla {
// `pointer` extended by an object key, escaped ("~" -> "~0", "/" -> "~1"): "/objects" + "a/b"
// is "/objects/a~1b".
std::string pointerTo(const std::string& pointer, const std::string& key);
// `pointer` extended by an array index.
std::string pointerTo(const std::string& pointer, size_t index);
}  // namespace tarla
