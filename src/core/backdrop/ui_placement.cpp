/*
 * Two per-frame layout corrections, each working on the object's own rectangle and doing nothing
 * without one.
 */
#include "core/backdrop/ui_placement.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void BackShifter::OnStart() {
  rectTransform = Get<RectTransform>();
}

void BackShifter::OnFrame() {
  const RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  // Both ends are exclusive, so an element at exactly 75 or -75 rests. The push is always to the
  // left, even from the right half of the band.
  const float x = rect->anchoredPosition.x;
  // The layout phase turns the move into anchored position.
  if (x > -kBandHalfWidth && x < kBandHalfWidth)
    Object().SetPosition(Object().Position() - Vec3(kShiftPerFrame, 0, 0));
}

void ContainerAutoPosition::OnStart() {
  rectTransform = Get<RectTransform>();
}

void ContainerAutoPosition::OnFrame() {
  RectTransform* rect = rectTransform.Get();
  // The x is kept; a height of 300 gives a y of -150.
  if (rect) rect->anchoredPosition = Vec2(rect->anchoredPosition.x, -0.5f * rect->sizeDelta.y);
}

}  // namespace kb
