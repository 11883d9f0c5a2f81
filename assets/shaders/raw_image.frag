// A whole texture stretched over an interface rectangle (a render texture's picture), tinted by
// the graphic's colour. The texture holds finished, lit colours: no lighting again.
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

uniform sampler2D _MainTex;

void main() {
  vec4 c = texture(_MainTex, vUv) * vColor;
  if (c.a <= 0.0) discard;
  outColor = c;
}
