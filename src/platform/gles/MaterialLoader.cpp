#include "platform/gles/MaterialLoader.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/JsonAsset.h"
#include "platform/json/JsonNumbers.h"
#include "shared/render/Shader.h"

namespace tarla::gles {
namespace {
bool vectorOf(const Json& j, vec4& out) {
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    out = vec4(0.0f, 0.0f, 0.0f, j.size() == 3 ? 1.0f : 0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!jsonFloat(j[i], out[static_cast<int>(i)])) return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<Material> loadMaterial(AssetCache& assets, const std::string& path, DataError& error) {
    Json j;
    if (!loadJsonAsset(assets, path, j, error)) return nullptr;
    if (!checkKeys(j, {"shader", "queue", "properties"}, path, "", error)) return nullptr;
    if (!j.contains("shader") || !j["shader"].is_string()) {
        jsonError(error, path, "/shader", "a material names its shader");
        return nullptr;
    }
    DataError shaderError;
    Shader* shader = assets.shader(j["shader"].get<std::string>(), &shaderError);
    if (!shader) {
        error = DataError{path, "/shader", 0, shaderError.text()};
        return nullptr;
    }
    auto material = std::make_unique<Material>(*shader);
    material->path = path;
    if (j.contains("queue")) {
        if (!jsonInt(j["queue"], material->renderQueue)) {
            jsonError(error, path, "/queue", "expected a 32-bit integer");
            return nullptr;
        }
    }
    if (!j.contains("properties")) return material;
    const Json& props = j["properties"];
    if (!props.is_object()) {
        jsonError(error, path, "/properties", "expected an object");
        return nullptr;
    }
    for (auto it = props.begin(); it != props.end(); ++it) {
        std::string at = pointerTo("/properties", it.key());
        const Json& v = it.value();
        PropertyId id = propertyId(it.key());
        const ShaderProperty* declared = shader->findProperty(id);
        PropertyType type = declared                ? declared->type
                            : v.is_number_integer() ? PropertyType::Float
                            : v.is_number()         ? PropertyType::Float
                            : v.is_array()          ? PropertyType::Vector
                            : v.is_string()         ? PropertyType::Texture
                                                    : PropertyType::Buffer;
        vec4 vec;
        switch (type) {
            case PropertyType::Float: {
                float f = 0.0f;
                if (!jsonFloat(v, f)) return jsonError(error, path, at, "expected a number a float can hold"), nullptr;
                material->properties().setFloat(id, f);
                break;
            }
            case PropertyType::Int: {
                int n = 0;
                if (!jsonInt(v, n)) return jsonError(error, path, at, "expected a 32-bit integer"), nullptr;
                material->properties().setInt(id, n);
                break;
            }
            case PropertyType::Vector:
                if (!vectorOf(v, vec)) return jsonError(error, path, at, "expected an array of 1 to 4 numbers"), nullptr;
                material->properties().setVector(id, vec);
                break;
            case PropertyType::Texture: {
                if (!v.is_string()) return jsonError(error, path, at, "expected a texture path"), nullptr;
                std::string name = v.get<std::string>();
                const Texture* texture = assets.builtinTexture(name);
                DataError texError;
                if (!texture) texture = assets.texture(name, &texError);
                if (!texture) return error = DataError{path, at, 0, texError.text()}, nullptr;
                material->properties().setTexture(id, texture);
                break;
            }
            case PropertyType::Matrix:
            case PropertyType::Buffer:
                return jsonError(error, path, at, "this value cannot be set in a material file"), nullptr;
        }
    }
    return material;
}
}  // namespace tarla::gles
