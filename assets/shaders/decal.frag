// Decals: the sprite shader's lighting, shown by _AppearScale (0 hidden, 1 fully shown). The stain
// soaks in from its densest pixels: a pixel shows once the scale passes its own threshold, taken
// from its alpha and a cheap hash, then its opacity follows the scale.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;


float Hash(vec2 p) {
  return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
  vec4 c = AtlasTexture(vUv) * vColor;
  float shown = clamp(_AppearScale, 0.0, 1.0);
  float threshold = 0.6 * Hash(floor(vUv * 4096.0)) * (1.0 - c.a * 0.5);
  if (c.a <= 0.0 || shown <= threshold) discard;
  c.a *= shown;
  c.rgb *= Lighting(_Unlit);
  outColor = c;
}
