/*
 * Turns a JSON shader asset into a Shader with its queue, tags, property defaults and passes.
 * loadShader drives the work in order: shader-wide fields first, then each pass through
 * validation, source assembly and, when the cache has a device, compiling. The helpers stop at the
 * first problem and return an error that says where it is, and loadShader passes it straight on,
 * so a caller gets either the whole shader or an error. A pass whose sources mention the sun
 * shadow define is built twice, with and without it.
 */
#include "platform/gles/ShaderLoader.h"
#include <algorithm>
#include "platform/gles/AssetCache.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/JsonAsset.h"
#include "platform/gles/RenderStateJson.h"
#include "platform/json/JsonNumbers.h"

namespace tarla::gles {
namespace {
// A lone number fills x only, and components that are not given stay 0: 0.5 becomes (0.5, 0, 0, 0)
// and [0.5, 1] becomes (0.5, 1, 0, 0). On false, out may already hold the components read before
// the bad one, so the caller must not use it.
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

// Serves both the shader's tags and a pass's tags; pointer is the place of the object in the
// asset, such as "/passes/0/tags", and prefixes the key in an error. Tags are appended to out,
// which is not cleared first.
Checked readTags(const Json& j, std::vector<ShaderTag>& out, const std::string& file, const std::string& pointer) {
    if (!j.is_object()) return jsonError(file, pointer, "tags must be an object of strings");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) return jsonError(file, pointerTo(pointer, it.key()), "tag values are strings");
        out.push_back(ShaderTag{it.key(), it.value().get<std::string>()});
    }
    return {};
}

// Each property lands in two places: its description in shader.properties and, except for
// textures, its starting value in shader.defaults under the same id. Textures keep the name of a
// built-in default in the description instead.
Checked readProperties(const Json& j, Shader& shader, const std::string& file) {
    const std::string base = "/properties";
    if (!j.is_object()) return jsonError(file, base, "expected an object of properties");
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string at = pointerTo(base, it.key());
        const Json& p = it.value();
        if (Checked keys = checkKeys(p, {"type", "default"}, file, at); !keys) return keys;
        if (!p.contains("type") || !p["type"].is_string()) return jsonError(file, at, "property needs a \"type\"");
        std::string type = p["type"];
        ShaderProperty sp;
        sp.name = it.key();
        sp.id = propertyId(sp.name);
        // Null when the asset gives no default; each branch below then falls back to its own
        // value: 0 for numbers and vectors, white for colors and textures.
        const Json* def = p.contains("default") ? &p["default"] : nullptr;
        vec4 v(0.0f);
        if (type == "float" || type == "range") {
            sp.type = PropertyType::Float;
            float f = 0.0f;
            if (def && !jsonFloat(*def, f)) return jsonError(file, at + "/default", "expected a number a float can hold");
            shader.defaults.setFloat(sp.id, f);
        } else if (type == "int") {
            sp.type = PropertyType::Int;
            int n = 0;
            if (def && !jsonInt(*def, n)) return jsonError(file, at + "/default", "expected a 32-bit integer");
            shader.defaults.setInt(sp.id, n);
        } else if (type == "vector" || type == "color") {
            sp.type = PropertyType::Vector;
            sp.isColor = type == "color";
            if (def && !readVector(*def, v))
                return jsonError(file, at + "/default", "expected an array of 1 to 4 numbers");
            // A color without a default is opaque white, while a plain vector stays at zero. An
            // explicit default is left as it was read.
            if (!def && sp.isColor) v = vec4(1.0f);
            shader.defaults.setVector(sp.id, v);
        } else if (type == "matrix") {
            sp.type = PropertyType::Matrix;
            // A matrix starts as the identity; a "default" in the asset is not read for this type.
            shader.defaults.setMatrix(sp.id, mat4(1.0f));
        } else if (type == "texture") {
            sp.type = PropertyType::Texture;
            // A default that is not a string counts as "white"; a string must be one of the four
            // names checked next.
            sp.defaultTexture = def && def->is_string() ? def->get<std::string>() : "white";
            if (sp.defaultTexture != "white" && sp.defaultTexture != "black" && sp.defaultTexture != "grey" &&
                sp.defaultTexture != "normal")
                return jsonError(file, at + "/default", "texture defaults are white, black, grey or normal");
        } else {
            return jsonError(file, at + "/type",
                             "unknown property type \"" + type + "\" (float, int, vector, color, matrix, texture)");
        }
        shader.properties.push_back(std::move(sp));
    }
    return {};
}

// Expects an array of strings, which loadShader checks before it calls this. Returns a fresh copy,
// so the sun shadow variant can add its own define without touching the pass's JSON.
std::vector<std::string> readDefines(const Json& pass) {
    std::vector<std::string> out;
    if (pass.contains("defines"))
        for (const Json& d : pass["defines"]) out.push_back(d.get<std::string>());
    return out;
}

// The vertex and fragment sources of a pass with these defines.
Checked assemblePass(AssetCache& assets, const Json& pass, const std::vector<std::string>& defines,
                     ShaderSource (&sources)[2], const std::string& path, const std::string& name) {
    const char* keys[2] = {"vertex", "fragment"};
    const ShaderStage stages[2] = {ShaderStage::Vertex, ShaderStage::Fragment};
    // Index 0 is the vertex stage and index 1 the fragment stage, in keys, stages and sources
    // alike; buildPass relies on the same order.
    for (int s = 0; s < 2; ++s) {
        DataResult<ShaderSource> source =
            assembleShaderSource(stages[s], pass[keys[s]].get<std::string>(), defines, assets.sourceReader());
        // The error is filed under the shader asset and names the pass and stage, with the text of
        // the source's own error inside, so both files can be found from one message.
        if (!source) return DataError{path, "pass \"" + name + "\" " + keys[s], 0, source.error().text()};
        sources[s] = std::move(source).value();
    }
    return {};
}

