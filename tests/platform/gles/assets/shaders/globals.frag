// _SceneTint is a global only; _Own is declared by the asset, so a global of that name must not reach it.
uniform vec4 _SceneTint;
uniform vec4 _Own;
uniform sampler2D _SceneTex;
uniform float _SceneScale;
out vec4 fragColor;
void main() { fragColor = _SceneTint * _SceneScale + _Own + texture(_SceneTex, vec2(0.5)); }
