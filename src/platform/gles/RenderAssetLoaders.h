#pragma once

namespace tarla {
class AssetLibrary;
}

namespace tarla::gles {
class AssetCache;

// Gives the runtime's asset library the renderer's loaders: textures, materials, shaders,
// meshes, compute programs and fonts named by scene fields are loaded for real and owned by the
// library (GPU objects are made at first use, so the library must go before the renderer), and
// sprites get their texture. Textures the cache loads for materials come from the library too,
// so each texture file is one object. `cache` must outlive the library's use of it.
void installRenderAssetLoaders(AssetLibrary& library, AssetCache& cache);

// The same kinds for runs without a renderer (--no-render, check-scenes): every file is read and
// checked as the renderer would, and meshes, textures and fonts have their data, but nothing is
// compiled or made on the GPU. Sprites keep the library's own loader (no texture).
void installDataAssetLoaders(AssetLibrary& library);
}  // namespace tarla::gles
