// Vector, rotation and matrix types of the engine, with the few helpers that glm lacks.
// Angles are degrees throughout the engine; radians appear only inside these helpers.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Equality of vectors and colours: the square of their distance is below 1e-10.
inline bool NearlyEqual(Vec2 a, Vec2 b) {
  return glm::dot(a - b, a - b) < 1e-10f;
}
inline bool NearlyEqual(Vec3 a, Vec3 b) {
  return glm::dot(a - b, a - b) < 1e-10f;
}
inline bool NearlyEqual(Vec4 a, Vec4 b) {
  return glm::dot(a - b, a - b) < 1e-10f;
}

inline bool IsFinite(float v) {
  return std::isfinite(v);
}
inline bool IsFinite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool IsFinite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rotation about z by `degrees`, counter-clockwise positive.
inline Quat RotationZ(float degrees) {
  return glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1));
}
// Rotation from Euler angles in degrees, applied z first, then x, then y.
inline Quat FromEuler(Vec3 degrees) {
  return glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0)) *
         glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0)) *
         glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
}
// The angle about z, in degrees within (-180, 180], of where the rotation takes the x axis.
inline float AngleZ(Quat q) {
  Vec3 x = q * Vec3(1, 0, 0);
  return std::atan2(x.y, x.x) * kRadToDeg;
}

inline Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Signed angle in degrees from `from` to `to`, in [-180, 180].
inline float SignedAngle(Vec2 from, Vec2 to) {
  return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)) * kRadToDeg;
}

// Wraps an angle in degrees to [-180, 180).
inline float WrapAngle(float degrees) {
  float r = std::fmod(degrees + 180.0f, 360.0f);
  if (r < 0) r += 360.0f;
  return r - 180.0f;
}

// Rounds halves to the nearest even integer (the snapping rule of the grid).
inline float RoundHalfEven(float v) {
  return std::nearbyint(v);
}

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float SmoothStep01(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

}  // namespace kb
