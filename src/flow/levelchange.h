#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// Lets one scene carry the content of levels 1 to 10: on its first frame it activates the group
// of the level the player selected last. It never deactivates anything.
class levelchange : public Component {
public:
    SceneObject* level1objects = nullptr;
    SceneObject* level2objects = nullptr;
    SceneObject* level3objects = nullptr;
    SceneObject* level4objects = nullptr;
    SceneObject* level5objects = nullptr;
    SceneObject* level6objects = nullptr;
    SceneObject* level7objects = nullptr;
    SceneObject* level8objects = nullptr;
    SceneObject* level9objects = nullptr;
    SceneObject* level10objects = nullptr;

    void firstFrame();

    static void describe(Describe<levelchange>& d);

private:
    SceneObject* group(int level) const;
};
}  // namespace tarla
