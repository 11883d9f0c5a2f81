/*
 * Active only flips the flag; OnFrame carries it to the body, writing only when the two differ.
 */
#include "devices/machines/rotation_lock.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"

namespace kb {

void Gyro::Active() {
  toggle = !toggle;
  if (clunk) clunk->Play();
}

void Gyro::OnStart() {
  rb = Object().Get<Body>();
  if (rb) rb->SetSleepingAllowed(false);
}

void Gyro::OnFrame() {
  if (rb && rb->FixedRotation() != toggle) rb->SetFixedRotation(toggle);
}

}  // namespace kb
