// Tint, glow, burn and freeze on straight-alpha pixels, then the 2D lights.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

uniform sampler2D uTexture;

const vec3 kCharColor = vec3(0.08, 0.05, 0.04);
const vec3 kIceColor = vec3(0.55, 0.8, 1.0);

void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (c.a <= 0.0) discard;
  c.rgb = mix(c.rgb, kCharColor, clamp(_BurnScale, 0.0, 1.0) * 0.85);
  c.rgb = mix(c.rgb, kIceColor, clamp(_FreezeScale, 0.0, 1.0) * 0.5);
  c.rgb *= Lighting(_Unlit);
  c.rgb += c.rgb * max(_Intensivity, 0.0);
  outColor = c;
}
