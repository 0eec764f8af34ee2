// Textures, render targets, copies and read-back of the OpenGL ES device.
#include <algorithm>
#include <cstring>
#include "platform/gles/Gl.h"
#include "platform/gles/GlFormats.h"
#include "platform/gles/GlesDevice.h"

namespace tarla::gles {
namespace {
// Makes the GL objects of textures and render targets at their first use, and does the copies and
// read-backs between them. Drawing only marks a target as needing a resolve or new mipmaps;
// sampling it, copying from it or reading it goes through resolve(), which does the pending work
// first. boundFramebuffer_ remembers which framebuffer was last bound for drawing, so code that
// binds another sets it to -1 and the next bindCurrentTarget() binds again. The scissor is tracked
// in the same way through applyScissor().
GLint glFilter(Filtering f, bool mips, bool minify) {
    if (f == Filtering::Nearest) return minify && mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!minify || !mips) return GL_LINEAR;
    return f == Filtering::LinearMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}
GLint glWrap(Wrapping w) {
    switch (w) {
        case Wrapping::Repeat: return GL_REPEAT;
        case Wrapping::Clamp: return GL_CLAMP_TO_EDGE;
        case Wrapping::Mirror: return GL_MIRRORED_REPEAT;
    }
    // Reached only for a value outside the enum's cases.
    return GL_REPEAT;
}

// The sample count the GPU supports for a format closest above `wanted` (or its largest).
int supportedSamples(GLenum internalFormat, int wanted) {
    if (wanted <= 1) return 1;
    GLint n = 0;
    glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &n);
    if (n <= 0) return 1;
    std::vector<GLint> counts(static_cast<size_t>(n));
    glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_SAMPLES, n, counts.data());
    int best = 0;
    // With counts 8, 4, 2 and 3 wanted, best becomes 8, then 4, and 2 is too few, so 4 is
    // returned. With 16 wanted nothing fits and the first count, 8, is returned.
    for (GLint c : counts)  // listed in descending order
        if (c >= wanted && (best == 0 || c < best)) best = c;
    return best ? best : counts.front();
}

// Anything above 16 bits gets 24, a request for 32 included.
GLenum depthFormat(int bits) { return bits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16; }

bool framebufferComplete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

// Adding 0.5 rounds to the nearest byte where the cast alone would cut off: 0.5 gives 128 and not
// 127. Values outside 0 to 1 end at 0 or 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Textures are made and set up on a unit of their own, so that doing it in the middle of
// binding a draw's textures does not replace one already bound.
constexpr GLenum kScratchUnit = GL_TEXTURE0 + 15;
// Leaves the scratch unit active, so code that binds a texture for a draw afterwards has to select
// its own unit first.
void bindScratch(GLuint texture) {
    glActiveTexture(kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
}
}  // namespace

