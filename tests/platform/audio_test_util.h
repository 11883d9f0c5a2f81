// Signals and measurements shared by the audio tests.
#pragma once

#include <cmath>
#include <span>

#include "platform/audio/audio_clip.h"

namespace kb::test {

constexpr float kTwoPi = 6.28318530718f;

inline AudioClip Tone(float hz, float seconds, float amplitude = 0.5f, int frequency = 44100,
                      int channels = 1) {
  AudioClip clip = AudioClip::Create(int64_t(seconds * frequency), channels, frequency, "tone");
  std::span<float> s = clip.MutableSamples();
  for (int64_t f = 0; f < clip.Frames(); f++)
    for (int c = 0; c < channels; c++)
      s[size_t(f) * channels + c] = amplitude * std::sin(kTwoPi * hz * float(f) / frequency);
  return clip;
}

// Root mean square of every `stride`-th sample from `offset` (one channel of interleaved audio).
inline float Rms(std::span<const float> s, int stride = 1, int offset = 0) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = size_t(offset); i < s.size(); i += size_t(stride), n++) sum += double(s[i]) * s[i];
  return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

inline float Peak(std::span<const float> s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// The frequency of a steady tone in one channel, from its rising zero crossings.
inline float ToneFrequency(std::span<const float> s, int stride, int sampleRate) {
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = size_t(stride); i < s.size(); i += size_t(stride))
    if (s[i - stride] < 0 && s[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      crossings++;
    }
  if (crossings < 2) return 0;
  return float(crossings - 1) * sampleRate / (float(last - first) / stride);
}

}  // namespace kb::test
