// Gyroscope: while on it kills most of its body's spin and turns it towards slot 1 "angle"
// (degrees, world), the shorter way round. Its strength grows with the square of its area, so a
// scaled-up gyroscope holds a larger craft.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class AudioSource;
class Body;

class Gyroscope : public Mechanic {
 public:
  static constexpr int kAngleSlot = 1;
  static constexpr float kTorquePerDegree = 3;  // N m per degree off the angle, at scale 1

  Ref<SceneObject> indicator;  // shown while on
  Ref<Body> rigbody;
  Ref<AudioSource> whir;  // loops while on

  void AddInputData() override;
  void GetOutputData() override;
  void OnFrame() override;
};

}  // namespace kb
