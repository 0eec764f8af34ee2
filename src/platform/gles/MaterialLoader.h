#pragma once
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "shared/render/AssetPath.h"
#include "shared/render/Material.h"

namespace tarla::gles {
class AssetCache;

// A material asset (JSON): its shader and property values.
//   { "shader": "shaders/lit.json", "queue": 2000,
//     "properties": { "_Color": [1, 0.5, 0.2, 1], "_MainTex": "textures/snow.png", "_Gloss": 0.3 } }
// A property the shader declares must have a value of its declared type; other names are kept
// (a number is a float, an array a vector, a string a texture) and have no effect unless a
// program of the shader uses them. Buffers are bound at run time.
DataResult<std::unique_ptr<Material>> loadMaterial(AssetCache& assets, const std::string& path);
}  // namespace tarla::gles
