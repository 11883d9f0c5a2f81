// Animation curves: keyframes of one float over a clip's time (seconds).
//
// Each keyframe says how the value travels to the next key: in a straight line, smoothly (a cubic
// whose slopes at the keys come from the neighbouring keys, flat at the ends, so it never overshoots
// a key that is a local peak), or by holding until the next key (step). Before the first key the
// curve holds the first value, after the last it holds the last.
#pragma once

#include <span>
#include <vector>

namespace kb {

enum class Interpolation { Linear, Smooth, Step };

struct Keyframe {
  float time = 0;   // seconds from the clip's start
  float value = 0;  // in the driven channel's own unit (degrees, world units, 0..1 colour, ...)
  Interpolation interpolation = Interpolation::Linear;  // towards the next key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys with a non-finite time or value are dropped with a warning; the rest are sorted by time,
  // and of keys at the same time the later one given wins.
  explicit AnimationCurve(std::span<const Keyframe> keys);

  float Evaluate(float time) const;
  bool Empty() const { return keys_.empty(); }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  std::span<const Keyframe> Keys() const { return keys_; }

 private:
  float SlopeAt(size_t index) const;
  std::vector<Keyframe> keys_;
  std::vector<float> slopes_;  // value per second at each key, for smooth segments
};

}  // namespace kb
