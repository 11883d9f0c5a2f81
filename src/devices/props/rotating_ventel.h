// RotatingVentel: the turning blades of a fan. Each physics step it turns its object about the
// world's z axis by kStepDegrees (60 degrees a second at the 0.005 s step), counter-clockwise on
// screen whether or not the fan is mirrored.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class RotatingVentel : public Component {
 public:
  static constexpr float kStepDegrees = 0.3f;

  void OnPhysicsStep() override;
};

}  // namespace kb
