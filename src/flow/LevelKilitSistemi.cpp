/*
 * Drives the level menu from its button operations. Selection operations only write flags, while
 * both LevelAc and the vehicle operations end in load, which raises the loading panel and asks
 * Scenes for the scene. update then watches for a refusal, takes the panel down and shows the
 * notice for noticeSeconds.
 */
#include "flow/LevelKilitSistemi.h"
#include "flow/FreeVehicles.h"
#include "flow/ProgressKeys.h"
#include "shared/Log.h"
#include "shared/Scenes.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"

namespace tarla {
namespace {
constexpr float noticeSeconds = 4.0f;
}  // namespace

void LevelKilitSistemi::created() { loadcanvas->enabled = false; }

void LevelKilitSistemi::firstFrame() {
    // Starts at 2 because level 1 has no unlock flag. Level n sits at index n - 1, so level 2 is
    // Leveller[1], and a shorter list ends the loop.
    for (int n = 2; n <= progress::levelCount; ++n) {
        if (size_t(n - 1) >= Leveller.size()) break;
        if (!progress::isSet(progress::levelKey(n))) Leveller[size_t(n - 1)]->sprite = kilittexture;
    }
}

void LevelKilitSistemi::update() {
    // A refused load leaves us in the menu: the loading panel must not cover it for good.
    if (loadcanvas->enabled && !Scenes::refusedName().empty()) {
        loadcanvas->enabled = false;
        if (notice) {
            notice->setActive(true);
            noticeLeft_ = noticeSeconds;
        }
        return;
    }
    // The time is only counted down while it is positive, so the notice is hidden once, in the
    // frame that takes it to 0 or below.
    if (notice && noticeLeft_ > 0.0f && (noticeLeft_ -= Time::frameTime()) <= 0.0f) notice->setActive(false);
}

void LevelKilitSistemi::selectLevel(int level) { progress::writeSelection(progress::levelSelectionKey(level)); }

void LevelKilitSistemi::selectVehicle(std::string_view scene) {
    progress::writeSelection(progress::vehicleSelectionKey(scene));
}

void LevelKilitSistemi::loadVehicleScene(std::string_view scene) { load(scene); }

void LevelKilitSistemi::LevelAc(const std::string& kacincilevel) {
    // Level 1 opens without a look at the store; the loop below starts at 2 and cannot load it
    // again.
    if (kacincilevel == "level1") load(kacincilevel);
    for (int n = 2; n <= progress::levelCount; ++n) {
        if (kacincilevel != progress::levelKey(n)) continue;
        if (progress::isSet(kacincilevel)) {
            load(kacincilevel);
        } else {
            Log::info("level açık değil");
            Scenes::refuseLocked(kacincilevel, "its unlock flag \"" + kacincilevel + "\" is not 1 on this store (finish level " +
                                                   std::to_string(n - 1) + " first, or `tarla prefs set " + kacincilevel + " 1`)");
        }
    }
}

void LevelKilitSistemi::exitt() { App::quit(); }

void LevelKilitSistemi::load(std::string_view scene) {
    // The panel goes up before the request because update only looks for a refusal while it is
    // enabled. Zeroing the time ends the countdown of an earlier notice.
    loadcanvas->enabled = true;
    if (notice) notice->setActive(false);
    noticeLeft_ = 0.0f;
    Scenes::load(scene);
}

void LevelKilitSistemi::describe(Describe<LevelKilitSistemi>& d) {
    d.field("kilittexture", &LevelKilitSistemi::kilittexture).required();
    d.field("Leveller", &LevelKilitSistemi::Leveller).required();
    d.field("loadcanvas", &LevelKilitSistemi::loadcanvas).required();
    d.field("notice", &LevelKilitSistemi::notice);
    for (int n = 1; n <= progress::levelCount; ++n)
        d.op(progress::levelKey(n), [n](LevelKilitSistemi& c) { c.selectLevel(n); });
    // Each vehicle gets two operations: for "bmw", "levelbmw" writes the selection and "bmw" loads
    // the scene. The lambdas hold their own copy of the name, as the local one is gone after each
    // pass.
    for (const FreeVehicle& vehicle : freeVehicles) {
        const std::string name(vehicle.scene);
        d.op("level" + name, [name](LevelKilitSistemi& c) { c.selectVehicle(name); });
        d.op(name, [name](LevelKilitSistemi& c) { c.loadVehicleScene(name); });
    }
    d.op("LevelAc", &LevelKilitSistemi::LevelAc);
    d.op("exitt", &LevelKilitSistemi::exitt);
}
}  // namespace tarla
