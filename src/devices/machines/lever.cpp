/*
 * Reads the handle's angle into an on or off activation value, with a sound at each change.
 */
#include "devices/machines/lever.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

bool Lever::IsThrown(float degrees) {
  float z = std::fmod(degrees, 360.f);
  // fmod keeps the sign of its input, so a handle at -90 is brought to 270, which reads as on.
  if (z < 0) z += 360;
  return z > kOnFrom && z < kOnTo;
}

void Lever::GetOutputData() {
  if (!joint || !joint->connectedBody) return;
  const bool on = IsThrown(joint->connectedBody->Object().LocalAngle());
  activationInput = on ? 1.f : 0.f;
  if (indicator) indicator->SetActive(on);
  if (on != lastThrown_ && throwSound) throwSound->Play();
  lastThrown_ = on;
}

void Lever::OnFrame() {
  if (!joint || !joint->connectedBody) World::Get().Destroy(Object().Self());
}

}  // namespace kb
