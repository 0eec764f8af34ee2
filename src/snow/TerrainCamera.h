#pragma once
#include <array>
#include <memory>
#include <string>
#include "shared/Camera.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/SceneObject.h"
#include "shared/render/Material.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"
#include "shared/render/Texture.h"
#include "snow/PressedRegion.h"
#include "snow/SnowWindow.h"

namespace tarla {
class TerrainDeformCollider;

// Keeps the state of a level's deformable snow in float render textures. It sits under the snow
// floor looking up through it: on its first frame it draws the floor's depth into the floor
// height texture; every later frame its camera draws what presses into the snow (the impact
// image) and the combine pass merges the impact image into the snow state. Two state textures
// take turns, so the previous state is there while the new one is written.
//
// Channels, shared by the snow shaders, the collider's kernel and whatever draws into the
// impact image:
//   impact image  r: depth of pressing objects (1 at the camera, 0 at snowFarPlane, 0 where
//                    nothing is), g: snow height to add in world units (flakes), b: colour
//                    hits (flakes), a: 1, or -8 under a tyre (shader tag value "Tyre")
//   snow state    r: height over the floor as a share of snowThickness (0..1),
//                 g: top/bottom colour mix (1: fresh; the initial fill gives initColour),
//                 b: where a tyre covers the texel, the height its pass takes the snow to plus 1
//                 (0 elsewhere), a: 1
//   floor height  r: depth of the floor, as the impact image
// Seen from below, the camera's image is the floor's uv turned by half a turn: state texel
// (1 - u, 1 - v) lies under the floor's uv (u, v).
class TerrainCamera : public Component {
public:
    TerrainCamera();
    ~TerrainCamera() override;

    Material* snowReceiveMat = nullptr;
    Shader* showDepthShader = nullptr;
    std::string replacementShaderTag = "TerrainEffect";
    SceneObject* floorObj = nullptr;
    TerrainDeformCollider* snowCollider = nullptr;
    Texture* initHeight = nullptr;
    float tillingInit = 0.0f;
    float initMin = 0.0f;
    float initMax = 1.0f;
    Material* tillingInitMat = nullptr;
    float snowThickness = 1.0f;
    float snowFarPlane = 10.0f;
    vec2 planeSize{10.0f, 10.0f};
    int renderTextureSize = 512;
    float snowSmoothMultiplier = 1.5f;
    bool useParticle = false;
    float heightImpactStrength = 1.0f;
    float colorImpactStrength = 1.0f;
    // What the snow follows (the vehicle): the window stays centred on it, moving in whole
    // texels once it is `followStep` texels or more from the centre along either axis; the
    // floor, the camera and the collider move with it. Unset, the snow stays where it started.
    // A following floor must be a level plane: it is moved, not redrawn.
    Transform* followTarget = nullptr;
    int followStep = 1;
    // Where the initial fill lies thinner (the road under the snow): a 0..1 mask over the ground
    // rectangle groundMaskRect (min x, min z, max x, max z); where it is 1 the fill is
    // maskedHeight. Unset, the drifts lie everywhere.
    Texture* groundMask = nullptr;
    vec4 groundMaskRect{0.0f};
    float maskedHeight = 0.0f;
    // The initial fill's top/bottom colour mix: 1 makes the drifts as fresh as flakes leave them
    // (so the snow the flakes fall on inside a following window looks like the far snow outside).
    float initColour = 0.0f;

    static void describe(Describe<TerrainCamera>& d);
    // The sides renderTextureSize may take: three float textures of 1024² with two samples are
    // about 100 MiB of a phone's memory already.
    static constexpr int minTextureSize = 16;
    static constexpr int maxTextureSize = 1024;
    static bool textureSizeFits(int size);

    void firstFrame();
    void update() { UpdateCamera(); }
    void physicsStep() { followTheTarget(); }
    void afterRender();
    void destroyed();
    // The snow state starts again from its initial fill, and the floor height is drawn again.
    void gpuRestarted();

    // The floor height texture; the same object for the component's whole life.
    RenderTexture* GetFloorHeight() const { return _rTFloor.get(); }
    void UpdateCamera();

    // For tests, the bench and the dump.
    RenderTexture* stateTexture1() const { return _rT1.get(); }
    RenderTexture* stateTexture2() const { return _rT2.get(); }
    // The texture holding the current snow state: the one the last combine pass wrote (the
    // initial fill before the first).
    RenderTexture* currentState() const { return rtFlag ? _rT1.get() : _rT2.get(); }
    // rtFlag: the next impact image goes into _rT2.
    bool drawsIntoSecond() const { return rtFlag; }
    bool floorPassDue() const { return firstFrame_; }
    Camera* camera() const { return cam; }
    Material* surfaceMaterial() const { return snowRenderMat; }
    int combinePasses() const { return combines_; }
    // Where the state's texels lie on the ground now, and how often the window has moved.
    const SnowWindow& window() const { return window_; }
    int windowMoves() const { return windowMoves_; }
    // Moves the window by `texels` (state texel axes) now: the state, the splat map the snow
    // surface shows and what was pressed keep their ground places, the band that comes into view
    // gets the initial fill. Only once the floor has been drawn.
    void moveWindow(ivec2 texels);
    // Sets what the initial fill's shaders read (shaders/include/snow_fill.glsl) on `m`.
    void bindFill(Material& m) const;

    // The texels the last frame worked on (the camera's clear and draws and the combine pass)
    // and those it carried over from the previous state (what the frame before worked on).
    const PixelRect& lastRegion() const { return region_; }
    const PixelRect& lastCarried() const { return carried_; }
    // What pressed and what the attached command lists (the flakes' landing) could reach.
    const PressedRegion& pressedRegion() const { return pressed_; }
    // Bytes the GPU moves for one snow frame with textures of `bytesPerTexel`, `samples` samples
    // and a depth buffer of `depthBits`: the carried texels copied over, then in the region the
    // impact render's clear, the impact image resolved (or copied aside), the combine's reads of
    // the previous state, the floor and the impact and its write, and the new state resolved.
    static double snowFrameBytes(int bytesPerTexel, int samples, int depthBits, const PixelRect& carried,
                                 const PixelRect& region);

private:
    void SetupRenderToTexture(RenderTexture& texture);
    void placeCamera();
    void combine();
    void limitToPressedRegion(RenderTexture& target, const RenderTexture& previous);
    void followTheTarget();
    void shiftSplat(ivec2 texels);
    // The texels of a target of `size` that a shift by `shift` (each takes the texel `shift`
    // from it) fills from outside: a strip of columns and one of rows, either may be empty.
    static std::array<PixelRect, 2> comingIntoView(ivec2 shift, ivec2 size);

    std::unique_ptr<RenderTexture> _rT1;
    std::unique_ptr<RenderTexture> _rT2;
    std::unique_ptr<RenderTexture> _rTFloor;
    bool rtFlag = true;
    bool firstFrame_ = true;  // the floor pass is still due
    Camera* cam = nullptr;
    Material* snowRenderMat = nullptr;
    int combines_ = 0;
    PressedRegion pressed_;
    PixelRect region_;   // where this frame's camera and combine pass work
    PixelRect carried_;  // copied from the previous state before the camera renders
    SnowWindow window_;
    int windowMoves_ = 0;
    long long movedInFrame_ = -1;  // the frame of the last move: at most one a frame
};
}  // namespace tarla
