// FireGlow: the light and crackle of a fire effect follow its flames.
//
// On the fire effect's root, beside its flame system. While the flames play, the light flickers
// round `intensity` scaled by the flame size (a dying fire dims as it shrinks) and the crackle plays
// at `volume`; once they stop, both fade out over `fadeTime`, and the effect's particle system
// removes the object when its last particle is gone. Fires whose lights overlap share one
// fire's brightness between them, so that a burning body of many limbs lights its surroundings
// as one fire does instead of adding up to a white disc.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class AudioSource;
class Light2D;

class FireGlow : public Component {
 public:
  Ref<Light2D> light;        // template
  Ref<AudioSource> crackle;  // template: a looping source on a child
  float intensity = 1;       // the light's mean intensity at full flame size
  float flicker = 0.25f;     // share of the intensity that flickers
  float volume = 0.5f;       // the crackle's linear volume at full flame size
  float fadeTime = 0.6f;     // seconds to go dark and quiet once the flames stop

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // How many enabled fires, this one included, have their light centre within this fire's light.
  int OverlappingFires() const;

 private:
  static inline std::vector<FireGlow*> enabled_;  // every enabled fire of the world
  float phase_ = 0;                               // seconds, so that fires started together flicker apart
  float level_ = 1;                               // 0..1, faded out after the flames stop
};

}  // namespace kb
