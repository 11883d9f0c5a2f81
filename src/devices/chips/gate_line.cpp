/*
 * Keeps each wire attached to its two pins by laying it out again every late frame, so a wire
 * follows gates that are dragged. The pins' screen positions are converted to the wire container's
 * frame, which makes the length come out in canvas units at any zoom.
 */
#include "devices/chips/gate_line.h"

#include <cmath>

#include "devices/chips/gate_drag.h"
#include "devices/chips/gate_pins.h"
#include "devices/chips/global_vs_editor.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void GateLine::Stretch(Vec2 toScreen) {
  RectTransform* rect = line.Get();
  SceneObject* space = Object().ParentPtr();
  GateOutput* from = gateOutput.Get();
  if (!rect || !space || !from) return;
  // Worked in the wire container's frame, where the wire's anchored position is its start.
  const Vec2 start = LocalPoint(*space, Vec2(from->Object().Position()));
  const Vec2 end = LocalPoint(*space, toScreen);
  const Vec2 d = end - start;
  const float length = glm::length(d);
  rect->anchoredPosition = start;
  rect->sizeDelta.y = length;
  // A wire of no length has no direction, and dividing by it would fail, so the last angle stays.
  if (length > 0) {
    const Vec2 up = d / length;
    // The angle is counted from the up axis: an end straight to the right, up = (1, 0), gives -90
    // degrees.
    Object().SetLocalAngle(-std::atan2(up.x, up.y) * kDegreesPerRadian);  // its up axis at the end
  }
}

void GateLine::OnLateFrame() {
  GateOutput* from = gateOutput.Get();
  if (!from) {
    RemoveNow(Object());
    // This component goes with its object, so nothing may be touched after the removal.
    return;
  }
  GateInput* to = gateInput.Get();
  if (!to) return;  // still being drawn
  if (Image* picture = image.Get())
    picture->color = to->localInputType == inputType::Auto || to->localInputType == from->localOutputType
                         ? MatchColor()
                         : MismatchColor();
  Stretch(Vec2(to->Object().Position()));
}

}  // namespace kb
