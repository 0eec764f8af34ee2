#pragma once
#include "shared/Component.h"

namespace tarla {
// The back key (Escape on a keyboard) returns to the menu, whatever is on screen.
class escape : public Component {
public:
    void update();
};
}  // namespace tarla
