// Colours: float RGBA in [0, 1] with straight alpha, and the 8-bit form pictures store.
#pragma once

#include <cstdint>

#include "platform/math/vec.h"

namespace kb {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}
  explicit Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From hue, saturation and value, each in [0, 1].
  static Color FromHsv(float h, float s, float v, float alpha = 1);
  // "#rrggbb" or "#rrggbbaa"; opaque black when the text is not such a colour.
  static Color FromHex(const char* hex);

  Color32 To32() const;
  Vec4 ToVec4() const { return {r, g, b, a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;
  bool NearlyEquals(const Color& o) const { return NearlyEqual(ToVec4(), o.ToVec4()); }
};

inline Color Lerp(const Color& a, const Color& b, float t) {
  return a + (b + a * -1.0f) * t;
}

}  // namespace kb
