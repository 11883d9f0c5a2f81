// CameraSoundEffect: muffles the effects as the camera zooms out, through the effects group's
// "EffectsLowpass" cut-off: 22000 Hz x clamp(1 / orthographic size, 0, 1). Up to size 1 nothing is
// filtered; at 5 the cut-off is 4400 Hz, at 10 it is 2200 Hz. It is a parameter of its own beside the
// level's "EffectsLowPass", and the mixer applies the lower of the two.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class CameraSoundEffect : public Component {
 public:
  static constexpr const char* kParameter = "EffectsLowpass";

  void OnFrame() override;

  // The cut-off in Hz for an orthographic size (world units, half the view's height); a size that
  // is not positive and finite leaves the sound open.
  static float CutOffFor(float orthographicSize);
};

}  // namespace kb
