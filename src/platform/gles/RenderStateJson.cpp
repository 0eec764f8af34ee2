/*
 * Overlays the render state keys of a JSON pass on a state the caller has already filled in. A key
 * that is absent leaves its field as it was, so the caller's values act as the defaults. Enum keys
 * go through name tables and the rest through a boolean reader, both reporting the pointer of the
 * bad value.
 */
#include "platform/gles/RenderStateJson.h"

namespace tarla::gles {
namespace {
// The allowed names are gathered during the search, so the list is complete exactly when nothing
// matched: "cull": "left" gives "expected one of off, back, front". A value that is not a string
// matches no name and ends in the same error. Matching is case-sensitive.
template <class E, size_t N>
Checked readEnum(const Json& pass, const char* key, const std::pair<const char*, E> (&names)[N], E& out,
                 const std::string& file, const std::string& pointer) {
    if (!pass.contains(key)) return {};
    const Json& v = pass[key];
    std::string allowed;
    for (auto& [name, value] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
            out = value;
            return {};
        }
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    }
    return jsonError(file, pointerTo(pointer, key), "expected one of " + allowed);
}

Checked readBool(const Json& pass, const char* key, bool& out, const std::string& file, const std::string& pointer) {
    if (!pass.contains(key)) return {};
    if (!pass[key].is_boolean()) return jsonError(file, pointerTo(pointer, key), "expected true or false");
    out = pass[key].get<bool>();
    return {};
}
}  // namespace

Checked readRenderState(const Json& pass, RenderState& s, const std::string& file, const std::string& pointer) {
    static const std::pair<const char*, BlendMode> blends[] = {{"opaque", BlendMode::Opaque},
                                                               {"off", BlendMode::Opaque},
                                                               {"alpha", BlendMode::Alpha},
                                                               {"premultiplied", BlendMode::Premultiplied},
                                                               {"additive", BlendMode::Additive},
                                                               {"multiply", BlendMode::Multiply}};
    static const std::pair<const char*, CompareFunc> compares[] = {
        {"always", CompareFunc::Always}, {"never", CompareFunc::Never},   {"less", CompareFunc::Less},
        {"lequal", CompareFunc::LessEqual}, {"equal", CompareFunc::Equal}, {"gequal", CompareFunc::GreaterEqual},
        {"greater", CompareFunc::Greater}, {"notequal", CompareFunc::NotEqual}};
    static const std::pair<const char*, CullMode> culls[] = {
        {"off", CullMode::Off}, {"back", CullMode::Back}, {"front", CullMode::Front}};
    // The braced list is evaluated in full, left to right, before the loop looks at a result. With
    // several bad keys the first in this order is reported, and the valid ones have still been
    // written to `s`, so a caller must not rely on it being unchanged after an error.
    for (Checked c : {readEnum(pass, "blend", blends, s.blend, file, pointer),
                      readEnum(pass, "depthTest", compares, s.depthTest, file, pointer),
                      readBool(pass, "depthWrite", s.depthWrite, file, pointer),
                      readEnum(pass, "cull", culls, s.cull, file, pointer),
                      readBool(pass, "colorWrite", s.colorWrite, file, pointer),
                      readBool(pass, "pointsAsQuads", s.pointsAsQuads, file, pointer),
                      readBool(pass, "pointsAsStrips", s.pointsAsStrips, file, pointer)})
        if (!c) return c;
    return {};
}
}  // namespace tarla::gles
