/*
 * Builds a flat square ring from one list of grid lines that serves both axes. Every crossing gets
 * a vertex, inside the hole too, so a cell's corner indices follow directly from z * n + x; the
 * hole comes only from skipping triangles.
 */
#include "snow/SnowRingMesh.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace tarla {
std::vector<float> snowRingLines(float inner, float reach, float edge, float growth, float widest) {
    assert(inner > 0.0f && reach > 0.0f && edge > 0.0f && growth >= 1.0f);
    const float half = inner * 0.5f;
    // A whole number of cells must fill the square, so the spacing becomes inner / across: inner
    // 10 with edge 3 gives 3 cells of 3.33.
    const int across = std::max(1, int(std::lround(inner / edge)));
    std::vector<float> outside;
    float at = half, gap = edge;
    // With inner 10, reach 5, edge 1, growth 2 and widest 48 this yields 6, 8, 10: the last gap is
    // cut from 4 to 2 to end exactly on the rim.
    while (at < half + reach - 1e-4f) {
        at = std::min(at + gap, half + reach);
        outside.push_back(at);
        gap = std::min(gap * growth, widest);
    }
    std::vector<float> lines;
    lines.reserve(outside.size() * 2 + size_t(across) + 1);
    for (auto it = outside.rbegin(); it != outside.rend(); ++it) lines.push_back(-*it);
    for (int i = 0; i <= across; ++i) lines.push_back(-half + inner * float(i) / float(across));
    for (float o : outside) lines.push_back(o);
    return lines;
}

void buildSnowRing(Mesh& mesh, float inner, float reach, float edge, float growth, float widest) {
    const std::vector<float> lines = snowRingLines(inner, reach, edge, growth, widest);
    const int n = int(lines.size());
    const float half = inner * 0.5f;
    std::vector<vec3> positions;
    positions.reserve(size_t(n) * size_t(n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) positions.emplace_back(lines[size_t(x)], 0.0f, lines[size_t(z)]);
    std::vector<uint32_t> triangles;
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // The cells of the inner square are the snow floor's.
            const float cx = (lines[size_t(x)] + lines[size_t(x + 1)]) * 0.5f;
            const float cz = (lines[size_t(z)] + lines[size_t(z + 1)]) * 0.5f;
            // Centres lie well off the square's border, so rounding cannot flip the test.
            if (std::abs(cx) < half && std::abs(cz) < half) continue;
            const auto a = uint32_t(z * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
            // Counter-clockwise seen from above.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    mesh.clear();
    mesh.name = "snow ring";
    mesh.setVertices(positions);
    mesh.setNormals(std::vector<vec3>(positions.size(), vec3(0.0f, 1.0f, 0.0f)));
    mesh.setTriangles(triangles);
    mesh.computeBounds();
}
}  // namespace tarla
