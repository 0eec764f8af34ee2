#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/gles/AssetCache.h"
#include "platform/gles/GlesDevice.h"
#include "platform/window/GlContext.h"

namespace tarla::gles {
// The renderer the runtime makes once, after the GL context: the device (made current, so the
// shared render objects work), the asset cache and the pool of temporaries. Frames are
// bracketed by beginFrame / endFrame. Destroy it before the context, and after everything
// that holds GPU objects.
class Renderer {
public:
    struct Options {
        std::string assetsRoot;
        // The frame standing in for the screen when the context has no window.
        ivec2 headlessScreenSize{1280, 720};
        // With a window: draw the screen into a frame of the window's size and copy it to the
        // window when the frame is shown, so that the last frame can be read back (screenshots).
        bool keepWindowFrame = false;
        // The device limits to play under ("full", "phone", "phone-strict"); empty: the
        // TARLA_DEVICE_LIMITS environment variable's, else "full".
        std::string deviceLimits;
    };
    static std::unique_ptr<Renderer> create(window::GlContext& context, const Options& options, std::string& error);
    ~Renderer();

    GlesDevice& device() { return *device_; }
    AssetCache& assets() { return *assets_; }
    window::GlContext& context() { return *context_; }

    // A phone took the GL context away: every GL object is gone with it. Nothing is deleted (there
    // is nothing to delete with); the owners of GPU objects see theirs as never made.
    void contextLost();
    // `context` replaces the lost one and is current: the device makes its own objects again and
    // everything else is made again at its next use, from what its owner keeps. False (with the
    // reason) when the new context cannot be used.
    bool contextRestarted(window::GlContext& context, std::string& error);

    // Game time in seconds for the _Time global (t / 20, t, 2t, 3t); draws go to the screen.
    // A kept window frame follows the window's size here.
    void beginFrame(float time);
    // Ages the pool of temporaries, collects GL errors and shows the frame in a window (copying
    // the kept frame there first).
    void endFrame();
    ivec2 screenSize() const { return device_->screenSize(); }

    // A PNG of a render texture, or of the screen when `texture` is null.
    Checked screenshot(const std::string& file, const RenderTexture* texture);

    int liveGlObjects() const;
    // GL errors and debug-output errors since the last clear (checked now).
    const std::vector<std::string>& glErrors();
    void clearGlErrors() { device_->debug().clearErrors(); }

private:
    explicit Renderer(window::GlContext& context) : context_(&context) {}
    window::GlContext* context_;
    std::unique_ptr<GlesDevice> device_;
    std::unique_ptr<AssetCache> assets_;
};
}  // namespace tarla::gles
