#include "living/is_on_ground.h"

#include "living/human_controller.h"

namespace kb {

void IsOnGround::OnContactStay(const Contact&) {
  ticker = kGraceSteps;
}

void IsOnGround::OnPhysicsStep() {
  // A foot that is gone, dead or torn off stands on nothing.
  const bool attached = controller && controller->health > 0 && controller->rootIndex == 0;
  isGrounded = ticker > 0 && attached;
  if (isGrounded) ticker--;
}

}  // namespace kb
