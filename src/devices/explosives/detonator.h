// Detonator: the fuse of an explosive. Arming starts its visuals and fuse sound, sends "Activate"
// to its own object (the explosive's parts listen) and, after `delay` seconds of game time,
// detonates it. An explosive is armed once: later calls change nothing.
//
// The blast itself (force, fragments, flash) comes with the explosives; they hear `onDetonate`.
#pragma once

#include "devices/mechanic.h"
#include "platform/scene/event.h"

namespace kb {

class Animator;
class AudioSource;

class Detonator : public Mechanic {
 public:
  static constexpr float kDefaultDelay = 3;  // seconds of game time from arming to the blast

  float delay = kDefaultDelay;
  Ref<Animator> granadeActivation;  // optional: gets the trigger "Activate" when armed
  Ref<AudioSource> fuseSound;       // optional: played once when armed
  bool acivated = false;            // armed; never cleared
  bool detonated = false;
  Event<> onDetonate;  // raised once, when the fuse has burnt down

  static void DeclareMessages(Messages<Detonator>& m);
  // Arms the explosive when it is not armed yet; otherwise nothing.
  void Active();

 private:
  Routine Fuse();
};

}  // namespace kb
