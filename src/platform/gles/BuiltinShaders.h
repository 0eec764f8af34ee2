#pragma once

// The renderer's own programs: the plain copy of a blit and the GUI sprite.
namespace tarla::gles::builtin {
inline constexpr const char* overlayVertex = R"(
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 _MatrixMVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixMVP * vec4(a_position, 1.0);
}
)";

inline constexpr const char* copyFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";

inline constexpr const char* spriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
)";
}  // namespace tarla::gles::builtin
