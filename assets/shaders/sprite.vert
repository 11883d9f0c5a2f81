// The default sprite shader. The renderer declares the vertex inputs, uViewProjection and
// PassParameters(), and defines each per-object parameter by name (_Intensivity, ...).
out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  PassParameters();
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
