/*
 * Generates vertices and triangles for simple shapes and hands them to a Mesh as one sub-mesh. The
 * builders collect their data in a Builder, whose vertex() returns the index that triangles refer
 * to. Cylinder sides, spheres and capsules go through lathe(), which sweeps a profile around y,
 * while box, plane and terrain place their vertices directly. Positions are repeated wherever
 * normals or texture coordinates must differ. The direction in which rows advance decides the
 * triangle order that faces outwards.
 */
#include "shared/render/Primitives.h"
#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace tarla::Primitives {
namespace {
constexpr float kPi = 3.14159265358979f;

struct Builder {
    std::vector<vec3> p, n;
    std::vector<vec2> uv;
    std::vector<uint32_t> idx;

    uint32_t vertex(vec3 pos, vec3 normal, vec2 t) {
        p.push_back(pos);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(p.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { idx.insert(idx.end(), {a, b, c}); }
    // A grid of (cols + 1) x (rows + 1) vertices starting at `first`, rows of cols + 1.
    void gridTriangles(uint32_t first, int cols, int rows) {
        auto stride = static_cast<uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
                // With 2 columns the stride is 3, so the first quad gives (0, 3, 1) and (1, 3, 4).
                // This order faces +y only when columns run along +x and rows along +z.
                triangle(i, i + stride, i + 1);
                triangle(i + 1, i + stride, i + stride + 1);
            }
    }
    Mesh build(const char* name) {
        Mesh m;
        m.name = name;
        // Positions must be set before the triangles, whose indices are asserted against them.
        m.setVertices(p);
        m.setNormals(n);
        m.setUVs(uv);
        m.setTriangles(idx);
        return m;
    }
};

// A lathe around y: rings from bottom to top with a radius and height each.
void lathe(Builder& b, int segments, std::span<const vec2> profile, std::span<const vec3> normals,
           std::span<const float> v) {
    // Indices are offset by what the builder already holds, so a lathe can be added to other
    // parts. The profile, normals and v need one entry per ring each.
    uint32_t first = static_cast<uint32_t>(b.p.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        // The last column repeats the position of the first but has u = 1 instead of 0. Sharing
        // the first column would run the whole texture backwards across the final strip.
        for (int s = 0; s <= segments; ++s) {
            // Angle 0 points along +z and a quarter turn along +x.
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            vec3 pos(profile[r].x * sa, profile[r].y, profile[r].x * ca);
            vec3 nr(normals[r].x * sa, normals[r].y, normals[r].x * ca);
            // Normalizing a zero-length normal would give NaN.
            b.vertex(pos, glm::length(nr) > 0 ? glm::normalize(nr) : vec3(0, normals[r].y, 0),
                     vec2(static_cast<float>(s) / static_cast<float>(segments), v[r]));
        }
    }
    // Rows go upwards, so the grid's winding flips relative to the xz grid.
    auto stride = static_cast<uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            // With 4 segments the stride is 5, and the first quad gives (0, 1, 5) and (1, 6, 5).
            // Where a ring shrinks to a pole, one triangle of each quad collapses to practically
            // no area.
            b.triangle(i, i + 1, i + stride);
            b.triangle(i + 1, i + stride + 1, i + stride);
        }
}
}  // namespace

Mesh box(vec3 size) {
    Builder b;
    vec3 h = size * 0.5f;
    // Each face: normal, and two axes u, v with u x v = normal.
    const vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                              {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Each face has four vertices of its own, so normals stay flat and edges sharp.
    for (auto& f : faces) {
        vec3 n = f[0], u = f[1], v = f[2];
        // The product is per component, so one sign pattern serves any size. For size (2, 4, 6), h
        // is (1, 2, 3) and the first corner of the +x face is (1, -1, 1) * h = (1, -2, 3).
        uint32_t i0 = b.vertex((n - u - v) * h, n, {0, 0});
        uint32_t i1 = b.vertex((n + u - v) * h, n, {1, 0});
        uint32_t i2 = b.vertex((n + u + v) * h, n, {1, 1});
        uint32_t i3 = b.vertex((n - u + v) * h, n, {0, 1});
        b.triangle(i0, i1, i2);
        b.triangle(i0, i2, i3);
    }
    return b.build("Box");
}

Mesh plane(vec2 size, ivec2 segments) {
    // Both counts are divisors below.
    assert(segments.x > 0 && segments.y > 0);
    Builder b;
    for (int r = 0; r <= segments.y; ++r)
        for (int c = 0; c <= segments.x; ++c) {
            // With depth 10 and 2 rows, t.y takes 0, 0.5 and 1 while z takes 5, 0 and -5.
            vec2 t(static_cast<float>(c) / static_cast<float>(segments.x),
                   static_cast<float>(r) / static_cast<float>(segments.y));
            // Rows run towards -z so that v grows away from the viewer looking down -z.
            b.vertex(vec3((t.x - 0.5f) * size.x, 0.0f, (0.5f - t.y) * size.y), vec3(0, 1, 0), t);
        }
    // Row r+1 lies at smaller z: (i, i + 1, i + stride) is counter-clockwise seen from +y.
    auto stride = static_cast<uint32_t>(segments.x + 1);
    for (int r = 0; r < segments.y; ++r)
        for (int c = 0; c < segments.x; ++c) {
            uint32_t i = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            b.triangle(i, i + 1, i + stride);
            b.triangle(i + 1, i + stride + 1, i + stride);
        }
    return b.build("Plane");
}

Mesh cylinder(float radius, float height, int segments) {
    assert(segments >= 3);
    Builder b;
    float h = height * 0.5f;
    const vec2 side[] = {{radius, -h}, {radius, h}};
    // Side normals have no y part. The caps add their own rim vertices, so the shading breaks
    // sharply at the rim.
    const vec3 sideN[] = {{1, 0, 0}, {1, 0, 0}};
    const float sideV[] = {0.0f, 1.0f};
    lathe(b, segments, side, sideN, sideV);
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        vec3 n(0, cap ? 1.0f : -1.0f, 0);
        uint32_t centre = b.vertex(vec3(0, y, 0), n, vec2(0.5f));
        // Taken after the centre vertex is added, so it is the index of the first rim vertex.
        uint32_t first = static_cast<uint32_t>(b.p.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            b.vertex(vec3(radius * std::sin(a), y, radius * std::cos(a)), n,
                     vec2(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)));
        }
        for (int s = 0; s < segments; ++s) {
            auto i = first + static_cast<uint32_t>(s);
            // Rising angles go from +z to +x, which is counter-clockwise seen from above. The
            // bottom cap is seen from below, so its order is reversed.
            if (cap) b.triangle(centre, i, i + 1);
            else b.triangle(centre, i + 1, i);
        }
    }
    return b.build("Cylinder");
}

