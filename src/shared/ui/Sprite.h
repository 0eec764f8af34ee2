#pragma once
#include <string>
#include "shared/Asset.h"

namespace tarla {
// An image for the UI: a PNG under assets/ (its name is the file name without extension).
class Sprite : public Asset {
public:
    static constexpr AssetKind assetKind = AssetKind::Sprite;
    std::string name;
    std::string shownName() const override { return name; }
    // Set by the renderer when it has the image on the GPU.
    void* gpuTexture = nullptr;
};
}  // namespace tarla
