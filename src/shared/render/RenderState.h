#pragma once

namespace tarla {
enum class BlendMode : unsigned char {
    Opaque,         // no blending
    Alpha,          // src * a + dst * (1 - a): UI, effects
    Premultiplied,  // src + dst * (1 - a)
    Additive,       // src * a + dst
    Multiply,       // src * dst
};
enum class CompareFunc : unsigned char { Always, Never, Less, LessEqual, Equal, GreaterEqual, Greater, NotEqual };
enum class CullMode : unsigned char { Off, Back, Front };

// Fixed-function state of one shader pass.
struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CompareFunc depthTest = CompareFunc::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    bool colorWrite = true;
    // A point draw (vertexCount points per instance) is drawn as two triangles per point: the
    // vertex shader runs 6 times per point, with gl_VertexID / 6 the point and gl_VertexID % 6
    // the corner. OpenGL ES has no geometry shaders to turn a point into a quad.
    bool pointsAsQuads = false;
    // The same with four corners: a draw of one point per instance becomes a four-vertex
    // triangle strip per instance, gl_VertexID (0 to 3) the corner, (-1,-1) (1,-1) (-1,1) (1,1)
    // in that order. A third less vertex work than pointsAsQuads; one point per instance only.
    bool pointsAsStrips = false;
    bool operator==(const RenderState&) const = default;
};

const char* blendModeName(BlendMode m);
}  // namespace tarla
