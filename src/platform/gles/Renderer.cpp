/*
 * Holds the device and the asset cache over one GL context and puts their work in order. Creation
 * makes the device first because the cache is built on it. A frame begins by setting the time and
 * the target, and the device finishes it before it is shown. After a context loss the same device
 * is restarted on the new context.
 */
#include "platform/gles/Renderer.h"
#include <cstdlib>
#include "platform/gles/Gl.h"
#include "platform/gles/Screenshot.h"
#include "shared/render/Lighting.h"

namespace tarla::gles {
std::unique_ptr<Renderer> Renderer::create(window::GlContext& context, const Options& options, std::string& error) {
    std::string limitsName = options.deviceLimits;
    if (limitsName.empty()) {
        const char* fromEnvironment = std::getenv("TARLA_DEVICE_LIMITS");
        limitsName = fromEnvironment && *fromEnvironment ? fromEnvironment : "full";
    }
    DataResult<DeviceLimits> limits = DeviceLimits::named(limitsName);
    if (!limits) {
        error = limits.error().text();
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(context));
    r->device_ = std::make_unique<GlesDevice>(context, options.headlessScreenSize, std::move(limits).value());
    if (!r->device_->initialize(error)) return nullptr;
    if (options.keepWindowFrame && !r->device_->keepWindowFrame(error)) return nullptr;
    r->assets_ = std::make_unique<AssetCache>(options.assetsRoot, *r->device_);
    Lighting{}.apply();
    return r;
}

// The cache refers to the device, so it goes first. Both are reset by hand because members are
// otherwise destroyed after this body, when the context would already be marked as gone.
Renderer::~Renderer() {
    assets_.reset();
    device_.reset();
    setGlContextAlive(false);
}

void Renderer::beginFrame(float time) {
    // At 20 seconds this is (1, 20, 40, 60).
    device_->globals().setVector(propertyId("_Time"), vec4(time / 20.0f, time, time * 2.0f, time * 3.0f));
    device_->resizeWindowFrame();
    device_->setRenderTarget(nullptr);
}

void Renderer::endFrame() {
    device_->endFrame();
    if (!context_->hasDefaultFramebuffer()) {
        // Nothing shows an offscreen frame, so nothing would make the rasterizer finish it
        // before the next one starts: wait here, so that the frame's timings (and a headless
        // run's pace) include the GPU's part as a window's swap does.
        glFinish();
        return;
    }
    device_->presentWindowFrame();
    context_->swapBuffers();
}

Checked Renderer::screenshot(const std::string& file, const RenderTexture* texture) {
    return writeScreenshot(*device_, texture, file);
}

void Renderer::contextLost() {
    loseGlContext();
    device_->debug().forget();
}

bool Renderer::contextRestarted(window::GlContext& context, std::string& error) {
    // The new context is kept even when the restart fails.
    context_ = &context;
    return device_->restart(context, error);
}

int Renderer::liveGlObjects() const { return tarla::gles::liveGlObjects(); }

const std::vector<std::string>& Renderer::glErrors() {
    device_->debug().check();
    return device_->debug().errors();
}
}  // namespace tarla::gles
