#include "devices/machines/gyroscope.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

float SignOf(float v) {
  return v < 0 ? -1.f : 1.f;
}  // sign(0) counts as +1

}  // namespace

float Gyroscope::DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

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
  const float strength = (scale.x * scale.y) * (scale.x * scale.y);
  const float spin = rigbody->AngularVelocity();
  rigbody->SetAngularVelocity(std::sqrt(std::abs(spin)) * SignOf(spin) * strength);
  const float off = DeltaAngle(Object().Angle(), inputData.at(kAngleSlot).value);
  rigbody->AddTorque(off * activationInput * kTorquePerDegree * strength);
}

void Gyroscope::OnFrame() {
  if (whir) whir->pitch = World::Get().time.timeScale;
}

}  // namespace kb
