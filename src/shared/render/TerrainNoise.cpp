/*
 * Builds a height grid by summing octaves of value noise. Each sample blends hashed values at the
 * four surrounding lattice points, and the sum is divided by the total amplitude to stay in 0..1.
 * No state is kept between calls, so equal arguments repeat the same ground.
 */
#include "shared/render/TerrainNoise.h"
#include <algorithm>
#include <cmath>

namespace tarla {
namespace {
// A fixed hash of a lattice point: the same seed always gives the same value in 0..1.
float lattice(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, where signed would be undefined; negative coordinates
    // convert cleanly too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the quotient covers 0 to 1 with both ends included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at 0 and 1, which hides creases where lattice cells meet; 0.25 becomes
// 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}
}  // namespace

std::vector<float> terrainNoise(int columns, int rows, uint32_t seed, float features) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    features = std::max(features, 0.01f);
    std::vector<float> heights(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    constexpr int octaves = 4;
    float total = 0.0f;
    // Four octaves add up to 1 + 0.5 + 0.25 + 0.125 = 1.875.
    for (int o = 0; o < octaves; ++o) total += std::pow(0.5f, static_cast<float>(o));
    // Both axes divide by the longer side, so hills are not stretched: with 5 x 3 points and 2
    // features, the last column has x = 2 and the last row y = 1. A single point has span 0 and
    // skips the division.
    const float span = static_cast<float>(std::max(columns, rows) - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float x = span > 0.0f ? static_cast<float>(c) / span * features : 0.0f;
            float y = span > 0.0f ? static_cast<float>(r) / span * features : 0.0f;
            float h = 0.0f, amplitude = 1.0f;
            for (int o = 0; o < octaves; ++o) {
                // Each octave gets its own seed; otherwise all of them would read the same lattice
                // value at the origin.
                h += valueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u) * amplitude;
                x *= 2.0f;
                y *= 2.0f;
                amplitude *= 0.5f;
            }
            heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = h / total;
        }
    return heights;
}
}  // namespace tarla
