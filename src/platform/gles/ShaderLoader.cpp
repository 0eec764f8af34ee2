#include "platform/gles/ShaderLoader.h"
#include <algorithm>
#include "platform/gles/AssetCache.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/JsonAsset.h"
#include "platform/gles/RenderStateJson.h"
#include "platform/json/JsonNumbers.h"

namespace tarla::gles {
namespace {
bool readVector(const Json& j, vec4& out) {
    if (j.is_number()) {
        out = vec4(0.0f);
        return jsonFloat(j, out.x);
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    out = vec4(0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!jsonFloat(j[i], out[static_cast<int>(i)])) return false;
    }
    return true;
}

bool readTags(const Json& j, std::vector<ShaderTag>& out, const std::string& file, const std::string& pointer,
              DataError& error) {
    if (!j.is_object()) return jsonError(error, file, pointer, "tags must be an object of strings");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) return jsonError(error, file, pointerTo(pointer, it.key()), "tag values are strings");
        out.push_back(ShaderTag{it.key(), it.value().get<std::string>()});
    }
    return true;
}

bool readProperties(const Json& j, Shader& shader, const std::string& file, DataError& error) {
    const std::string base = "/properties";
    if (!j.is_object()) return jsonError(error, file, base, "expected an object of properties");
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string at = pointerTo(base, it.key());
        const Json& p = it.value();
        if (!checkKeys(p, {"type", "default"}, file, at, error)) return false;
        if (!p.contains("type") || !p["type"].is_string()) return jsonError(error, file, at, "property needs a \"type\"");
        std::string type = p["type"];
        ShaderProperty sp;
        sp.name = it.key();
        sp.id = propertyId(sp.name);
        const Json* def = p.contains("default") ? &p["default"] : nullptr;
        vec4 v(0.0f);
        if (type == "float" || type == "range") {
            sp.type = PropertyType::Float;
            float f = 0.0f;
            if (def && !jsonFloat(*def, f)) return jsonError(error, file, at + "/default", "expected a number a float can hold");
            shader.defaults.setFloat(sp.id, f);
        } else if (type == "int") {
            sp.type = PropertyType::Int;
            int n = 0;
            if (def && !jsonInt(*def, n)) return jsonError(error, file, at + "/default", "expected a 32-bit integer");
            shader.defaults.setInt(sp.id, n);
        } else if (type == "vector" || type == "color") {
            sp.type = PropertyType::Vector;
            sp.isColor = type == "color";
            if (def && !readVector(*def, v))
                return jsonError(error, file, at + "/default", "expected an array of 1 to 4 numbers");
            if (!def && sp.isColor) v = vec4(1.0f);
            shader.defaults.setVector(sp.id, v);
        } else if (type == "matrix") {
            sp.type = PropertyType::Matrix;
            shader.defaults.setMatrix(sp.id, mat4(1.0f));
        } else if (type == "texture") {
            sp.type = PropertyType::Texture;
            sp.defaultTexture = def && def->is_string() ? def->get<std::string>() : "white";
            if (sp.defaultTexture != "white" && sp.defaultTexture != "black" && sp.defaultTexture != "grey" &&
                sp.defaultTexture != "normal")
                return jsonError(error, file, at + "/default", "texture defaults are white, black, grey or normal");
        } else {
            return jsonError(error, file, at + "/type",
                             "unknown property type \"" + type + "\" (float, int, vector, color, matrix, texture)");
        }
        shader.properties.push_back(std::move(sp));
    }
    return true;
}

std::vector<std::string> readDefines(const Json& pass) {
    std::vector<std::string> out;
    if (pass.contains("defines"))
        for (const Json& d : pass["defines"]) out.push_back(d.get<std::string>());
    return out;
}

// The vertex and fragment sources of a pass with these defines.
bool assemblePass(AssetCache& assets, const Json& pass, const std::vector<std::string>& defines,
                  ShaderSource (&sources)[2], const std::string& path, const std::string& name, DataError& error) {
    const char* keys[2] = {"vertex", "fragment"};
    const ShaderStage stages[2] = {ShaderStage::Vertex, ShaderStage::Fragment};
    for (int s = 0; s < 2; ++s) {
        std::string why;
        if (!assembleShaderSource(stages[s], pass[keys[s]].get<std::string>(), defines, assets.sourceReader(),
                                  sources[s], why)) {
            error = DataError{path, "pass \"" + name + "\" " + keys[s], 0, why};
            return false;
        }
    }
    return true;
}

