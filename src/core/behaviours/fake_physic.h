// FakePhysic: a cosmetic fall without a rigid body, for loose pieces: a short hop up and to the
// side, then a fall under a constant pull, spinning slowly, until the piece is far below the map.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class FakePhysic : public Component {
 public:
  static constexpr float kPullPerStep = 0.03f;  // world units per step, per step
  static constexpr float kRemoveBelowY = -30;   // world units

  float xShift = 0;    // world units per step, drawn in [-0.5, 0.5] before the first frame
  float yShift = 0;    // world units per step, drawn in [0.4, 0.7]
  float rotation = 0;  // degrees per step, drawn in [-0.2, 0.2]

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace kb
