#pragma once
#include <string>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Image.h"
#include "shared/ui/Panel.h"
#include "shared/ui/Sprite.h"

namespace tarla {
// The level select screen: marks locked levels with the lock image, stores what the player
// selected, opens a level only when it is unlocked, shows the loading panel before a load.
// Its operations are bound to the menu's buttons.
class LevelKilitSistemi : public Component {
public:
    Sprite* kilittexture = nullptr;
    std::vector<Image*> Leveller;  // the 25 level buttons' images, level 1 first
    Panel* loadcanvas = nullptr;
    // Shown for a few seconds when a level's files are broken and its load is refused.
    SceneObject* notice = nullptr;

    void created();
    void firstFrame();
    void update();

    // Selection operations: "level1" ... "level25" and "level" + each free vehicle's scene
    // ("levelbmw"; flow/FreeVehicles.h), registered in describe.
    void selectLevel(int level);
    void selectVehicle(std::string_view scene);
    // The free vehicle's scene name ("bmw"): load that scene, whatever the store holds.
    void loadVehicleScene(std::string_view scene);
    void LevelAc(const std::string& kacincilevel);
    void exitt();

    static void describe(Describe<LevelKilitSistemi>& d);

private:
    void load(std::string_view scene);
    float noticeLeft_ = 0.0f;  // seconds the notice stays up
};
}  // namespace tarla
