/*
 * Names the ways vertices can be joined into primitives for drawing.
 */
#pragma once

namespace tarla {
enum class Topology : unsigned char { Triangles, TriangleStrip, Lines, LineStrip, Points };
}  // namespace tarla
