/*
 * Paints the minimap over the finished screen layout each GUI pass. The rectangle is a fraction of
 * the safe area, moved by its insets, and the frame is built from two larger rectangles drawn
 * beneath the map.
 */
#include "vehicle/GUIManager.h"
#include <algorithm>
#include "shared/Screen.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/Rect.h"

namespace tarla {
vec4 GUIManager::miniMapRect(int w, int h) {
    return {0.03f * float(w), 0.05f * float(h), 0.18f * float(w), 0.28f * float(h)};
}

vec4 GUIManager::miniMapRectOnScreen() {
    const Screen::SafeInsets in = Screen::safeInsets();
    const vec4 r = miniMapRect(Screen::pixelWidth() - in.left - in.right, Screen::pixelHeight() - in.top - in.bottom);
    // Only the corner moves, as the size was already taken from the reduced area.
    return r + vec4(float(in.left), float(in.top), 0.0f, 0.0f);
}

void GUIManager::gui() {
    // The GUI pass runs once a frame, when the frame is painted; nothing to draw without a GPU.
    if (!render::currentGpu()) return;
    const vec4 r = miniMapRectOnScreen();
    if (frameTexture) {
        // Widths scale with screen height, about 9.7 and 3.8 pixels at 1080, with minimums for
        // small screens. Drawing runs from largest to smallest, so each rectangle leaves only a
        // border of the one below.
        const float outer = std::max(3.0f, 0.009f * float(Screen::pixelHeight()));
        const float inner = std::max(1.0f, 0.0035f * float(Screen::pixelHeight()));
        Draw::screenTexture(Rect{r.x - outer, r.y - outer, r.z + 2 * outer, r.w + 2 * outer}, *frameTexture, frameOuter);
        Draw::screenTexture(Rect{r.x - inner, r.y - inner, r.z + 2 * inner, r.w + 2 * inner}, *frameTexture, frameInner);
    }
    Draw::screenTexture(Rect{r.x, r.y, r.z, r.w}, *MiniMapTexture, MiniMapMaterial);
}
}  // namespace tarla
