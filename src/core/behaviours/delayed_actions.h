// Delayed actions: relays that pass the "Active" message on after a delay of game time, and a UI
// event fired after a delay of real time.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace kb {

// Passes "Active" on to `obj` `delay` seconds of scaled time after each "Active" it receives (so it
// waits while the world is paused). Every call starts a relay of its own; earlier ones keep running,
// so two calls on a repeating relay give two interleaved series.
class DelayActivate : public Component {
 public:
  Ref<SceneObject> obj;  // the target
  float delay = 0;       // seconds of game time
  bool repeat = false;   // true: every `delay` seconds until the component or its object goes away
  bool activateOnStart = true;

  static void DeclareMessages(Messages<DelayActivate>& m) {
    m.On("Active", &DelayActivate::Active);
    m.On("ActiveR", &DelayActivate::ActiveR);
  }

  void OnStart() override;
  void Active();
  // Sends "Active" to the target now; a target that does not answer it is a reported error.
  void ActiveR();

 private:
  float SafeDelay() const;
};

// Invokes boundEvent `delay` seconds of real time after EventInvoke; it runs during a pause too.
class DelayedEvent : public Component {
 public:
  Event<> boundEvent;

  void EventInvoke(float delay);
};

}  // namespace kb
