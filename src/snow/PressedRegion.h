#pragma once
#include <array>
#include <string_view>
#include "shared/Math.h"
#include "shared/render/PixelRect.h"

namespace tarla {
class Camera;

// The part of the snow height camera's target that changes in a frame. What presses into the
// snow covers a small part of the floor, so the camera and the combine pass work only there and
// the rest of the state is carried over. Smoothing goes on where something pressed in the last
// `settleFrames` frames, so ruts left behind round off as they would under the whole-surface pass,
// and over the whole target in the first `settleFrames` frames, while the initial fill settles.
class PressedRegion {
public:
    static constexpr int settleFrames = 32;
    // Texels around what presses: the smoothing reads its four neighbours and the impact's edges
    // are sampled.
    static constexpr int margin = 3;

    // Adds the texels that the renderers carrying the shader tag `tag` cover in `camera`'s view of
    // its target this frame (or the whole target, when `everything`: something else draws into
    // it), and returns the region for this frame.
    PixelRect next(const Camera& camera, std::string_view tag, bool everything);
    // The target's texels covered by the tagged renderers: the bounds of what the camera draws
    // through its replacement shader, projected.
    static PixelRect pressedBy(const Camera& camera, std::string_view tag);
    // The snow window moved by `texels` over a target of `size`: what was pressed now lies that
    // much nearer the target's origin.
    void moveBy(ivec2 texels, ivec2 size);

private:
    std::array<PixelRect, settleFrames> recent_{};
    int at_ = 0;
    int frames_ = 0;
};
}  // namespace tarla
