/*
 * Converts colours between floats, bytes, HSV and hex text.
 */
#include "platform/math/color.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kb {

namespace {
uint8_t ToByte(float v) {
  // Rounding to nearest lets a byte that became a float come back unchanged; truncating could lose
  // 1.
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Color32 Color::To32() const {
  return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::FromHsv(float h, float s, float v, float alpha) {
  // Wraps the hue, so 1.25 acts as 0.25. With s = v = 1 that gives sector 1.5, case 1, and the
  // colour (0.5, 1, 0).
  h = h - std::floor(h);
  float sector = h * 6.0f;
  int i = static_cast<int>(sector) % 6;
  float f = sector - std::floor(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

Color Color::FromHex(const char* hex) {
  if (!hex || hex[0] != '#') return Black();
  size_t len = std::strlen(hex + 1);
  if (len != 6 && len != 8) return Black();
  char* end = nullptr;
  unsigned long value = std::strtoul(hex + 1, &end, 16);
  if (*end != '\0') return Black();
  // Six digits lack alpha, so an opaque one is appended: ff8000 becomes ff8000ff.
  if (len == 6) value = (value << 8) | 0xff;
  return Color(Color32{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                       static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

}  // namespace kb
