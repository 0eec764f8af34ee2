/*
 * Builds a Material from a JSON asset, stopping at the first fault, which is reported under the
 * material's own path. The shader is resolved before the properties because its declarations
 * decide how each value is read and stored. Shaders and textures come from the asset cache as
 * plain pointers, while the finished material is handed to the caller to own.
 */
#include "platform/gles/MaterialLoader.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/JsonAsset.h"
#include "platform/json/JsonNumbers.h"
#include "shared/render/Shader.h"

namespace tarla::gles {
namespace {
// Components left out are 0, except that w is 1 when exactly three numbers are given: [1, 0.5,
// 0.2] becomes (1, 0.5, 0.2, 1), but [2] becomes (2, 0, 0, 0). When it returns false, `out` may
// already be partly written.
bool vectorOf(const Json& j, vec4& out) {
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    out = vec4(0.0f, 0.0f, 0.0f, j.size() == 3 ? 1.0f : 0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!jsonFloat(j[i], out[static_cast<int>(i)])) return false;
    }
    return true;
}
}  // namespace

DataResult<std::unique_ptr<Material>> loadMaterial(AssetCache& assets, const std::string& path) {
    auto parsed = loadJsonAsset(assets, path);
    if (!parsed) return parsed;
    const Json& j = *parsed;
    if (Checked keys = checkKeys(j, {"shader", "queue", "properties"}, path, ""); !keys) return keys;
    if (!j.contains("shader") || !j["shader"].is_string())
        return jsonError(path, "/shader", "a material names its shader");
    DataResult<Shader*> found = assets.shader(j["shader"].get<std::string>());
    // The shader's whole fault becomes the message, so the error points at this material's entry
    // and still tells what failed in the shader.
    if (!found) return DataError{path, "/shader", 0, found.error().text()};
    Shader* shader = *found;
    auto material = std::make_unique<Material>(*shader);
    material->path = path;
    if (j.contains("queue")) {
        if (!jsonInt(j["queue"], material->renderQueue)) return jsonError(path, "/queue", "expected a 32-bit integer");
    }
    if (!j.contains("properties")) return material;
    const Json& props = j["properties"];
    if (!props.is_object()) return jsonError(path, "/properties", "expected an object");
    for (auto it = props.begin(); it != props.end(); ++it) {
        std::string at = pointerTo("/properties", it.key());
        const Json& v = it.value();
        PropertyId id = propertyId(it.key());
        const ShaderProperty* declared = shader->findProperty(id);
        // A declared type wins over the JSON form: 3 is stored as an int for a property declared
        // Int, but as a float when the name is undeclared. An undeclared true, null or object is
        // given Buffer only so that it reaches the refusal at the end of the switch.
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
                if (!jsonFloat(v, f)) return jsonError(path, at, "expected a number a float can hold");
                material->properties().setFloat(id, f);
                break;
            }
            case PropertyType::Int: {
                int n = 0;
                if (!jsonInt(v, n)) return jsonError(path, at, "expected a 32-bit integer");
                material->properties().setInt(id, n);
                break;
            }
            case PropertyType::Vector:
                if (!vectorOf(v, vec)) return jsonError(path, at, "expected an array of 1 to 4 numbers");
                material->properties().setVector(id, vec);
                break;
            case PropertyType::Texture: {
                if (!v.is_string()) return jsonError(path, at, "expected a texture path");
                std::string name = v.get<std::string>();
                // Built-in names are tried first, so a built-in texture hides a file with the same
                // name.
                const Texture* texture = assets.builtinTexture(name);
                if (!texture) {
                    DataResult<Texture*> loaded = assets.texture(name);
                    if (!loaded) return DataError{path, at, 0, loaded.error().text()};
                    texture = *loaded;
                }
                material->properties().setTexture(id, texture);
                break;
            }
            case PropertyType::Matrix:
            case PropertyType::Buffer:
                return jsonError(path, at, "this value cannot be set in a material file");
        }
    }
    return material;
}
}  // namespace tarla::gles
