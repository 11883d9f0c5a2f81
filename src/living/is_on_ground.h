// IsOnGround: a foot's ground sensor. A foot is grounded while it is alive, attached to the main
// body, and touched something within the last `kGraceSteps` physics steps (also during the first
// steps after spawning).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class HumanController;

class IsOnGround : public Component {
 public:
  static constexpr int kGraceSteps = 10;

  bool isGrounded = false;
  Ref<HumanController> controller;  // template: the foot's limb
  int ticker = kGraceSteps;

  void OnContactStay(const Contact& contact) override;
  void OnPhysicsStep() override;
};

}  // namespace kb