// Succeeds at once when the GL objects exist. On failure the texture is left without a GPU
// resource, so the next target() call tries again. Any creation that gets past the limits ends
// with framebuffer 0 bound.
bool GlesDevice::createRenderTexture(const RenderTexture& rt) {
    if (rt.gpuResource()) return true;
    const RenderTextureDesc& d = rt.desc();
    // What a phone would refuse, refused here as well, with what asked for it.
    if (!limits_.isFull()) {
        const std::string what = "render texture \"" + rt.path + "\" ";
        const FormatSupport support = queryFormatSupport(d.format);
        if (limits_.maxTextureSize > 0 && (d.width > limits_.maxTextureSize || d.height > limits_.maxTextureSize)) {
            refuse(what + std::to_string(d.width) + "x" + std::to_string(d.height) + " is larger than " +
                   std::to_string(limits_.maxTextureSize) + " texels");
            return false;
        }
        if (!support.renderable) {
            refuse(what + "cannot be rendered into as " + textureFormatName(d.format));
            return false;
        }
        if (d.samples > support.maxSamples) {
            refuse(what + "asks for " + std::to_string(d.samples) + " samples of " + textureFormatName(d.format) +
                   ", at most " + std::to_string(support.maxSamples));
            return false;
        }
    }
    GlFormat f = glFormat(d.format);
    auto r = std::make_unique<GlRenderTarget>();
    r->levels = d.mipmaps ? mipLevels(d.width, d.height) : 1;
    r->texture = GlName::create(GlKind::Texture);
    bindScratch(r->texture.id());
    // This storage is immutable: size, format and level count are fixed from here on, which is why
    // the level count is worked out first.
    glTexStorage2D(GL_TEXTURE_2D, r->levels, f.internalFormat, d.width, d.height);
    r->samples = supportedSamples(f.internalFormat, d.samples);
    // The binds below replace the current draw target's framebuffer, so the remembered one must
    // not match at the next bindCurrentTarget().
    boundFramebuffer_ = -1;
    r->drawFramebuffer = GlName::create(GlKind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, r->drawFramebuffer.id());
    // With several samples the draws go to a renderbuffer, and the texture receives its pixels
    // only when resolve() copies them over. With one sample the texture itself is attached and
    // drawn into.
    if (r->samples > 1) {
        r->colorRenderbuffer = GlName::create(GlKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, r->colorRenderbuffer.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, r->samples, f.internalFormat, d.width, d.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r->colorRenderbuffer.id());
        // The driver may allocate more samples than were asked for. The real count is read back
        // before the depth buffer is made, because a framebuffer is complete only when its
        // renderbuffers agree on their sample count.
        GLint actual = r->samples;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &actual);
        r->samples = actual;
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r->texture.id(), 0);
    }
    if (d.depthBits > 0) {
        r->depthRenderbuffer = GlName::create(GlKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, r->depthRenderbuffer.id());
        if (r->samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, r->samples, depthFormat(d.depthBits), d.width, d.height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat(d.depthBits), d.width, d.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r->depthRenderbuffer.id());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    bool ok = framebufferComplete();
    // The second framebuffer holds the sampled texture and is what resolve() blits into, so it has
    // to be complete as well.
    if (ok && r->samples > 1) {
        r->resolveFramebuffer = GlName::create(GlKind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, r->resolveFramebuffer.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r->texture.id(), 0);
        ok = framebufferComplete();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        warnOnce("render texture " + std::to_string(d.width) + "x" + std::to_string(d.height) + " " +
                 textureFormatName(d.format) + " is not renderable here");
        return false;
    }
    // The resource is handed over only after the framebuffers proved complete, and the sample
    // count is read before the move empties r.
    rt.setActualSamples(r->samples);
    rt.setGpuResource(std::move(r));
    return true;
}

bool GlesDevice::createDepthTexture(const DepthTexture& texture) {
    if (texture.gpuResource()) return true;
    auto d = std::make_unique<GlDepthTarget>();
    // prepareTexture() recognises a depth texture by this flag.
    d->depth = true;
    d->texture = GlName::create(GlKind::Texture);
    bindScratch(d->texture.id());
    glTexStorage2D(GL_TEXTURE_2D, 1, depthFormat(texture.bits()), texture.width(), texture.height());
    // A lookup compares: 1 where the depth looked up is at or in front of the texel's.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    boundFramebuffer_ = -1;
    d->framebuffer = GlName::create(GlKind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, d->framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d->texture.id(), 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and colour reads are turned off. These
    // settings belong to this framebuffer object and do not touch the others.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = framebufferComplete();
    if (ok) {
        // glClear writes depth only while the depth mask is on, and the last draw may have turned
        // it off. This changes GL state behind the remembered render state, hence stateValid_ =
        // false below.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        stateValid_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        warnOnce("depth texture " + std::to_string(texture.width()) + "x" + std::to_string(texture.height()) +
                 " is not renderable here");
        return false;
    }
    texture.setGpuResource(std::move(d));
    return true;
}

// target_ is left as it is, so passing null goes back to the render target that was set before.
void GlesDevice::setDepthTarget(const DepthTexture* depth) {
    depthTarget_ = depth && depth->gpuResource() ? depth : nullptr;
    boundFramebuffer_ = -1;
}

void GlesDevice::forgetRenderTexture(const RenderTexture& rt) {
    if (target_ == &rt) target_ = nullptr;
    // GL can give a freed framebuffer's name to a new one; a remembered name that happened to
    // match would make bindCurrentTarget() skip a bind it needs.
    boundFramebuffer_ = -1;
}

// Null when the objects cannot be made. Making them changes the framebuffer binding, so callers
// fetch all their targets before they bind framebuffers of their own.
GlRenderTarget* GlesDevice::target(const RenderTexture& rt) {
    if (!rt.gpuResource() && !createRenderTexture(rt)) return nullptr;
    return static_cast<GlRenderTarget*>(rt.gpuResource());
}

void GlesDevice::setRenderTarget(RenderTexture* t) {
    // Setting the same target again still has to go through while a depth target is set, because
    // that is what ends the depth target.
    if (t == target_ && !depthTarget_) return;
    target_ = t;
    depthTarget_ = nullptr;
    boundFramebuffer_ = -1;
}

