// A slider: a value between minValue and maxValue, shown by a fill rectangle growing from the
// start edge and a handle at the value's place. A finger sets it wherever it presses or drags on
// the slider, so the handle need not be hit exactly on a small screen.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/event.h"
#include "platform/ui/event_system.h"

namespace kb {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  // Raised with the new value whenever it changes, by a finger or SetValue; never by the silent setter.
  Event<float> onValueChanged;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Its anchors span the start edge to the value along the slider's axis (the other axis is kept).
  Ref<RectTransform> fillRect;
  // Its anchors sit at the value along the axis. Its parent's rectangle is the handle's travel,
  // which fingers map onto the range; without a handle, the fill's parent, else the slider itself.
  Ref<RectTransform> handleRect;
  bool interactable = true;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  // Non-finite bounds are refused with a warning; the value is re-clamped silently.
  void SetRange(float minValue, float maxValue);
  void SetWholeNumbers(bool whole);

  float Value() const { return value_; }
  // Clamps to the range and, with whole numbers, rounds; NaN and infinity are refused.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction of the range, 0 at minValue (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnStart() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  // Only drags mostly along its axis: a slider in a scrolling list lets the list take the rest.
  bool AcceptsDrag(const PointerEvent& e) override;

 private:
  int Axis() const;
  bool Reversed() const;
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void SetFromFinger(Vec2 screenPoint);
  void ShowValue();
  RectTransform* TravelRect() const;
  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace kb
