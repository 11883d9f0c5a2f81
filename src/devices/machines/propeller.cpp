/*
 * Pushes its body along the local x axis while on, and runs a spin value that lags behind the
 * switch. GetOutputData applies the push, moves the spin up or down, switches the blade triggers
 * and then derives the wash and the blade angle from the new spin. The trigger callbacks do the
 * cutting: OnTriggerStay deals damage and starts the chips and grinding, and OnTriggerEnd stops
 * them and plays a chop.
 */
#include "devices/machines/propeller.h"

#include <algorithm>
#include <cmath>

#include "core/breakable.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/effectors.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

constexpr float kChipsAbove = 0.01f;  // world units over the cut point, along the blade

}  // namespace

// Only the first letter of the material's name counts, and an unnamed material gives no chips.
bool Propeller::Chips(const Collider& collider) {
  const std::string& name = collider.material.name;
  if (name.empty()) return false;
  const char code = name.front();
  return code == 'b' || code == 'h' || code == 'e' || code == 'n';
}

void Propeller::AddInputData() {
  inputData.emplace_back("force", 250);
  inputData.emplace_back("", 0);
}

float Propeller::Spin() const {
  return inputData.at(kSpinSlot).value;
}

// The clamp lets callers add or subtract freely: 5 + 0.1 stays 5, and 0.02 - 0.03 becomes 0.
void Propeller::SetSpin(float spin) {
  inputData.at(kSpinSlot) = GateData("", std::clamp(spin, 0.f, kMaxSpin));
}

bool Propeller::OnNoCollisionLayer() const {
  return Object().Layer() == kNoCollisionLayer;
}

void Propeller::GetOutputData() {
  const bool on = IsOn();
  if (on) {
    const Vec3 scale = Object().LocalScale();
    // The push grows with area: force 250 at activation 1 and a scale of 2 by 2 gives 1000. If one
    // scale axis is negative the push turns round.
    const float push = inputData.at(kForceSlot).value * activationInput * scale.x * scale.y;
    if (rigbody) rigbody->AddForce(Vec2(Object().TransformDirection(Vec3(push, 0, 0))));
    if (audioSource && !audioSource->IsPlaying()) audioSource->Play();
    SetSpin(Spin() + kSpinUp);
  } else {
    SetSpin(Spin() - kSpinDown);
    if (audioSource) audioSource->Stop();
  }
  SetBlades(on);
  const float wash = OnNoCollisionLayer() ? 0 : Spin() * kWashPerSpin;
  // The wash blows back along the propeller's axis, away from where it pulls.
  const float washAngle = Object().Angle() + (Object().WorldScale().x < 0 ? 0.f : 180.f);
  for (AreaEffector* effector : {upBladeEffector.Get(), downBladeEffector.Get()})
    if (effector) {
      effector->forceMagnitude = wash;
      effector->forceAngle = washAngle;
    }
  // The angle is advanced by the spin in degrees per step and wrapped: 88 + 5 gives 3.
  bladeAngle_ = std::fmod(bladeAngle_ + Spin(), 90.f);
  if (bladeContainer) bladeContainer->SetLocalRotation(FromEuler(Vec3(bladeAngle_, 0, 0)));
}

void Propeller::SetBlades(bool on) {
  if (indicator) indicator->SetActive(on);
  if (upBlade) upBlade->SetEnabled(on);
  if (downBlade) downBlade->SetEnabled(on);
}

// The side is judged in the propeller's own frame, so it holds at any rotation; a point exactly on
// the axis counts as the lower side.
ParticleSystem* Propeller::SideOf(Vec2 p) const {
  const bool above = Object().InverseTransformPoint(Vec3(p, 0)).y > 0;
  return above ? upParticleSystem.Get() : downParticleSystem.Get();
}

void Propeller::OnTriggerStay(Collider& other) {
  // Our only triggers are the blades; another trigger (water, a sensor) is nothing to cut.
  if (other.isTrigger || !IsOn() || OnNoCollisionLayer() || !upBlade) return;
  const Vec2 p = other.ClosestPoint(Vec2(upBlade->Object().Position()));
  // Damage comes before the material test, so hard things are hurt without spraying chips. A limb
  // is hit as a limb even if it also has a Breakable.
  if (HumanController* limb = other.Object().Get<HumanController>())
    limb->Hit(Vec3(p, 0), kCutDamage);
  else if (Breakable* breakable = other.Object().Get<Breakable>())
    breakable->Hit(kCutDamage);
  if (!Chips(other)) return;
  if (ParticleSystem* chips = SideOf(p)) {
    if (!chips->IsPlaying()) chips->Play();
    SceneObject& blade = upBlade->Object();
    // Keeps only the cut's position along the blade and sets the sideways part to 0, so the chips
    // spray from the blade's centre line.
    const float along = blade.InverseTransformPoint(Vec3(p, 0)).y + kChipsAbove;
    chips->Object().SetPosition(blade.TransformPoint(Vec3(0, along, 0)));
  }
  if (cutAudioSource && !cutAudioSource->IsPlaying()) cutAudioSource->Play();
}

void Propeller::OnTriggerEnd(Collider& other) {
  if (other.isTrigger || !upBlade) return;
  const Vec2 p = other.ClosestPoint(Vec2(upBlade->Object().Position()));
  if (ParticleSystem* chips = SideOf(p)) chips->Stop();
  // The grinding stops before the layer test below, so moving to the no-collision layer in mid-cut
  // cannot leave it playing through this call; only the chop is skipped.
  if (cutAudioSource) cutAudioSource->Stop();
  if (OnNoCollisionLayer() || cutSounds.empty() || !cutShortAudioSource) return;
  cutShortAudioSource->PlayOneShot(cutSounds[Rng().Range(0, static_cast<int>(cutSounds.size()))]);
}

void Propeller::OnFrame() {
  const float pitch = World::Get().time.timeScale;
  for (AudioSource* source : {audioSource.Get(), cutAudioSource.Get(), cutShortAudioSource.Get()})
    if (source) source->pitch = pitch;
}

}  // namespace kb