ivec2 GlesDevice::renderTargetSize() const {
    // The order is the one bindCurrentTarget() uses: depth target, render target, then the screen.
    if (depthTarget_) return {depthTarget_->width(), depthTarget_->height()};
    if (target_) return {target_->width(), target_->height()};
    return screenSize();
}

bool GlesDevice::bindCurrentTarget() {
    RenderTexture* t = target_ ? target_ : screenFrame_.get();
    // 0 is the window's framebuffer, used when neither a target nor a screen frame is there.
    GLint fbo = 0;
    if (depthTarget_) {
        fbo = static_cast<GLint>(static_cast<const GlDepthTarget*>(depthTarget_->gpuResource())->framebuffer.id());
    } else if (t) {
        GlRenderTarget* r = target(*t);
        if (!r) return false;  // it could not be made (the device has said why)
        fbo = static_cast<GLint>(r->drawFramebuffer.id());
    }
    // Viewport and framebuffer are set together, so a match skips both. The comparison comes after
    // target(), which may have made the objects and reset boundFramebuffer_.
    if (fbo == boundFramebuffer_) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
    ivec2 size = renderTargetSize();
    glViewport(0, 0, size.x, size.y);
    boundFramebuffer_ = fbo;
    return true;
}

void GlesDevice::markCurrentTargetDrawn() {
    // A depth texture has one sample and one level, so it has nothing to resolve or to mipmap.
    if (depthTarget_) return;
    RenderTexture* t = target_ ? target_ : screenFrame_.get();
    if (!t || !t->gpuResource()) return;
    auto* r = static_cast<GlRenderTarget*>(t->gpuResource());
    if (r->samples > 1) {
        const PixelRect whole = PixelRect::whole({t->width(), t->height()});
        // Under a scissor only the pixels inside it can have changed, so only they are added to
        // the area to resolve.
        const PixelRect drawn = scissor() ? scissor()->intersected(whole) : whole;
        // The old rectangle counts only while a resolve is pending; otherwise the area starts
        // afresh with this draw. A draw whose scissor lies wholly outside the target adds nothing.
        r->unresolved = r->needsResolve ? r->unresolved.united(drawn) : drawn;
        r->needsResolve = !r->unresolved.empty();
    }
    r->needsMips = r->levels > 1;
}

void GlesDevice::applyScissor(bool forDraw) {
    const bool on = forDraw && scissor().has_value();
    // The rectangle is sent when the test goes on or the rectangle changed. scissorOn_ and
    // appliedScissor_ mirror the GL state, so the scissor has to be changed through this method
    // alone.
    if (on && (!scissorOn_ || appliedScissor_ != *scissor())) {
        const PixelRect& s = *scissor();
        // GL rejects a negative width or height; clamped to 0, the scissor lets no pixel through.
        glScissor(s.x, s.y, std::max(s.width, 0), std::max(s.height, 0));
        appliedScissor_ = s;
    }
    if (on == scissorOn_) return;
    if (on) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    scissorOn_ = on;
}

