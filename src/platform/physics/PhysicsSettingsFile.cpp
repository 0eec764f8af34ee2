/*
 * Turns the JSON text of the physics settings into a PhysicsSettings, or into a list of faults
 * with their places. Loading reads the asset and passes its text to the parser, which stops at a
 * syntax error. A well-formed document goes through SettingsReader, which carries on after a fault
 * so that one run reports as many as it can. The result is handed over when no fault was found.
 */
#include "platform/physics/PhysicsSettingsFile.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include "platform/files/DataFile.h"
#include "platform/json/JsonNumbers.h"
#include "platform/json/JsonText.h"

namespace tarla {
using nlohmann::json;

namespace {
class SettingsReader {
public:
    SettingsReader(const std::string& file, DataErrors& errors) : file_(file), errors_(errors) {}

    bool read(const json& doc, PhysicsSettings& out) {
        if (!doc.is_object()) return fail("", "expected an object with \"layers\"");
        // Filled apart from `out`, so a document with faults leaves the caller's settings as they
        // were.
        PhysicsSettings s;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& key = it.key();
            if (key == "gravity") readGravity(it.value(), s);
            else if (key == "layers") readLayers(it.value(), s);
            else if (key == "ignoreCollisions") continue;  // needs the layers: read below
            else if (key != "comment") fail("/" + key, "unknown key \"" + key + "\"");
        }
        // The JSON library keeps keys sorted, so the loop meets "ignoreCollisions" before
        // "layers"; the pairs can be looked up by name once the loop is done.
        if (doc.contains("ignoreCollisions")) readIgnored(doc["ignoreCollisions"], s);
        if (failed_) return false;
        out = s;
        return true;
    }

private:
    bool fail(const std::string& where, std::string message) {
        errors_.push_back({file_, where, 0, std::move(message)});
        failed_ = true;
        return false;
    }

    void readGravity(const json& v, PhysicsSettings& s) {
        vec3 g{0.0f};
        // The size is tested first, so the indexing after it stays within the array.
        if (!v.is_array() || v.size() != 3 || !jsonFloat(v[0], g.x) || !jsonFloat(v[1], g.y) || !jsonFloat(v[2], g.z)) {
            fail("/gravity", "expected an array of 3 numbers that fit a float");
            return;
        }
        s.gravity = g;
    }

    void readLayers(const json& v, PhysicsSettings& s) {
        if (!v.is_array()) {
            fail("/layers", "expected an array of layer names");
            return;
        }
        if (v.size() > size_t(PhysicsSettings::layerCount)) {
            fail("/layers", "at most " + std::to_string(PhysicsSettings::layerCount) + " layers, found " + std::to_string(v.size()));
            return;
        }
        // Clears the names first: a list of 5 leaves places 5 and up unnamed, and the search for
        // duplicates below sees names from this file alone.
        s.layerNames.fill("");
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string where = "/layers/" + std::to_string(i);
            if (!v[i].is_string()) {
                fail(where, "expected a layer name (a string)");
                continue;
            }
            const std::string name = v[i].get<std::string>();
            // The name is stored after this test, so it is compared with earlier places: in
            // ["Snow", "Ground", "Snow"] the fault is at /layers/2. Empty names may repeat.
            if (!name.empty() && s.layerIndex(name) >= 0) {
                fail(where, "layer \"" + name + "\" is named twice");
                continue;
            }
            s.layerNames[i] = name;
        }
    }

    void readIgnored(const json& v, PhysicsSettings& s) {
        if (!v.is_array()) {
            fail("/ignoreCollisions", "expected an array of [layer, layer] pairs");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string where = "/ignoreCollisions/" + std::to_string(i);
            const json& pair = v[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                fail(where, "expected a pair of layer names");
                continue;
            }
            int layers[2];
            // Both names are looked up even if the first is unknown, so each gets its own fault,
            // such as /ignoreCollisions/0/1 for the second name of the first pair.
            for (size_t k = 0; k < 2; ++k) {
                layers[k] = s.layerIndex(pair[k].get<std::string>());
                if (layers[k] < 0) fail(where + "/" + std::to_string(k), "no layer is named \"" + pair[k].get<std::string>() + "\"");
            }
            if (layers[0] >= 0 && layers[1] >= 0) s.setLayersCollide(layers[0], layers[1], false);
        }
    }

    const std::string& file_;
    DataErrors& errors_;
    bool failed_ = false;
};

}  // namespace

DataResult<PhysicsSettings> parsePhysicsSettings(const std::string& text, const std::string& fileName) {
    json doc;
    JsonFault fault;
    if (!parseJsonText(text, doc, fault)) return DataError{fileName, "", fault.line, "malformed JSON: " + fault.message};
    DataErrors errors;
    PhysicsSettings out;
    if (!SettingsReader(fileName, errors).read(doc, out)) return errors;
    return out;
}

DataResult<PhysicsSettings> loadPhysicsSettings(const std::string& assetsRoot) {
    DataResult<std::string> text = readAssetFile(assetsRoot, physicsSettingsFile);
    if (!text)
        return DataError{physicsSettingsFile, "", 0, "cannot read the physics settings: " + text.error().message};
    return parsePhysicsSettings(*text, physicsSettingsFile);
}
}  // namespace tarla
