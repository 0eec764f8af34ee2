#pragma once
#include <string>
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A line or block of UI text, centred in its element's rectangle.
class Text : public Component {
public:
    std::string text;
    float fontSize = 32.0f;  // reference pixels
    Color color{1.0f};

    static void describe(Describe<Text>& d) {
        d.field("text", &Text::text);
        d.field("fontSize", &Text::fontSize);
        d.field("color", &Text::color);
    }
};
}  // namespace tarla
