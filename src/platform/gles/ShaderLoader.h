#pragma once
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "shared/render/AssetPath.h"
#include "shared/render/Shader.h"

namespace tarla::gles {
class AssetCache;

// A shader asset (JSON):
//   { "name": "Lit", "queue": 2000, "tags": { "RenderType": "Opaque" },
//     "properties": { "_Color": { "type": "color", "default": [1, 1, 1, 1] },
//                     "_MainTex": { "type": "texture", "default": "white" } },
//     "passes": [ { "name": "Forward", "vertex": "shaders/lit.vert", "fragment": "shaders/lit.frag",
//                   "defines": ["FOG"], "tags": { "LightMode": "Forward" }, "blend": "alpha",
//                   "depthTest": "lequal", "depthWrite": true, "cull": "back" } ] }
// Source paths are under the assets root. A pass that does not compile is an error naming the
// asset, the pass, the stage and the compiler's file:line. A cache without a device checks
// everything but compiling, and the passes have no programs.
DataResult<std::unique_ptr<Shader>> loadShader(AssetCache& assets, const std::string& path);
}  // namespace tarla::gles
