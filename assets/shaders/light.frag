// A point light: full inside the inner radius, fading to nothing at the outer one. Values are
// stored halved so that the light buffer can brighten up to twice.
in vec2 vUv;  // offset from the light's centre, world units
in vec4 vColor;
out vec4 outColor;

void main() {
  float inner = vParams0.x, outer = vParams0.y, falloff = vParams0.z, intensity = vParams0.w;
  float t = clamp((length(vUv) - inner) / max(outer - inner, 1e-4), 0.0, 1.0);
  float amount = pow(1.0 - t, max(falloff, 1e-3)) * intensity;
  outColor = vec4(vColor.rgb * amount * 0.5, 1.0);
}
