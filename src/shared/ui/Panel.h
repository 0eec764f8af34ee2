#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A UI canvas, shown or hidden as a whole by enabling or disabling it. Its elements are laid
// out in reference pixels (referenceWidth x referenceHeight) and scaled to the window by the
// smaller of the two ratios, so the whole reference area always fits.
class Panel : public Component {
public:
    int sortOrder = 0;  // higher draws on top and takes the pointer first
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;

    static void describe(Describe<Panel>& d) {
        d.field("sortOrder", &Panel::sortOrder);
        d.field("referenceWidth", &Panel::referenceWidth);
        d.field("referenceHeight", &Panel::referenceHeight);
    }
};
}  // namespace tarla
