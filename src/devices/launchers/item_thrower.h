// ItemThrower: a launcher that throws a whole object (a rocket, a grenade, an arrow) with a force.
//
// While its activation input is on (the trigger, a link) or `isShooting` is held it throws one
// object every `shootingDelay` seconds of game time; "Active" throws one at once. A thrower with an
// animator throws only while its "Shoot" is false: the animation sets it back and may itself call
// the throw through the "Shot" message. With `shootingDelay` 0 held fire only sets "Shoot".
//
// The thrown object leaves `objThrower` at its angle + `rotationAddition` (degrees), takes the
// thrower's scale and never collides with the thrower itself. A mirrored thrower (negative world
// x-scale) turns the object round and throws it the other way.
#pragma once

#include "devices/mechanic.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"

namespace kb {

class Animator;
class AudioSource;
class Properties;

class ItemThrower : public Mechanic {
 public:
  Ref<Animator> shootingAnimator;  // optional: has the bool "Shoot"
  Template obj;                    // the object thrown
  Ref<SceneObject> objThrower;     // launch point; its z angle aims the throw
  Ref<AudioSource> shootSound;     // optional
  float rotationAddition = 90;     // degrees added to the launch point's angle
  float force = 100;               // N, applied for one physics step
  float shootingDelay = 1;         // seconds between throws while held
  float shootingSpread = 0;        // degrees either side of the aim, drawn per throw
  bool isShooting = false;         // held fire
  Event<> onShoot;                 // raised at each throw
  float ticker = 0;                // cooldown left, seconds; runs down only while firing
  Ref<Properties> properties;      // the thrower's own, taken before the first frame

  static void DeclareMessages(Messages<ItemThrower>& m);
  void OnStart() override;
  void OnFrame() override;

  // One throw, unless the animation of the last one still plays.
  void Active() override;
  // Starts the throwing animation; the throw comes from its "Shot" event.
  void Activate();
  // The throw itself; also the "Shot" event of the throwing animation.
  void Shot() { Throw(); }
  // The throw; returns the thrown object (empty without an object or a launch point).
  Ref<SceneObject> Throw();

 private:
  void IgnoreThrower(SceneObject& thrown) const;
  void Push(SceneObject& thrown) const;
};

}  // namespace kb