std::unique_ptr<GlProgram> buildPass(const ShaderSource (&sources)[2], const std::string& path,
                                     const std::string& name, const char* variant, DataError& error) {
    std::string why;
    auto program = buildProgram(sources[0], sources[1], why);
    // "fragment: shaders/x.frag:12: error: ..." from the compiler, or "link: ...".
    if (!program) error = DataError{path, "pass \"" + name + "\"" + variant, 0, why};
    return program;
}
}  // namespace

std::unique_ptr<Shader> loadShader(AssetCache& assets, const std::string& path, DataError& error) {
    Json j;
    if (!loadJsonAsset(assets, path, j, error)) return nullptr;
    if (!checkKeys(j, {"name", "queue", "tags", "properties", "passes"}, path, "", error)) return nullptr;
    auto shader = std::make_unique<Shader>();
    shader->path = path;
    shader->name = j.value("name", path);
    if (j.contains("queue")) {
        const Json& q = j["queue"];
        if (q.is_number()) {
            if (!jsonInt(q, shader->renderQueue)) {
                jsonError(error, path, "/queue", "expected a 32-bit integer");
                return nullptr;
            }
        } else if (q == "opaque") shader->renderQueue = 2000;
        else if (q == "transparent") shader->renderQueue = 3000;
        else if (q == "overlay") shader->renderQueue = 4000;
        else {
            jsonError(error, path, "/queue", "a number or opaque, transparent, overlay");
            return nullptr;
        }
    }
    if (j.contains("tags") && !readTags(j["tags"], shader->tags, path, "/tags", error)) return nullptr;
    if (j.contains("properties") && !readProperties(j["properties"], *shader, path, error)) return nullptr;
    if (!j.contains("passes") || !j["passes"].is_array() || j["passes"].empty()) {
        jsonError(error, path, "/passes", "a shader needs at least one pass");
        return nullptr;
    }
    const Json& passes = j["passes"];
    for (size_t i = 0; i < passes.size(); ++i) {
        const Json& p = passes[i];
        std::string at = pointerTo("/passes", i);
        if (!checkKeys(p,
                       {"name", "vertex", "fragment", "defines", "tags", "blend", "depthTest", "depthWrite", "cull",
                        "colorWrite", "pointsAsQuads", "pointsAsStrips"},
                       path, at, error))
            return nullptr;
        std::string name = p.value("name", "Pass" + std::to_string(i));
        ShaderPass& pass = shader->addPass(name);
        if (p.contains("tags") && !readTags(p["tags"], pass.tags, path, at + "/tags", error)) return nullptr;
        if (!readRenderState(p, pass.state, path, at, error)) return nullptr;
        if (p.contains("defines") && (!p["defines"].is_array() ||
                                      !std::all_of(p["defines"].begin(), p["defines"].end(),
                                                   [](const Json& d) { return d.is_string(); }))) {
            jsonError(error, path, at + "/defines", "defines are an array of strings");
            return nullptr;
        }
        const char* keys[2] = {"vertex", "fragment"};
        for (const char* key : keys) {
            if (!p.contains(key) || !p[key].is_string()) {
                jsonError(error, path, at, std::string("pass \"") + name + "\" needs a \"" + key + "\" source");
                return nullptr;
            }
        }
        ShaderSource sources[2];
        if (!assemblePass(assets, p, readDefines(p), sources, path, name, error)) return nullptr;
        if (!assets.hasDevice()) continue;
        auto program = buildPass(sources, path, name, "", error);
        if (!program) return nullptr;
        if (sources[0].text.find(sunShadowsDefine) != std::string::npos ||
            sources[1].text.find(sunShadowsDefine) != std::string::npos) {
            std::vector<std::string> defines = readDefines(p);
            defines.emplace_back(sunShadowsDefine);
            if (!assemblePass(assets, p, defines, sources, path, name, error)) return nullptr;
            program->withSunShadows = buildPass(sources, path, name, " (with sun shadows)", error);
            if (!program->withSunShadows) return nullptr;
        }
        pass.program = std::move(program);
    }
    return shader;
}
}  // namespace tarla::gles
