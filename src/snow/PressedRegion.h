#pragma once
#include <string_view>
#include <vector>
#include "shared/Math.h"
#include "shared/render/PixelRect.h"

namespace tarla {
class Camera;
struct Bounds;

// The part of the snow height camera's target that changes in a frame. What presses into the
// snow covers a small part of the floor, and flakes land only under their sky, so the camera and
// the combine pass work only there and the rest of the state is carried over. The whole target is
// worked in the first `settleFrames` frames, while the initial fill settles; after that a texel
// stays in the region for `rutSettleFrames` frames after something last pressed it or a flake
// could land on it, so ruts and fresh bumps slump as they would under a whole-surface pass.
class PressedRegion {
public:
    static constexpr int settleFrames = 32;
    // Long enough for a tyre's rut and the body's (3 and 16 texels wide, 8 cm deep at 10 cm
    // texels) to slump to within 0.1 mm of where whole-surface smoothing takes them in a minute;
    // 120 frames leave them a centimetre off.
    static constexpr int rutSettleFrames = 600;
    // Texels around what presses: the smoothing reads its four neighbours and the impact's edges
    // are sampled.
    static constexpr int margin = 3;
    // Side, in texels, of the squares whose last worked frame is kept.
    static constexpr int tile = 8;

    // Adds the texels that the renderers carrying the shader tag `tag` cover in `camera`'s view of
    // its target this frame and those the command lists attached to the camera can reach (the
    // whole target for a list that does not say), and returns the region for this frame.
    PixelRect next(const Camera& camera, std::string_view tag);
    // The target's texels covered by the tagged renderers: the bounds of what the camera draws
    // through its replacement shader, projected.
    static PixelRect pressedBy(const Camera& camera, std::string_view tag);
    // The target's texels the camera's command lists can draw into this frame.
    static PixelRect reachedByLists(const Camera& camera);
    // A world box as `camera` sees it on its target (not clipped to it).
    static PixelRect onTarget(const Camera& camera, const Bounds& box);

    // Of the last frame: what pressed (grown by the margin) and what the lists could reach.
    const PixelRect& lastPressed() const { return pressed_; }
    const PixelRect& lastReached() const { return reached_; }
    // The snow window moved by `texels` over a target of `size`: what was pressed now lies that
    // much nearer the target's origin.
    void moveBy(ivec2 texels, ivec2 size);

private:
    void mark(const PixelRect& texels);
    PixelRect unsettled() const;

    std::vector<int> lastWorked_;  // per tile: the frame it was last pressed or reached
    int tilesX_ = 0, tilesY_ = 0;
    int frames_ = 0;
    PixelRect pressed_, reached_;
};
}  // namespace tarla
