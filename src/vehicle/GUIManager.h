#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Material.h"
#include "shared/render/RenderTexture.h"

namespace tarla {
// Draws the minimap (the image the minimap camera renders) into the top-left corner of the
// screen: 3% in, 5% down, 18% of the width by 28% of the height. With a frame texture, a frame
// round it keeps the map apart from the scene behind it: a dark outer ring (it shows on snow and
// sky) and a light inner one (on dark grass and at night), each its material's colour.
class GUIManager : public Component {
public:
    RenderTexture* MiniMapTexture = nullptr;
    Material* MiniMapMaterial = nullptr;
    Texture* frameTexture = nullptr;  // optional: plain white
    Material* frameOuter = nullptr;
    Material* frameInner = nullptr;

    void gui();

    // x, y of the top-left corner, width, height, in GUI pixels (origin top-left).
    static vec4 miniMapRect(int screenWidth, int screenHeight);
    // The same on this screen, inside its safe area (the whole screen on the desktop).
    static vec4 miniMapRectOnScreen();

    static void describe(Describe<GUIManager>& d) {
        d.field("MiniMapTexture", &GUIManager::MiniMapTexture).required();
        d.field("MiniMapMaterial", &GUIManager::MiniMapMaterial).required();
        d.field("frameTexture", &GUIManager::frameTexture);
        d.field("frameOuter", &GUIManager::frameOuter);
        d.field("frameInner", &GUIManager::frameInner);
        d.check([](const GUIManager& g) -> std::string {
            return !g.frameTexture || (g.frameOuter && g.frameInner) ? "" : "a frameTexture needs frameOuter and frameInner";
        });
    }
};
}  // namespace tarla
