// The object look on straight-alpha pixels: tint, charring (_BurnScale 0..1), frost (_FreezeScale
// 0..1), then the 2D lights, then the glow of heat (_Intensivity 0..1.5), which needs no light.
//
// _Tiling repeats the picture across the object's shape: a resizable object scaled three times
// shows its picture three times over, not stretched. Patterns are laid on the grid of the pixels
// as drawn (a repeated picture's pixels each count), so they stay crisp, move with the object and
// do not repeat with the picture. _MeltMap, the glow map, is such a pattern: a small tileable grey
// map, white where hot metal glows most; an object without one gets a white map and glows evenly.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

uniform sampler2D _MeltMap;

const vec3 kCharColor = vec3(0.07, 0.05, 0.04);
const vec3 kEmberColor = vec3(0.55, 0.12, 0.02);
const vec3 kIceColor = vec3(0.62, 0.84, 1.0);
const vec3 kRimeColor = vec3(0.92, 0.97, 1.0);

float Hash(vec2 p) {
  return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

// Black-body-like ramp: dull red at the first glow, orange, then yellow-white at 1.5.
vec3 HeatColor(float intensity) {
  float t = clamp(intensity / 1.5, 0.0, 1.0);
  vec3 red = vec3(0.6, 0.06, 0.0);
  vec3 orange = vec3(1.0, 0.32, 0.03);
  vec3 white = vec3(1.0, 0.72, 0.38);
  return t < 0.5 ? mix(red, orange, t * 2.0) : mix(orange, white, t * 2.0 - 1.0);
}

void main() {
  vec2 page = AtlasSize();
  vec2 repeats = abs(_Tiling);
  // Only a whole picture can repeat; sliced and tiled sprites lay out their own pieces.
  bool repeating = vPictureRect.z > vPictureRect.x && vPictureRect.w > vPictureRect.y &&
                   repeats.x > 0.0 && repeats.y > 0.0 && repeats != vec2(1.0);
  vec2 uv = repeating ? mix(vPictureRect.xy, vPictureRect.zw, fract(vLocal * repeats)) : vUv;
  vec4 c = AtlasTexture(uv) * vColor;
  if (c.a <= 0.0) discard;
  vec2 pictureSize = (vPictureRect.zw - vPictureRect.xy) * page;
  vec2 cell = repeating ? floor(vLocal * repeats * pictureSize) : floor(vUv * page);
  float grain = Hash(cell + _RandomSeed);

  // Charring: darkens unevenly, the grain's dark cells first; embers glow in the cracks of a hot one.
  float burn = clamp(_BurnScale, 0.0, 1.0);
  float char = clamp(burn * 1.3 - grain * 0.3, 0.0, 1.0);
  c.rgb = mix(c.rgb, kCharColor, char * 0.9);
  float ember = step(0.93, Hash(cell * 1.7 + 3.1)) * smoothstep(0.3, 0.8, burn) * clamp(_Intensivity * 4.0, 0.0, 1.0);

  // Frost: an icy tint, and white rime on a scatter of cells that grows with the cold.
  float freeze = clamp(_FreezeScale, 0.0, 1.0);
  c.rgb = mix(c.rgb, kIceColor * max(dot(c.rgb, vec3(0.3, 0.5, 0.2)) + 0.35, 0.0), freeze * 0.6);
  float rime = step(1.0 - freeze * 0.3, Hash(cell * 0.5 + 11.7));
  c.rgb = mix(c.rgb, kRimeColor, rime * 0.6);

  c.rgb *= Lighting(_Unlit);

  // Heat: the picture takes on the heat's colour and gives light of its own, shaped by the map.
  float heat = max(_Intensivity, 0.0);
  float melt = texture(_MeltMap, fract(cell / vec2(textureSize(_MeltMap, 0)))).r;
  // Charred parts glow only in their cracks, so a burning plank reads as wood turning to embers.
  float glow = heat * melt * mix(1.0, 0.3, char);
  // The picture's own shading shows through, so the hot object keeps its shape and detail.
  float shade = dot(c.rgb, vec3(0.3, 0.5, 0.2));
  c.rgb = mix(c.rgb, HeatColor(heat) * (0.55 + shade), clamp(glow, 0.0, 1.0) * 0.9);
  c.rgb += HeatColor(heat) * glow * 0.15 + kEmberColor * ember;
  outColor = c;
}
