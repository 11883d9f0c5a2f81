// A second-order (12 dB per octave) filter section, after the well-known "audio EQ cookbook"
// formulas. Shared by the mixer's group low-pass and the synthesiser's filters.
#pragma once

#include <algorithm>
#include <cmath>

namespace kb {

enum class FilterKind { LowPass, HighPass, BandPass };

struct BiquadCoefficients {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;  // normalised so that a0 = 1

  // `hz` is clamped into (10 Hz, 0.45 x sampleRate) and q into [0.1, 30], so that any input gives a
  // stable filter. Band-pass has 0 dB gain at its centre.
  static BiquadCoefficients Make(FilterKind kind, float hz, float q, float sampleRate) {
    constexpr float kPi = 3.14159265358979f;
    hz = std::clamp(std::isfinite(hz) ? hz : 1000.0f, 10.0f, 0.45f * sampleRate);
    q = std::clamp(std::isfinite(q) ? q : 0.7071f, 0.1f, 30.0f);
    float w0 = 2 * kPi * hz / sampleRate;
    float cosW = std::cos(w0);
    float alpha = std::sin(w0) / (2 * q);
    float a0 = 1 + alpha;
    BiquadCoefficients c;
    switch (kind) {
      case FilterKind::LowPass:
        c.b0 = (1 - cosW) / 2;
        c.b1 = 1 - cosW;
        c.b2 = (1 - cosW) / 2;
        break;
      case FilterKind::HighPass:
        c.b0 = (1 + cosW) / 2;
        c.b1 = -(1 + cosW);
        c.b2 = (1 + cosW) / 2;
        break;
      case FilterKind::BandPass:
        c.b0 = alpha;
        c.b1 = 0;
        c.b2 = -alpha;
        break;
    }
    c.b0 /= a0;
    c.b1 /= a0;
    c.b2 /= a0;
    c.a1 = -2 * cosW / a0;
    c.a2 = (1 - alpha) / a0;
    return c;
  }
};

// One channel's filter memory (transposed direct form II).
struct BiquadState {
  float z1 = 0, z2 = 0;

  float Process(const BiquadCoefficients& c, float x) {
    float y = c.b0 * x + z1;
    z1 = c.b1 * x - c.a1 * y + z2;
    z2 = c.b2 * x - c.a2 * y;
    return y;
  }
};

inline float DecibelsToGain(float dB) {
  return std::pow(10.0f, dB / 20.0f);
}
inline float GainToDecibels(float gain) {
  return 20.0f * std::log10(std::max(gain, 1e-10f));
}

}  // namespace kb
