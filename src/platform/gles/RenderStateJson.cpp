#include "platform/gles/RenderStateJson.h"

namespace tarla::gles {
namespace {
template <class E, size_t N>
bool readEnum(const Json& pass, const char* key, const std::pair<const char*, E> (&names)[N], E& out,
              const std::string& file, const std::string& pointer, DataError& error) {
    if (!pass.contains(key)) return true;
    const Json& v = pass[key];
    std::string allowed;
    for (auto& [name, value] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
            out = value;
            return true;
        }
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    }
    return jsonError(error, file, pointerTo(pointer, key), "expected one of " + allowed);
}

bool readBool(const Json& pass, const char* key, bool& out, const std::string& file, const std::string& pointer,
              DataError& error) {
    if (!pass.contains(key)) return true;
    if (!pass[key].is_boolean()) return jsonError(error, file, pointerTo(pointer, key), "expected true or false");
    out = pass[key].get<bool>();
    return true;
}
}  // namespace

bool readRenderState(const Json& pass, RenderState& s, const std::string& file, const std::string& pointer,
                     DataError& error) {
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
    return readEnum(pass, "blend", blends, s.blend, file, pointer, error) &&
           readEnum(pass, "depthTest", compares, s.depthTest, file, pointer, error) &&
           readBool(pass, "depthWrite", s.depthWrite, file, pointer, error) &&
           readEnum(pass, "cull", culls, s.cull, file, pointer, error) &&
           readBool(pass, "colorWrite", s.colorWrite, file, pointer, error) &&
           readBool(pass, "pointsAsQuads", s.pointsAsQuads, file, pointer, error) &&
           readBool(pass, "pointsAsStrips", s.pointsAsStrips, file, pointer, error);
}
}  // namespace tarla::gles
