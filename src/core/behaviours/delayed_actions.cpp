/*
 * Turns a call into a later one by starting a coroutine or a repeating message. Active schedules
 * ActiveR, which does the actual sending, while EventInvoke schedules a raise of its event. Both
 * pass their delay through RepairedDelay first.
 */
#include "core/behaviours/delayed_actions.h"

#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// A repeating call needs a period above zero, or it would fire without end within one frame.
constexpr float kMinRepeatPeriod = 0.001f;  // seconds

Routine RelayAfter(DelayActivate& relay, float seconds) {
  co_await Wait::Seconds(seconds);
  relay.ActiveR();
}

Routine InvokeAfter(Event<>& event, float seconds) {
  co_await Wait::RealSeconds(seconds);
  event.Raise();
}

// Negative, infinite and NaN delays become 0 with a warning, so -2 acts at the earliest chance
// instead of failing.
float RepairedDelay(float delay, const char* who) {
  if (std::isfinite(delay) && delay >= 0) return delay;
  Log::Warningf("{}: the delay {} is not a time; 0 is used", who, delay);
  return 0;
}

}  // namespace

void DelayActivate::OnStart() {
  if (activateOnStart) Active();
}

float DelayActivate::SafeDelay() const {
  return RepairedDelay(delay, "DelayActivate");
}

void DelayActivate::Active() {
  const float seconds = SafeDelay();
  if (repeat) {
    const float period = std::max(seconds, kMinRepeatPeriod);
    // The name must match the one registered in DeclareMessages. The first call also waits one
    // period.
    InvokeRepeating("ActiveR", period, period);
  } else {
    StartRoutine(RelayAfter(*this, seconds));
  }
}

void DelayActivate::ActiveR() {
  SceneObject* target = obj.Get();
  if (!target) {
    Log::Error(fmt::format("DelayActivate on \"{}\": its target is gone or was never set", Object().name));
    return;
  }
  // The target may itself be a DelayActivate, so relays can be chained: delays of 2 and 3 seconds
  // add up to 5.
  target->Send("Active", {}, /*requireReceiver=*/true);
}

void DelayedEvent::EventInvoke(float delay) {
  StartRoutine(InvokeAfter(boundEvent, RepairedDelay(delay, "DelayedEvent")));
}

}  // namespace kb
