#pragma once
#include <cstdint>
#include <vector>

namespace tarla {
// Smooth rolling ground for a heightfield: columns x rows heights from 0 to 1 (row-major, x
// fastest), made of value noise over a few octaves. `features` is about how many hills lie
// across the field; the same seed gives the same ground.
std::vector<float> terrainNoise(int columns, int rows, uint32_t seed, float features);
}  // namespace tarla
