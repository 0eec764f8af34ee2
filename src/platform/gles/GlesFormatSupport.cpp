// What this GL can do with each texture format as a render target, asked once.
#include <algorithm>
#include <string>
#include <vector>
#include "platform/gles/Gl.h"
#include "platform/gles/GlFormats.h"
#include "platform/gles/GlesDevice.h"

namespace tarla::gles {
namespace {
// Fills a table with one FormatSupport per listed texture format, from the GL's extension list and
// sample counts narrowed by the device's limits. askFormatSupport needs a current context and has
// to run before queryFormatSupport gives real answers, since the query only reads the table and
// makes no GL call. A format beyond the table, or a query before it is filled, gets a default
// FormatSupport.
bool hasExtension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::string(e) == name) return true;
    }
    return false;
}

// The result is at least 1, which stands for no multisampling, so a GL that lists no counts needs
// no special case in the caller.
int largestSampleCount(GLenum internalFormat) {
    GLint n = 0;
    glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &n);
    if (n <= 0) return 1;
    std::vector<GLint> counts(static_cast<size_t>(n));
    glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_SAMPLES, n, counts.data());
    return counts.front() > 1 ? counts.front() : 1;  // listed in descending order
}
}  // namespace

void GlesDevice::askFormatSupport() {
    const bool floatTargets = hasExtension("GL_EXT_color_buffer_float") && limits_.float32Targets;
    const bool halfTargets =
        (hasExtension("GL_EXT_color_buffer_float") || hasExtension("GL_EXT_color_buffer_half_float")) &&
        limits_.halfFloatTargets;
    const bool floatLinear = hasExtension("GL_OES_texture_float_linear") && limits_.float32Linear;
    const bool floatBlend = hasExtension("GL_EXT_float_blend");
    const TextureFormat all[] = {TextureFormat::RGBA8, TextureFormat::RGBA16F, TextureFormat::RGBA32F,
                                 TextureFormat::R32F, TextureFormat::RG32F};
    // The table is indexed by the enum's value but sized by this list, so a value listed here must
    // be below the list's length.
    formatSupport_.assign(std::size(all), FormatSupport{});
    for (TextureFormat f : all) {
        FormatSupport s;
        const bool half = f == TextureFormat::RGBA16F;
        const bool full = isFloatFormat(f) && !half;
        s.renderable = full ? floatTargets : half ? halfTargets : true;
        s.filterable = full ? floatLinear : true;
        s.blendable = full ? floatBlend : true;
        s.maxSamples = s.renderable ? largestSampleCount(glFormat(f).internalFormat) : 1;
        if (isFloatFormat(f) && !limits_.multisampledFloatTargets) s.maxSamples = 1;
        // A limit of 0 leaves the GL's figure alone; with a limit of 4, a format that offers 8
        // samples is reported with 4.
        if (limits_.maxSamples > 0) s.maxSamples = std::min(s.maxSamples, std::max(1, limits_.maxSamples));
        formatSupport_[static_cast<size_t>(f)] = s;
    }
}

FormatSupport GlesDevice::queryFormatSupport(TextureFormat format) const {
    const auto i = static_cast<size_t>(format);
    return i < formatSupport_.size() ? formatSupport_[i] : FormatSupport{};
}
}  // namespace tarla::gles
