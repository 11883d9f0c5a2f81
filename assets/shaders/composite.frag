// The screen: the scene, its glow added, then the vignette.
in vec2 vUv;
out vec4 outColor;

uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec4 uVignetteColor;

void main() {
  vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomIntensity;
  float d = length(vUv - 0.5) * 1.4142;  // 0 at the centre, 1 in the corners
  float edge = smoothstep(1.0 - uVignetteSmoothness, 1.0 + uVignetteSmoothness * 0.5, d);
  c = mix(c, uVignetteColor.rgb, clamp(edge * uVignetteIntensity, 0.0, 1.0));
  outColor = vec4(c, 1.0);
}
