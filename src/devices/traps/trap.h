// Trap: a spring trap that snaps shut on what enters it. Activating it re-opens it: at most once
// per cool-down of 2 s of game time it plays its "Activate" animation and lets go of the body it
// holds.
//
// Catching (the sensor and the joint that holds the body) comes with the traps.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class Animator;
class Body;
class Joint;

class Trap : public Mechanic {
 public:
  static constexpr float kCoolDown = 2;  // seconds of game time between two activations

  float ticker = 0;         // seconds of cool-down left; at or below 0 the trap can be activated
  Ref<Animator> animator;   // optional: gets the trigger "Activate"
  Ref<Body> trapped;        // the body it holds, or none
  Ref<Joint> trappedJoint;  // the joint that holds it, removed when the trap lets go

  static void DeclareMessages(Messages<Trap>& m);
  // Re-opens the trap when its cool-down has run out; during the cool-down nothing.
  void Active();
  void OnFrame() override;

 private:
  void Release();
};

}  // namespace kb
