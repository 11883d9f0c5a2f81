// A turning part drawn flat: a gun's barrel cluster or a revolver's cylinder. _Offset.y counts
// turns (1 is a whole turn); grooves across the picture's rows scroll with it, `kGrooves` per turn,
// so the part reads as spinning while the picture stays still. Frost, light and heat glow follow
// the weapon's own look, as on every other object.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

uniform vec4 _Offset;

const float kGrooves = 6.0;      // grooves passing per turn
const float kGroovePitch = 4.0;  // texels between two grooves
const vec3 kIceColor = vec3(0.62, 0.84, 1.0);

vec3 HeatColor(float intensity) {
  float t = clamp(intensity / 1.5, 0.0, 1.0);
  vec3 red = vec3(0.6, 0.06, 0.0);
  vec3 orange = vec3(1.0, 0.32, 0.03);
  vec3 white = vec3(1.0, 0.72, 0.38);
  return t < 0.5 ? mix(red, orange, t * 2.0) : mix(orange, white, t * 2.0 - 1.0);
}

void main() {
  vec4 c = AtlasTexture(vUv) * vColor;
  if (c.a <= 0.0) discard;
  float row = floor(vUv.y * AtlasSize().y);
  float phase = fract((row + _Offset.y * kGrooves * kGroovePitch) / kGroovePitch);
  c.rgb *= phase < 0.25 ? 0.72 : (phase < 0.5 ? 1.12 : 1.0);

  float freeze = clamp(_FreezeScale, 0.0, 1.0);
  c.rgb = mix(c.rgb, kIceColor * max(dot(c.rgb, vec3(0.3, 0.5, 0.2)) + 0.35, 0.0), freeze * 0.6);
  c.rgb *= Lighting(_Unlit);
  float heat = clamp(max(_Intensivity, 0.0), 0.0, 1.5);
  c.rgb = mix(c.rgb, HeatColor(heat) * (0.55 + dot(c.rgb, vec3(0.3, 0.5, 0.2))), clamp(heat, 0.0, 1.0) * 0.9);
  outColor = c;
}
