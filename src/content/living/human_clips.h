// The human's animation: its clips (idle, walk, walk backward, "Sit", panic) and the state machine
// that picks one from the parameters AnimationController feeds it. Clips drive each limb's
// `restRotation` (degrees from the upper body's rotation) and `force` (pose gain).
#pragma once

#include "platform/animation/animator_controller.h"

namespace kb {

struct HumanClips {
  ClipRef idle, walk, walkBackward, sit, panic;
  ControllerRef controller;
};

// Built once; shared by every human.
const HumanClips& GetHumanClips();

}  // namespace kb
