// Piston: a rod that slides out of its housing while on and back in while off, pushing whatever
// lies on it. The distance joint between housing and rod sets the stroke: each physics step it
// moves by slot 1 "speed" / 100 x sy world units, between `startDist` and `maxDist` (x sy). A
// negative speed runs it the other way round.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class AudioSource;
class Body;
class DistanceJoint;

class Piston : public Mechanic {
 public:
  static constexpr int kSpeedSlot = 1;
  static constexpr float kStepsPerUnit = 100;  // slot 1 / this = travel per step at scale 1
  static constexpr float kShake = 1;           // N: the rod's jitter while it moves

  float maxDist = 0.26f;    // world units at scale 1
  float startDist = 0.02f;  // world units at scale 1
  Ref<DistanceJoint> distJoint;
  Ref<Body> rigbody;      // the housing's body
  Ref<Body> partRigbody;  // the rod's
  Ref<AudioSource> audioSource;
  float lastDist = 0;

  void AddInputData() override;
  void GetOutputData() override;
  // Removes the piston when its rod is gone; keeps the motor's pitch with the time scale.
  void OnFrame() override;
};

}  // namespace kb
