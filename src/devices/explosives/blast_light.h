// BlastLight: the light a blast throws on its surroundings, bright at once and fading out over
// `duration` seconds of game time (it holds while the world is paused).
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Light2D;

class BlastLight : public Component {
 public:
  Ref<Light2D> light;     // template
  float peak = 3;         // template: the light's intensity at the blast
  float duration = 0.4f;  // template: seconds to fade out
  float elapsed = 0;

  // The intensity `elapsed` seconds after the blast: peak, falling off quadratically to 0.
  float IntensityAt(float seconds) const;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
