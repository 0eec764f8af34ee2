#pragma once
#include <string>
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A line or block of UI text, centred in its element's rectangle. A visible outline colour
// rings every letter with it, so that the text reads over any scene behind it.
class Text : public Component {
public:
    std::string text;
    float fontSize = 32.0f;  // reference pixels
    Color color{1.0f};
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: none

    static void describe(Describe<Text>& d) {
        d.field("text", &Text::text);
        d.field("fontSize", &Text::fontSize);
        d.field("color", &Text::color);
        d.field("outline", &Text::outline);
    }
};
}  // namespace tarla
