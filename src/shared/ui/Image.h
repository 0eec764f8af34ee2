#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Sprite.h"

namespace tarla {
// A UI image with a replaceable sprite (none: a plain rectangle of its colour).
class Image : public Component {
public:
    Sprite* sprite = nullptr;
    Color color{1.0f};
    bool blocksPointer = true;  // takes the pointer (and covers what is below it)

    static void describe(Describe<Image>& d) {
        d.field("sprite", &Image::sprite).dumped();
        d.field("color", &Image::color);
        d.field("blocksPointer", &Image::blocksPointer);
    }
};
}  // namespace tarla