// Brings the texture up to date with what was drawn: first the samples, then the mipmaps. A
// resolve leaves framebuffer 0 bound, so callers bind their own framebuffers after this call.
void GlesDevice::resolve(GlRenderTarget& r) {
    if (r.needsResolve) {
        // Only the part drawn since the last resolve.
        const PixelRect& u = r.unresolved;
        // The scissor test also cuts blits, and would leave part of the area unresolved although
        // it is marked done below.
        applyScissor(false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.drawFramebuffer.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.resolveFramebuffer.id());
        // GL ES requires the same rectangle on both sides when the source is multisampled.
        glBlitFramebuffer(u.x, u.y, u.xMax(), u.yMax(), u.x, u.y, u.xMax(), u.yMax(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        boundFramebuffer_ = -1;
        r.needsResolve = false;
        r.unresolved = {};
        // The blit wrote level 0 only, so the smaller levels are out of date.
        r.needsMips = r.levels > 1;
    }
    if (r.needsMips) {
        bindScratch(r.texture.id());
        glGenerateMipmap(GL_TEXTURE_2D);
        r.needsMips = false;
    }
}

// Returns null when the texture is refused or cannot be made. Making or resolving a render target
// here leaves framebuffer 0 bound and boundFramebuffer_ at -1, so the draw target has to be bound
// again before drawing into it.
GlTexture* GlesDevice::prepareTexture(const Texture& texture) {
    GlTexture* t = nullptr;
    bool mips = false;
    auto* made = static_cast<GlTexture*>(texture.gpuResource());
    if (made && made->depth) {
        t = made;
    } else if (texture.isRenderTexture()) {
        const auto& rt = static_cast<const RenderTexture&>(texture);
        GlRenderTarget* r = target(rt);
        if (!r) return nullptr;
        resolve(*r);
        t = r;
        mips = r->levels > 1;
    } else {
        const auto& t2 = static_cast<const Texture2D&>(texture);
        // The size is checked only before the GL texture is made; one that exists has passed
        // already.
        if (!t2.gpuResource() && limits_.maxTextureSize > 0 &&
            (t2.width() > limits_.maxTextureSize || t2.height() > limits_.maxTextureSize)) {
            refuse("texture \"" + t2.path + "\" " + std::to_string(t2.width()) + "x" + std::to_string(t2.height()) +
                   " is larger than " + std::to_string(limits_.maxTextureSize) + " texels");
            return nullptr;
        }
        if (!t2.gpuResource()) {
            auto g = std::make_unique<GlTexture>();
            g->texture = GlName::create(GlKind::Texture);
            g->levels = t2.mipmaps() ? mipLevels(t2.width(), t2.height()) : 1;
            bindScratch(g->texture.id());
            glTexStorage2D(GL_TEXTURE_2D, g->levels, glFormat(t2.format()).internalFormat, t2.width(), t2.height());
            t2.setGpuResource(std::move(g));
            // New storage has no contents, so the pixels have to be sent even if they were
            // uploaded to an earlier GL texture.
            t2.markUploadNeeded();
        }
        t = static_cast<GlTexture*>(t2.gpuResource());
        mips = t->levels > 1;
        if (t2.uploadPending()) {
            GlFormat f = glFormat(t2.format());
            bindScratch(t->texture.id());
            // Alignment 1 tells GL that the rows follow one another without padding bytes.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t2.width(), t2.height(), f.format, f.type,
                            t2.pendingPixels().data());
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            t2.markUploaded();
        }
    }
    // Filter and wrap are stored in the GL texture object, so they are sent only when they differ
    // from what was last applied. The level count needs no comparison because it is fixed when the
    // storage is made.
    if (!t->samplerApplied || t->appliedFilter != texture.filtering || t->appliedWrap != texture.wrapping) {
        bindScratch(t->texture.id());
        // 32-bit float textures filter linearly only with OES_texture_float_linear (present on
        // the targets we ship to); point filtering is asked for where exact texels matter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(texture.filtering, mips, true));
        // Magnification has no mipmap modes, so this is plain nearest or linear.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(texture.filtering, mips, false));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(texture.wrapping));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(texture.wrapping));
        t->appliedFilter = texture.filtering;
        t->appliedWrap = texture.wrapping;
        t->samplerApplied = true;
    }
    return t;
}

// False means that nothing was copied and the caller has to draw the copy; true means that the
// copy is complete, even if there was nothing to do.
bool GlesDevice::copyTexture(const Texture& source, RenderTexture* destination) {
    // A framebuffer blit when both sides are render textures of one format and size and the
    // destination is single-sampled; otherwise the copy shader draws it.
    if (!source.isRenderTexture()) return false;
    const auto& src = static_cast<const RenderTexture&>(source);
    if (destination == &src) return true;  // a copy onto itself changes nothing
    RenderTexture* dst = destination ? destination : screenFrame_.get();
    ivec2 dstSize = destination ? ivec2(destination->width(), destination->height()) : screenSize();
    if (dstSize != ivec2(src.width(), src.height())) return false;
    if (dst && (dst->format() != src.format() || dst->desc().samples > 1)) return false;
    // Without a destination or a screen frame the blit goes to the window, and only an RGBA8
    // source is taken for that.
    if (!dst && src.format() != TextureFormat::RGBA8) return false;
    GlRenderTarget* s = target(src);
    if (!s) return false;
    GLuint drawFbo = 0;
    if (dst) {
        GlRenderTarget* d = target(*dst);
        if (!d || d->samples > 1) return false;
        drawFbo = d->drawFramebuffer.id();
    }
    // This comes before the binds below because a resolve changes the framebuffer bindings.
    resolve(*s);
    // The scissor is applied through the rectangle c instead of the GL test.
    applyScissor(false);
    // Under a scissor only its pixels are copied (source and destination have one size).
    const PixelRect whole = PixelRect::whole(dstSize);
    const PixelRect c = scissor() ? scissor()->intersected(whole) : whole;
    if (c.empty()) return true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->readFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    glBlitFramebuffer(c.x, c.y, c.xMax(), c.yMax(), c.x, c.y, c.xMax(), c.yMax(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    boundFramebuffer_ = -1;
    if (dst) {
        auto* d = static_cast<GlRenderTarget*>(dst->gpuResource());
        d->needsMips = d->levels > 1;
    }
    return true;
}

// Destination texel p receives source texel p + shift. Destination texels whose source would lie
// outside keep what they had, and the current scissor is not applied. False means that nothing was
// copied.
bool GlesDevice::copyShifted(const RenderTexture& source, RenderTexture& destination, ivec2 shift) {
    const ivec2 size(source.width(), source.height());
    if (&source == &destination || size != ivec2(destination.width(), destination.height())) return false;
    if (destination.format() != source.format() || destination.desc().samples > 1) return false;
    GlRenderTarget* s = target(source);
    GlRenderTarget* d = target(destination);
    if (!s || !d || d->samples > 1) return false;
    resolve(*s);
    applyScissor(false);
    // The destination texels whose source lies in the source.
    const PixelRect to = PixelRect::whole(size).intersected(PixelRect{-shift.x, -shift.y, size.x, size.y});
    // With a size of 100x50 and a shift of (10, -5), the destination covers x 0 to 90 and y 5 to
    // 50, read from x 10 to 100 and y 0 to 45. A shift as large as the image leaves nothing to
    // copy and still counts as success.
    if (!to.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s->readFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d->drawFramebuffer.id());
        glBlitFramebuffer(to.x + shift.x, to.y + shift.y, to.xMax() + shift.x, to.yMax() + shift.y, to.x, to.y,
                          to.xMax(), to.yMax(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        boundFramebuffer_ = -1;
    }
    d->needsMips = d->levels > 1;
    return true;
}

namespace {
// Reads the bound read framebuffer's colour as floats or bytes.
void readFloats(int w, int h, std::vector<vec4>& out) {
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, out.data());
}
void readBytes(int w, int h, std::vector<uint8_t>& out) {
    // Each texel is 4 bytes, so a row is a multiple of 4 at any width (3 texels are 12 bytes) and
    // the pack alignment adds no padding.
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}
}  // namespace

bool GlesDevice::readPixels(const RenderTexture& texture, std::vector<vec4>& out) {
    GlRenderTarget* r = target(texture);
    if (!r) return false;
    // GL ES cannot read pixels from a multisampled framebuffer, so the samples are resolved into
    // the texture first.
    resolve(*r);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r->readFramebuffer());
    // GL ES reads a float framebuffer as floats and a normalized one as bytes, so the format picks
    // the call; bytes are then scaled so that 255 becomes 1.0.
    if (isFloatFormat(texture.format())) {
        readFloats(texture.width(), texture.height(), out);
    } else {
        std::vector<uint8_t> bytes;
        readBytes(texture.width(), texture.height(), bytes);
        out.resize(bytes.size() / 4);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = vec4(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]) / 255.0f;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    boundFramebuffer_ = -1;
    return true;
}

bool GlesDevice::readPixels(const RenderTexture& texture, std::vector<uint8_t>& rgba8) {
    // Float formats go through the vec4 overload and toByte(), so values above 1 are cut: 2.0 is
    // stored as 255.
    if (isFloatFormat(texture.format())) {
        std::vector<vec4> floats;
        if (!readPixels(texture, floats)) return false;
        rgba8.resize(floats.size() * 4);
        for (size_t i = 0; i < floats.size(); ++i)
            for (int c = 0; c < 4; ++c) rgba8[i * 4 + static_cast<size_t>(c)] = toByte(floats[i][c]);
        return true;
    }
    GlRenderTarget* r = target(texture);
    if (!r) return false;
    resolve(*r);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r->readFramebuffer());
    readBytes(texture.width(), texture.height(), rgba8);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    boundFramebuffer_ = -1;
    return true;
}

bool GlesDevice::readScreen(std::vector<uint8_t>& rgba8, ivec2& size) {
    size = screenSize();
    // The frame that stands in for the screen takes precedence over the window. size is set before
    // the read, so it is filled in even when this returns false.
    if (screenFrame_) return readPixels(*screenFrame_, rgba8);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    readBytes(size.x, size.y, rgba8);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    boundFramebuffer_ = -1;
    return true;
}
}  // namespace tarla::gles
