// ScalingWindow: a window that scales in from nothing when it begins, and scales out to nothing and
// removes itself when closed, with the UI click. Closing while still opening shrinks from the scale
// it has reached. The tutorial pop-up and the colour dialog are made this way.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class ScalingWindow : public Component {
 public:
  float lerpTime = 0.3f;  // seconds of unscaled time
  Vec3 startScale{0}, targetScale{0};
  double timeStartedLerping = 0;
  bool isClosing = false;

 protected:
  // From nothing towards `open`.
  void ScaleIn(Vec3 open);
  // Eases the scale one frame on; once closed down to nothing, removes the window.
  void StepScale();
  // Starts shrinking away. Ignored while already closing: a second close plays no second click.
  void ScaleOut();
};

}  // namespace kb
