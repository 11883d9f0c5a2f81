// A 9-tap Gaussian along uStep (one texel along x or y).
in vec2 vUv;
out vec4 outColor;

uniform sampler2D uSource;
uniform vec2 uStep;

void main() {
  const float weights[5] = float[](0.227, 0.1945, 0.1216, 0.054, 0.0162);
  vec3 sum = texture(uSource, vUv).rgb * weights[0];
  for (int i = 1; i < 5; i++) {
    sum += texture(uSource, vUv + uStep * float(i)).rgb * weights[i];
    sum += texture(uSource, vUv - uStep * float(i)).rgb * weights[i];
  }
  outColor = vec4(sum, 1.0);
}
