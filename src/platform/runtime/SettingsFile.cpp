#include "platform/runtime/SettingsFile.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <variant>
#include "platform/json/JsonNumbers.h"
#include "platform/runtime/JsonFile.h"
#include "platform/store/PathKind.h"
#include "platform/store/PlayerFolders.h"
#include "shared/Log.h"

namespace tarla {
namespace {
using nlohmann::json;

// Reads one key into its field when the file has it with the right type; false for a wrong type.
template <class T> bool readKey(const json& j, const char* key, T& out, std::string& fault) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    const bool fits = [&] {
        if constexpr (std::is_same_v<T, bool>) return it->is_boolean();
        else if constexpr (std::is_same_v<T, std::string>) return it->is_string();
        else return it->is_number();
    }();
    if (!fits) {
        fault = std::string("/") + key + " has the wrong type";
        return false;
    }
    if constexpr (std::is_same_v<T, float>) {
        if (!jsonFloat(*it, out)) {
            fault = std::string("/") + key + " is not a number a float can hold";
            return false;
        }
    } else {
        out = it->get<T>();
    }
    return true;
}

// Every setting and its key in the file: the reader and the writer both walk this table.
struct SettingKey {
    const char* key;
    std::variant<float GameSettings::*, bool GameSettings::*, std::string GameSettings::*> member;
};
const SettingKey settingKeys[] = {
    {"volume", &GameSettings::volume},
    {"mute", &GameSettings::mute},
    {"resolutionScale", &GameSettings::resolutionScale},
    {"effects", &GameSettings::effects},
    {"controlScheme", &GameSettings::controlScheme},
    {"tiltSensitivity", &GameSettings::tiltSensitivity},
    {"showOverlay", &GameSettings::showOverlay},
    {"fullscreen", &GameSettings::fullscreen},
};

bool fromJson(const json& j, GameSettings& s, std::string& fault) {
    if (!j.is_object()) {
        fault = "the file is not a JSON object";
        return false;
    }
    for (const SettingKey& k : settingKeys)
        if (!std::visit([&](auto member) { return readKey(j, k.key, s.*member, fault); }, k.member)) return false;
    return true;
}

// Three decimals: a float written as a double would read 0.9000000357627869.
double tidy(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

std::string shown(float v) {
    std::ostringstream out;
    out << tidy(v);
    return out.str();
}
std::string shown(bool v) { return v ? "true" : "false"; }
std::string shown(const std::string& v) { return "\"" + v + "\""; }

// One line for each value the game does not take as it is: a key it does not know (a misspelt
// one keeps its setting at the default), a value it brought into range.
void logCorrections(const std::string& path, const json& j, const GameSettings& read, const GameSettings& used) {
    for (const auto& [key, value] : j.items()) {
        const bool known = std::any_of(std::begin(settingKeys), std::end(settingKeys),
                                       [&](const SettingKey& k) { return key == k.key; });
        if (!known) Log::info("settings: " + DataError{path, "/" + key, 0, "not a setting; ignored"}.text());
    }
    for (const SettingKey& k : settingKeys)
        std::visit([&](auto member) {
            if (read.*member == used.*member) return;
            Log::info("settings: " + DataError{path, std::string("/") + k.key, 0,
                                               shown(read.*member) + " is not a value it takes; using " + shown(used.*member)}
                                         .text());
        }, k.member);
}

json toJson(const GameSettings& s) {
    json j = json::object();
    for (const SettingKey& k : settingKeys)
        std::visit([&](auto member) {
            if constexpr (std::is_same_v<decltype(member), float GameSettings::*>) j[k.key] = tidy(s.*member);
            else j[k.key] = s.*member;
        }, k.member);
    return j;
}
}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) { read(); }

std::string SettingsFile::defaultPath() { return store::playerFolders().settingsFile; }

void SettingsFile::read() {
    if (path_.empty()) {
        refusal_ = "there is no folder to keep them in";
        refusalLogged_ = true;  // the run's start has said where the player's files are
        return;
    }
    if (const store::PathKind kind = store::pathKind(path_); kind != store::PathKind::Regular && kind != store::PathKind::Missing) {
        // Never read (a pipe would block, a device never end), replaced or moved aside.
        refusal_ = path_ + " is " + store::describeEntry(path_) + ", not a settings file";
        Log::error("settings: " + refusal_ + "; using the defaults and leaving it as it is");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::info("settings: no " + path_ + " yet, using the defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    DataResult<json> j = parseJson(text.str(), path_);
    std::string fault;
    GameSettings read;
    if (j && fromJson(*j, read, fault)) {
        settings_ = clampSettings(read);
        logCorrections(path_, *j, read, settings_);
        return;
    }
    fault = j ? DataError{path_, "", 0, fault}.text() : j.error().text();
    std::error_code ec;
    const std::string aside = path_ + ".bad";
    if (store::entryKind(path_) == store::PathKind::Regular) std::filesystem::rename(path_, aside, ec);
    else ec = std::make_error_code(std::errc::operation_not_permitted);  // a link: left as it is
    Log::error("settings: " + fault + "; using the defaults" +
               (ec ? " (could not keep the file as " + aside + ": " + ec.message() + ")"
                   : ", the file is kept as " + aside));
}

void SettingsFile::store(const GameSettings& settings) {
    settings_ = settings;
    if (!refusal_.empty()) {
        if (!refusalLogged_) Log::error("settings: not saved: " + refusal_);
        refusalLogged_ = true;
        return;
    }
    std::error_code ec;
    const std::filesystem::path file(path_);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    const std::string temp = path_ + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << toJson(settings_).dump(1) << "\n";
        out.close();
        if (!out) {
            Log::error("settings: cannot write " + temp);
            return;
        }
    }
    std::filesystem::rename(temp, path_, ec);
    if (ec) Log::error("settings: cannot write " + path_ + ": " + ec.message());
}
}  // namespace tarla
