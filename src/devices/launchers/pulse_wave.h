// PulseWave: the push of a pulse. When it starts it gives every body whose centre of mass lies in
// its cone (along its +x, or -x when mirrored) a change of speed away from its origin that fades to
// nothing at its reach. Heavy things take at most `maxImpulse`, so a human flies and a crate slides.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class PulseWave : public Component {
 public:
  float reach = 5;          // world units
  float halfAngle = 28;     // degrees either side of the axis
  float speedChange = 9;    // world units per second given at the origin
  float maxImpulse = 40;    // N s to any one body
  float startDistance = 0;  // the cone starts this far out (world units), past the emitter's own parts

  void OnStart() override;
};

}  // namespace kb
