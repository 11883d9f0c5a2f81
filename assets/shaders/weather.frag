// The weather overlay: a tileable weather picture (_WeatherTex) repeated _Tiling times across the
// renderable's own shape and scrolled by _Offset. The offset counts in tenths of a tile, so its wrap
// at 10 is a whole tile and the scroll never jumps. The picture's own colour and alpha are drawn as
// they are, unlit: rain and snow in the air are not shaded by the lamps of the ground.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

uniform sampler2D _WeatherTex;
uniform vec4 _Offset;

const float kTilesPerOffset = 0.1;

void main() {
  // Subtracting the offset moves the picture the way the offset runs: down and to the left.
  vec2 uv = fract(vLocal * _Tiling - _Offset.xy * kTilesPerOffset);
  vec4 c = texture(_WeatherTex, uv) * vColor;
  if (c.a <= 0.0) discard;
  outColor = c;
}
