/*
 * Draws the scene's UI and a small corner note as batched quads in target pixels. draw lays the
 * elements out in window pixels, converts each visible rectangle to the target's top-left origin,
 * queues its image and then its text, and flushes once at the end. Queue order is paint order, so
 * text lands over its own image and later elements over earlier ones. The note queues a band and a
 * line through the same text helper and flushes by itself, so it must come after draw to lie on
 * top.
 */
#include "platform/gles/UiPass.h"
#include <algorithm>
#include <cmath>
#include "shared/Scene.h"
#include "shared/render/Font.h"
#include "shared/render/Rect.h"
#include "shared/render/Texture.h"
#include "shared/ui/Button.h"
#include "shared/ui/Image.h"
#include "shared/ui/Panel.h"
#include "shared/ui/Text.h"

namespace tarla::gles {
namespace {
constexpr float pressedShade = 0.72f;
constexpr vec4 disabledShade{0.6f, 0.6f, 0.6f, 0.8f};

// A missing or disabled Button leaves the image's colour alone, and not being pressable wins over
// being pressed. A held white button becomes (0.72, 0.72, 0.72, 1), its alpha kept, while a greyed
// one loses alpha too: 1 becomes 0.8.
vec4 imageColour(const SceneObject& object, const Image& image) {
    vec4 c = image.color;
    const Button* button = object.findComponent<Button>();
    if (!button || !button->enabled) return c;
    if (!button->pressable) return c * disabledShade;
    if (button->pressed) return vec4(vec3(c) * pressedShade, c.a);
    return c;
}

// Local z angle in -180..180 degrees (the transform gives 0..360).
float turnOf(const SceneObject& object) {
    // Bringing 359.9999 down to -0.0001 lets draw's nearly-zero test treat it as unturned.
    float z = object.transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}
}  // namespace

void UiPass::text(const Font& font, std::string_view all, vec2 centre, float pixelHeight, vec4 color, vec4 outline) {
    const float scale = pixelHeight / font.bakedPixelHeight();
    int lines = 1;
    for (char ch : all) lines += ch == '\n';
    // The block from the first line's ascent to the last line's descent sits on the centre.
    const float lineHeight = font.lineHeight() * scale;
    // With ascent 8, descent -2, line height 12 and two lines at scale 1, the block is 10 + 12 =
    // 22 high and starts 11 above the centre.
    const float block = (font.ascent() - font.descent()) * scale + static_cast<float>(lines - 1) * lineHeight;
    float top = centre.y - block * 0.5f;
    size_t start = 0;
    // The test is <= so that a trailing newline still gives its empty last line, as the count
    // above does: "a\n" runs with start 0 and 2, then stops at 3.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        const float width = font.measure(line, pixelHeight).x;
        const vec2 at(centre.x - width * 0.5f, top);
        if (outline.a > 0.0f) {
            // The letters drawn in the outline colour eight times round their place, a little
            // more than a tenth of the letter height's stroke out: a ring on every side.
            const float r = std::max(1.0f, pixelHeight * 0.07f);
            // About 1 / sqrt(2), which puts the diagonal copies at the same distance r as the
            // straight ones.
            constexpr float diagonal = 0.7071f;
            const vec2 around[] = {{r, 0.0f},  {-r, 0.0f}, {0.0f, r}, {0.0f, -r},
                                   {r * diagonal, r * diagonal},  {-r * diagonal, r * diagonal},
                                   {r * diagonal, -r * diagonal}, {-r * diagonal, -r * diagonal}};
            for (vec2 offset : around) batch_.drawText(font, line, at + offset, pixelHeight, outline);
        }
        // Queued after the outline copies so that the letters cover their inner part.
        batch_.drawText(font, line, at, pixelHeight, color);
        top += lineHeight;
        start = end + 1;
    }
}

void UiPass::draw(Scene& scene, ivec2 windowSize, ivec2 targetSize, const Font* font) {
    layout_.layout(scene, windowSize);
    // A 800x600 window on a 1600x1200 target gives (2, 2). The lower bound of 1 avoids dividing by
    // zero for an empty window.
    const vec2 toTarget = vec2(targetSize) / glm::max(vec2(windowSize), vec2(1.0f));
    const float windowHeight = static_cast<float>(windowSize.y);
    // Window pixels (origin bottom-left) to the target's GUI pixels (origin top-left).
    auto gui = [&](vec2 p) { return vec2(p.x, windowHeight - p.y) * toTarget; };
    quads_ = 0;
    for (const UiSystem::Element& e : layout_.elements()) {
        if (!e.visible) continue;
        const SceneObject& object = *e.object;
        // With y pointing up, the top edge is max.y: 500 in a 600 high window becomes (600 - 500)
        // * 2 = 200 at twice the density.
        const vec2 topLeft = gui(vec2(e.rect.min.x, e.rect.max.y));
        const vec2 size = e.rect.size() * toTarget;
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        const Rect rect{topLeft.x, topLeft.y, size.x, size.y};
        if (const Image* image = object.findComponent<Image>(); image && image->enabled) {
            const Texture* texture = image->sprite ? static_cast<const Texture*>(image->sprite->gpuTexture) : nullptr;
            const vec4 colour = imageColour(object, *image);
            const float turn = turnOf(object);
            if (std::fabs(turn) > 1e-3f) {
                const UiRect* r = object.findComponent<UiRect>();
                // The pivot is a fraction counted from the bottom-left corner, so the point is
                // found in window pixels first and flipped afterwards. Without a UiRect the image
                // turns about its middle.
                const vec2 pivot = gui(e.rect.min + e.rect.size() * (r ? r->pivot : vec2(0.5f)));
                batch_.drawRotated(rect, turn, pivot, texture, vec2(0.0f), vec2(1.0f), colour);
            } else if (texture) {
                batch_.drawTexture(rect, *texture, vec2(0.0f), vec2(1.0f), colour);
            } else {
                batch_.drawRect(rect, colour);
            }
        }
        if (const Text* t = object.findComponent<Text>(); t && t->enabled && font && !t->text.empty() && e.panel) {
            // The font size is in panel units: the panel's scale makes it window pixels, and
            // toTarget.y makes those target pixels.
            const float pixelHeight = t->fontSize * UiSystem::panelScale(*e.panel, windowSize) * toTarget.y;
            text(*font, t->text, vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f), pixelHeight, t->color,
                 t->outline);
        }
    }
    quads_ = batch_.quadCount();
    batch_.flush();
}
void UiPass::note(const Font& font, std::string_view line, ivec2 targetSize) {
    // Small and low in the corner, under the steering wheel and clear of the menu's buttons: 1/40
    // of the screen's height, still readable on a phone.
    const float pixelHeight = std::max(14.0f, static_cast<float>(targetSize.y) / 40.0f);
    const float width = font.measure(line, pixelHeight).x;
    const float margin = pixelHeight * 0.25f;
    const float height = pixelHeight * 1.5f;
    // The extra pixelHeight of width leaves half a letter height at each end. On a 1080 high
    // target the letters are 27, the margin 6.75 and the band 40.5, so its top is at 1032.75.
    const Rect band{margin, static_cast<float>(targetSize.y) - margin - height, width + pixelHeight, height};
    batch_.drawRect(band, vec4(0.0f, 0.0f, 0.0f, 0.6f));
    text(font, line, vec2(band.x + band.width * 0.5f, band.y + band.height * 0.5f), pixelHeight, vec4(1.0f), vec4(0.0f));
    batch_.flush();
}
}  // namespace tarla::gles
