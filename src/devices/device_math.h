// Small angle and sign rules shared by the devices that steer a body or a motor.
#pragma once

#include <cmath>

namespace kb {

// The shorter signed turn from `from` to `to`, in degrees, in (-180, 180]: half a turn is +180.
inline float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// -1 below zero, else +1: zero counts as positive in the devices' formulas.
inline float SignOf(float v) {
  return v < 0 ? -1.0f : 1.0f;
}

}  // namespace kb
