// Keeps what is brighter than the threshold, for the glow.
in vec2 vUv;
out vec4 outColor;

uniform sampler2D uSource;
uniform float uThreshold;

void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float brightness = max(c.r, max(c.g, c.b));
  float keep = max(brightness - uThreshold, 0.0) / max(brightness, 1e-4);
  outColor = vec4(c * keep, 1.0);
}
