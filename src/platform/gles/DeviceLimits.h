#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "shared/DataResult.h"

namespace tarla::gles {
struct GlProgram;

// What the renderer lets itself use of the GPU. "full" is whatever the driver offers. The phone
// profiles narrow the desktop's driver down to what OpenGL ES 3.1 guarantees and what common
// phone GPUs lack, so that a path that would fail on a phone fails here too, with a clear error:
//   "phone"        no storage buffers or images in vertex and fragment shaders, 16 KiB uniform
//                  blocks, 128 compute invocations a group, no linear filtering of 32-bit floats,
//                  no multisampled float targets, at most 4 samples, 2048-texel textures
//   "phone-strict" the same, and no 32-bit float render targets (half floats only)
// A zero or negative number means the driver's own figure.
struct DeviceLimits {
    std::string name = "full";
    bool vertexStorage = true;    // storage buffers and images in vertex shaders
    bool fragmentStorage = true;  // ... and in fragment shaders
    int maxUniformBlockBytes = 0;
    int maxComputeInvocations = 0;
    int maxTextureSize = 0;
    int maxSamples = 0;
    bool float32Linear = true;             // bilinear filtering of 32-bit float textures
    bool float32Targets = true;            // rendering into 32-bit float textures
    bool halfFloatTargets = true;          // rendering into 16-bit float textures
    bool multisampledFloatTargets = true;  // anti-aliased float targets

    bool isFull() const { return name == "full"; }
    // The profile a name gives ("full", "phone", "phone-strict"); the fault lists the names.
    static DataResult<DeviceLimits> named(std::string_view name);
    static std::vector<std::string> names();
    // The driver's own figures, where it offers less than the profile allows.
    void narrowToDriver();
    // "device limits "phone": <what>"
    std::string refusal(const std::string& what) const;
};

// What a linked program uses that the limits forbid (a uniform block too large, too many
// compute invocations); empty when nothing.
std::string programBeyondLimits(const GlProgram& program, const DeviceLimits& limits, bool compute);
// Storage buffers or images in a vertex or fragment shader (`stage` a GL shader type) that the
// limits forbid; empty when nothing.
std::string stageBeyondLimits(unsigned stage, const std::string& source, const DeviceLimits& limits);
}  // namespace tarla::gles
