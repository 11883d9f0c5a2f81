// Writes a mask's shape into the stencil buffer: pixels below the cutoff do not count.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

uniform float uAlphaCutoff;

void main() {
  if (AtlasTexture(vUv).a <= uAlphaCutoff) discard;
  outColor = vec4(1.0);
}
