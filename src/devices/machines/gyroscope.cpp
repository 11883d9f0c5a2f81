/*
 * Damps the body's spin and then adds a torque towards the wanted angle, both scaled by size, at
 * each GetOutputData while on.
 */
#include "devices/machines/gyroscope.h"

#include <cmath>

#include "devices/device_math.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"

namespace kb {

void Gyroscope::AddInputData() {
  inputData.emplace_back("angle", 0);
}

void Gyroscope::GetOutputData() {
  const bool on = IsOn();
  if (indicator) indicator->SetActive(on);
  if (whir && on && !whir->IsPlaying()) whir->Play();
  if (whir && !on && whir->IsPlaying()) whir->Stop();
  if (!on || !rigbody) return;
  const Vec3 scale = Object().LocalScale();
  // Area squared: a gyroscope scaled to 2 by 2 has strength 16.
  const float strength = (scale.x * scale.y) * (scale.x * scale.y);
  const float spin = rigbody->AngularVelocity();
  // The root is taken of the magnitude and the sign put back; at scale 1 a spin of -100 becomes
  // -10.
  rigbody->SetAngularVelocity(std::sqrt(std::abs(spin)) * SignOf(spin) * strength);
  const float off = DeltaAngle(Object().Angle(), inputData.at(kAngleSlot).value);
  rigbody->AddTorque(off * activationInput * kTorquePerDegree * strength);
}

void Gyroscope::OnFrame() {
  if (whir) whir->pitch = World::Get().time.timeScale;
}

}  // namespace kb
