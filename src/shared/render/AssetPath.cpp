/*
 * Refuses malformed asset paths and joins or splits well-formed ones, purely as text and without
 * asking the file system. The check returns at the first rule broken, and joining asserts that it
 * passed.
 */
#include "shared/render/AssetPath.h"
#include <cassert>

namespace tarla {
Checked checkAssetPath(std::string_view p) {
    auto fail = [](const char* reason) { return DataError{"", "", 0, reason}; };
    if (p.empty()) return fail("empty asset path");
    if (p.front() == '/') return fail("absolute asset path");
    if (p.find('\\') != std::string_view::npos) return fail("backslash in asset path");
    if (p.find(':') != std::string_view::npos) return fail("':' in asset path");
    size_t start = 0;
    // The bound includes p.size() so that a trailing slash still yields a last, empty part: for
    // "a/" start reaches 2, the size, and the path is refused.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        if (part.empty()) return fail("empty part in asset path");
        if (part == "..") return fail("'..' in asset path");
        if (part == ".") return fail("'.' in asset path");
        start = end + 1;
    }
    return {};
}

std::string assetFilePath(std::string_view root, std::string_view relative) {
    assert(isValidAssetPath(relative));
    std::string out(root);
    if (!out.empty() && out.back() != '/') out += '/';
    out += relative;
    return out;
}

// The result views the caller's characters and must not outlive them.
std::string_view assetFolder(std::string_view relative) {
    size_t slash = relative.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}
}  // namespace tarla