// variant is added after the pass name in an error, so a failure of the second build reads as pass
// "Forward" (with sun shadows); the plain build gives an empty one.
DataResult<std::unique_ptr<GlProgram>> buildPass(const AssetCache& assets, const ShaderSource (&sources)[2],
                                                 const std::string& path, const std::string& name, const char* variant) {
    auto program = buildProgram(sources[0], sources[1], assets.deviceLimits());
    // "fragment: shaders/x.frag:12: error: ..." from the compiler, or "link: ...".
    if (!program) return DataError{path, "pass \"" + name + "\"" + variant, 0, program.error().text()};
    return program;
}
}  // namespace

DataResult<std::unique_ptr<Shader>> loadShader(AssetCache& assets, const std::string& path) {
    auto parsed = loadJsonAsset(assets, path);
    if (!parsed) return parsed;
    const Json& j = *parsed;
    if (Checked keys = checkKeys(j, {"name", "queue", "tags", "properties", "passes"}, path, ""); !keys) return keys;
    // The shader is owned here until the final return, so each early return on an error drops the
    // half-filled object.
    auto shader = std::make_unique<Shader>();
    shader->path = path;
    shader->name = j.value("name", path);
    if (j.contains("queue")) {
        const Json& q = j["queue"];
        // A number is used as it stands, after a check that it fits 32 bits; the three names are
        // shorthands, so "transparent" gives the same queue as 3000. Without the key, the Shader's
        // own initial value remains.
        if (q.is_number()) {
            if (!jsonInt(q, shader->renderQueue)) return jsonError(path, "/queue", "expected a 32-bit integer");
        } else if (q == "opaque") shader->renderQueue = 2000;
        else if (q == "transparent") shader->renderQueue = 3000;
        else if (q == "overlay") shader->renderQueue = 4000;
        else {
            return jsonError(path, "/queue", "a number or opaque, transparent, overlay");
        }
    }
    if (j.contains("tags"))
        if (Checked tags = readTags(j["tags"], shader->tags, path, "/tags"); !tags) return tags;
    if (j.contains("properties"))
        if (Checked props = readProperties(j["properties"], *shader, path); !props) return props;
    if (!j.contains("passes") || !j["passes"].is_array() || j["passes"].empty())
        return jsonError(path, "/passes", "a shader needs at least one pass");
    const Json& passes = j["passes"];
    for (size_t i = 0; i < passes.size(); ++i) {
        const Json& p = passes[i];
        std::string at = pointerTo("/passes", i);
        if (Checked keys = checkKeys(p,
                       {"name", "vertex", "fragment", "defines", "tags", "blend", "depthTest", "depthWrite", "cull",
                        "colorWrite", "pointsAsQuads", "pointsAsStrips"},
                       path, at); !keys) return keys;
        // An unnamed pass is called after its index, so the first is "Pass0"; error messages below
        // use the same name.
        std::string name = p.value("name", "Pass" + std::to_string(i));
        ShaderPass& pass = shader->addPass(name);
        if (p.contains("tags"))
            if (Checked tags = readTags(p["tags"], pass.tags, path, at + "/tags"); !tags) return tags;
        if (Checked state = readRenderState(p, pass.state, path, at); !state) return state;
        // Has to come before readDefines, which converts each entry to a string without checking
        // its type.
        if (p.contains("defines") && (!p["defines"].is_array() ||
                                      !std::all_of(p["defines"].begin(), p["defines"].end(),
                                                   [](const Json& d) { return d.is_string(); }))) {
            return jsonError(path, at + "/defines", "defines are an array of strings");
        }
        const char* keys[2] = {"vertex", "fragment"};
        for (const char* key : keys) {
            if (!p.contains(key) || !p[key].is_string())
                return jsonError(path, at, std::string("pass \"") + name + "\" needs a \"" + key + "\" source");
        }
        ShaderSource sources[2];
        if (Checked assembled = assemblePass(assets, p, readDefines(p), sources, path, name); !assembled)
            return assembled;
        // Without a device the sources have still been read and their includes expanded, so
        // missing files are reported; only compiling is left out, and pass.program is not set.
        if (!assets.hasDevice()) continue;
        DataResult<std::unique_ptr<GlProgram>> built = buildPass(assets, sources, path, name, "");
        if (!built) return built;
        std::unique_ptr<GlProgram> program = std::move(built).value();
        // The assembled text is searched, so a mention inside an included file counts too. Passes
        // that never mention the define would gain nothing from a second program and skip it.
        if (sources[0].text.find(sunShadowsDefine) != std::string::npos ||
            sources[1].text.find(sunShadowsDefine) != std::string::npos) {
            std::vector<std::string> defines = readDefines(p);
            defines.emplace_back(sunShadowsDefine);
            // Assembly runs again because defines are written into the text ahead of the body. It
            // overwrites sources, which is fine as the plain program is already built.
            if (Checked assembled = assemblePass(assets, p, defines, sources, path, name); !assembled) return assembled;
            DataResult<std::unique_ptr<GlProgram>> shadowed = buildPass(assets, sources, path, name, " (with sun shadows)");
            if (!shadowed) return shadowed;
            // The shadowed program hangs off the plain one, so the pass carries both through its
            // single program pointer.
            program->withSunShadows = std::move(shadowed).value();
        }
        pass.program = std::move(program);
    }
    return shader;
}
}  // namespace tarla::gles
