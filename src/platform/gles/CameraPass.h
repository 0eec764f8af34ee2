#pragma once
#include "shared/render/DrawList.h"
#include "shared/render/View.h"

namespace tarla {
class Camera;
class Material;
}  // namespace tarla

namespace tarla::gles {
// One camera's render into its target (or the screen): clear as the camera says, then every
// enabled mesh renderer inside its view, opaque ones front to back, the sky where none of them
// is (when the camera clears to the sky; before them on a target without depth), then the
// transparent ones back to front, through the camera's
// replacement shader when it has one. Objects that would cover less than a pixel of the target
// are left out. Its command lists run at their events. The target and the view are left as they
// were before.
class CameraPass {
public:
    // `fallback` draws mesh renderers without a material and `sky` is the sky when the scene's
    // Skybox has no material (either may be null: such objects are not drawn, the sky is the
    // background colour).
    CameraPass(const Material* fallback, const Material* sky) : fallback_(fallback), sky_(sky) {}

    void render(Camera& camera);
    static View viewOf(const Camera& camera);

    // An object whose bounding sphere would show this many pixels across, or fewer, is not drawn.
    static constexpr float smallestPixels = 1.0f;

    // What the last render drew, and left out as outside the view or too small to see.
    int drawn() const { return drawn_; }
    int culled() const { return culled_; }

private:
    void clear(const Camera& camera);
    // The sky material a camera draws, or null.
    const Material* skyOf(const Camera& camera) const;
    void collect(const View& view, float targetHeight);
    const Material* fallback_;
    const Material* sky_;
    DrawList list_;
    Replacement replacement_;
    int drawn_ = 0;
    int culled_ = 0;
};
}  // namespace tarla::gles
