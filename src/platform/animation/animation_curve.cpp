#include "platform/animation/animation_curve.h"

#include <algorithm>

#include "platform/math/vec.h"
#include "platform/scene/log.h"

namespace kb {

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) {
  for (const Keyframe& k : keys) {
    if (!IsFinite(k.time) || !IsFinite(k.value)) {
      Log::Warningf("Animation curve: dropped a key with time {} and value {}", k.time, k.value);
      continue;
    }
    keys_.push_back(k);
  }
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Of equal times keep the last given: stable sort left it last among its equals.
  std::vector<Keyframe> unique;
  for (const Keyframe& k : keys_) {
    if (!unique.empty() && unique.back().time == k.time)
      unique.back() = k;
    else
      unique.push_back(k);
  }
  keys_ = std::move(unique);
  slopes_.resize(keys_.size());
  for (size_t i = 0; i < keys_.size(); i++) slopes_[i] = SlopeAt(i);
}

// Catmull-Rom slope from the two neighbours, made flat at the ends and at local peaks and valleys,
// so a smooth curve stays within the values of its keys.
float AnimationCurve::SlopeAt(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  const Keyframe& prev = keys_[i - 1];
  const Keyframe& here = keys_[i];
  const Keyframe& next = keys_[i + 1];
  bool peak = (here.value - prev.value) * (next.value - here.value) <= 0;
  if (peak) return 0;
  return (next.value - prev.value) / (next.time - prev.time);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  size_t i = static_cast<size_t>(next - keys_.begin()) - 1;
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  float span = b.time - a.time;
  float t = (time - a.time) / span;
  switch (a.interpolation) {
    case Interpolation::Step:
      return a.value;
    case Interpolation::Linear:
      return a.value + (b.value - a.value) * t;
    case Interpolation::Smooth: {
      // Cubic Hermite between the two keys with their slopes (per second, so scaled by the span).
      float t2 = t * t, t3 = t2 * t;
      float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
      return h00 * a.value + h10 * span * slopes_[i] + h01 * b.value + h11 * span * slopes_[i + 1];
    }
  }
  return a.value;
}

}  // namespace kb
