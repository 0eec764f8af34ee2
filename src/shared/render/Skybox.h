#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Lighting.h"
#include "shared/render/Material.h"

namespace tarla {
// The scene's sky, drawn behind everything by cameras that clear to the sky: a gradient from
// the ground colour below the horizon to the top colour overhead, with the sun's disk where the
// Light points from. `material` replaces the built-in sky shader (it draws a quad over the whole
// target and rebuilds the view ray from _MatrixInvVP). The first enabled one is used.
class Skybox : public Component {
public:
    Material* material = nullptr;
    Color topColor{0.32f, 0.52f, 0.85f, 1.0f};
    Color horizonColor{0.78f, 0.85f, 0.93f, 1.0f};
    Color groundColor{0.45f, 0.45f, 0.47f, 1.0f};

    static void describe(Describe<Skybox>& d) {
        d.field("material", &Skybox::material);
        d.field("topColor", &Skybox::topColor);
        d.field("horizonColor", &Skybox::horizonColor);
        d.field("groundColor", &Skybox::groundColor);
    }

    void created();
    void destroyed();

    // The sky colours written into `lighting`.
    void applyTo(Lighting& lighting) const;

    // The first enabled sky of the running scene, or null.
    static Skybox* current();

private:
    static const std::vector<Skybox*>& skies();
};
}  // namespace tarla
