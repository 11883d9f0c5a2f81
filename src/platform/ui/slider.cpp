/*
 * Turns finger positions and setter calls into one stored value, and that value into anchors. The
 * setters go through Set, which refuses non-finite input, clamps, updates the look and, if asked,
 * raises the event. Fingers come in through SetFromFinger as a fraction of the travel and take the
 * same path, so they notify too.
 */
#include "platform/ui/slider.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void Slider::SetRange(float minValue, float maxValue) {
  if (!IsFinite(minValue) || !IsFinite(maxValue)) {
    Log::Warningf("Slider on {}: range {}..{} is not finite, kept {}..{}", Object().name, minValue, maxValue,
                  min_, max_);
    return;
  }
  min_ = minValue;
  max_ = maxValue;
  Set(value_, false);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, false);
}

float Slider::Clamped(float v) const {
  // std::clamp needs its bounds in order; sorting them lets a range given backwards, such as
  // 10..0, work too.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  if (!IsFinite(v)) {
    Log::Warningf("Slider on {}: value {} refused", Object().name, v);
    return;
  }
  v = Clamped(v);
  if (v == value_) {
    ShowValue();  // a changed range may move the look without changing the value
    return;
  }
  value_ = v;
  // The value and the look are both up to date before listeners run, and a listener that sets the
  // same value again stops at the equality test above.
  ShowValue();
  if (notify) onValueChanged.Raise(v);
}

float Slider::NormalizedValue() const {
  if (min_ == max_) return 0;
  // The signs cancel in a backwards range: value 7.5 in 10..0 gives -2.5 / -10 = 0.25.
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
  if (!IsFinite(t)) {
    Log::Warningf("Slider on {}: normalized value {} refused", Object().name, t);
    return;
  }
  SetValue(min_ + (max_ - min_) * Clamp01(t));
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::OnStart() {
  ShowValue();
}

RectTransform* Slider::TravelRect() const {
  for (const Ref<RectTransform>& r : {handleRect, fillRect})
    if (RectTransform* rect = r.Get())
      if (RectTransform* parent = rect->ParentRect()) return parent;
  return Get<RectTransform>();
}

void Slider::OnPointerDown(const PointerEvent& e) {
  SetFromFinger(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  SetFromFinger(e.position);
}

bool Slider::AcceptsDrag(const PointerEvent& e) {
  Vec2 moved = e.position - e.pressPosition;
  return std::abs(moved[Axis()]) >= std::abs(moved[1 - Axis()]);
}

void Slider::SetFromFinger(Vec2 screenPoint) {
  RectTransform* travel = TravelRect();
  Vec2 local;
  if (!interactable || !travel || !travel->ScreenPointToLocalPoint(nullptr, screenPoint, &local)) return;
  UiRect r = travel->Rect();
  int axis = Axis();
  float length = r.Size()[axis];
  if (length <= 0) return;
  // With travel from -100 to 100, a finger at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float t = Clamp01((local[axis] - r.min[axis]) / length);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::ShowValue() {
  int axis = Axis();
  float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // At t = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
    fill->anchorMin[axis] = Reversed() ? 1 - t : 0;
    fill->anchorMax[axis] = Reversed() ? 1 : t;
  }
  if (RectTransform* handle = handleRect.Get())
    handle->anchorMin[axis] = handle->anchorMax[axis] = Reversed() ? 1 - t : t;
}

}  // namespace kb