namespace {
// Rings of a sphere of `radius` from the south pole to the north pole, the halves pushed apart
// by `stretch` (a capsule's straight part).
void sphereRings(Builder& b, float radius, float stretch, int segments, int rings) {
    std::vector<vec2> profile;
    std::vector<vec3> normals;
    std::vector<float> v;
    // The full height including the straight part; dividing by it makes v run from 0 at the south
    // pole to 1 at the north pole.
    float total = 2.0f * radius + stretch;
    auto ringAt = [&](float theta, float offset) {
        float y = -std::cos(theta), x = std::sin(theta);
        profile.push_back(vec2(x * radius, y * radius + offset));
        normals.push_back(vec3(x, y, 0));
        v.push_back((y * radius + offset + total * 0.5f) / total);
    };
    int half = rings / 2;
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // Only an even ring count has a ring exactly on the equator. For radius 0.5 and stretch 1
        // it is emitted at y = -0.5 and y = 0.5, with v = 0.25 and 0.75.
        if (stretch > 0.0f && r == half && rings % 2 == 0) {
            // Duplicate the equator ring so the straight part has its own rows.
            ringAt(theta, -stretch * 0.5f);
            ringAt(theta, stretch * 0.5f);
            continue;
        }
        // With an odd count the middle index still lies below the equator: for 5 rings, ring 2 is
        // at 2/5 of the way, so it belongs to the lower half. For a sphere both offsets are zero.
        ringAt(theta, r < half || (r == half && rings % 2 != 0) ? -stretch * 0.5f : stretch * 0.5f);
    }
    lathe(b, segments, profile, normals, v);
}
}  // namespace

Mesh sphere(float radius, int segments, int rings) {
    assert(segments >= 3 && rings >= 2);
    Builder b;
    sphereRings(b, radius, 0.0f, segments, rings);
    return b.build("Sphere");
}

Mesh capsule(float radius, float height, int segments, int rings) {
    assert(segments >= 3 && rings >= 2);
    Builder b;
    // Odd counts are rounded up, 5 to 6, so that the equator ring exists and can be doubled. A
    // height under two radii leaves no stretch and gives a sphere.
    sphereRings(b, radius, std::max(0.0f, height - 2.0f * radius), segments, rings % 2 ? rings + 1 : rings);
    return b.build("Capsule");
}

Mesh terrain(std::span<const float> heights, int columns, int rows, vec3 size) {
    // Two samples a side are the minimum, as the spacing divides by the count less one.
    assert(columns >= 2 && rows >= 2 && heights.size() == static_cast<size_t>(columns) * rows);
    Builder b;
    float dx = size.x / static_cast<float>(columns - 1), dz = size.z / static_cast<float>(rows - 1);
    auto h = [&](int c, int r) {
        // Normals at the border ask for neighbours outside the grid; clamping reuses the border
        // sample.
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        return heights[static_cast<size_t>(r) * columns + c] * size.y;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The normal leans away from rising ground, hence left minus right. With heights 0 and
            // 2 on either side in x and dx = 1, its x part is (0 - 2) / 2 = -1 before normalizing.
            vec3 n = glm::normalize(vec3((h(c - 1, r) - h(c + 1, r)) / (2 * dx), 1.0f, (h(c, r - 1) - h(c, r + 1)) / (2 * dz)));
            b.vertex(vec3(static_cast<float>(c) * dx, h(c, r), static_cast<float>(r) * dz), n,
                     vec2(static_cast<float>(c) / static_cast<float>(columns - 1),
                          static_cast<float>(r) / static_cast<float>(rows - 1)));
        }
    // Rows grow along +z: (i, i + stride, i + 1) is counter-clockwise seen from +y.
    b.gridTriangles(0, columns - 1, rows - 1);
    return b.build("Terrain");
}
}  // namespace tarla::Primitives
