// Placement helpers for UI elements: one that pushes an element out of the centre band, one that
// keeps a growing container hung from its top edge.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class RectTransform;

// While its anchored x lies strictly inside (-kBandHalfWidth, kBandHalfWidth), its object moves
// kShiftPerFrame world units to the left each frame.
class BackShifter : public Component {
 public:
  static constexpr float kBandHalfWidth = 75;  // canvas units
  static constexpr float kShiftPerFrame = 10;  // world units

  Ref<RectTransform> rectTransform;  // its own

  void OnStart() override;
  void OnFrame() override;
};

// Each frame sets its anchored y to minus half its height, so that as its content grows the
// container stays hung from its top edge.
class ContainerAutoPosition : public Component {
 public:
  Ref<RectTransform> rectTransform;  // its own

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
