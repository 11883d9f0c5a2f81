/*
 * Drives a Light2D's intensity from accumulated game time and switches the light off when the fade
 * ends.
 */
#include "devices/explosives/blast_light.h"

#include <algorithm>

#include "platform/render/light2d.h"
#include "platform/scene/world.h"

namespace kb {

float BlastLight::IntensityAt(float seconds) const {
  if (!(duration > 0)) return 0;
  // With peak 3 and duration 0.4, 0.2 seconds in leaves 0.5 and gives 0.75.
  const float left = std::clamp(1 - seconds / duration, 0.0f, 1.0f);
  return peak * left * left;
}

void BlastLight::OnStart() {
  if (Light2D* l = light.Get()) l->intensity = IntensityAt(0);
}

void BlastLight::OnFrame() {
  elapsed += World::Get().time.deltaTime;
  Light2D* l = light.Get();
  if (!l) return;
  l->intensity = IntensityAt(elapsed);
  if (elapsed >= duration) l->SetEnabled(false);
}

}  // namespace kb
