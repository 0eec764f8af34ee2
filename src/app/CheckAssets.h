#pragma once
#include <string>
#include "platform/runtime/Options.h"

namespace tarla {
// `tarla check-scenes`: every scene, prefab, material, shader and compute program under the
// assets folder read as the game reads them. Shaders and compute programs are compiled on a
// headless OpenGL ES device, as a run compiles them; with --no-render they are only read.
// Prints each fault with its file and place; returns 1 if there was any (or no device), else 0.
int runCheckScenes(const Options& o, const std::string& assetsRoot);
}  // namespace tarla
