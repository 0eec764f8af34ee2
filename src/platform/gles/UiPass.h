#pragma once
#include "platform/ui/UiSystem.h"
#include "shared/render/UiBatch.h"

namespace tarla {
class Font;
class Scene;
}  // namespace tarla

namespace tarla::gles {
// The scene's UI over everything on the current target: every visible panel in sortOrder,
// its elements in file order; an Image as its sprite (or a plain rectangle of its colour)
// tinted by its colour and turned by its object's local z angle about its pivot, darker while
// its Button is held and greyed when the button is not pressable; a Text centred in its
// rectangle, line by line (text is not turned).
class UiPass {
public:
    // `windowSize` is what the UI is laid out in (as the pointer sees it); `targetSize` the
    // pixels drawn into, which may be more (a high-density display). No font: no text.
    void draw(Scene& scene, ivec2 windowSize, ivec2 targetSize, const Font* font);
    // One small line over everything in the bottom-left corner of a `targetSize` target, on a dark
    // band so it reads over snow as over the night sky (the note that saving goes on).
    void note(const Font& font, std::string_view line, ivec2 targetSize);
    int quads() const { return quads_; }

private:
    void text(const Font& font, std::string_view text, vec2 centre, float pixelHeight, vec4 color, vec4 outline);
    UiSystem layout_;
    UiBatch batch_;
    int quads_ = 0;
};
}  // namespace tarla::gles
