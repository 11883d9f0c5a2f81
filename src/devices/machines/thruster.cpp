/*
 * Turns activation into thrust, exhaust and heat. The base pass calls GetOutputData each physics
 * step, which runs Fire or Idle; these two switch the exhaust trigger, and OnTriggerStay scorches
 * only while that trigger is enabled. OnFrame keeps the sound's pitch equal to the time scale.
 */
#include "devices/machines/thruster.h"

#include <cmath>

#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/effectors.h"
#include "platform/scene/world.h"

namespace kb {

void Thruster::OnCreate() {
  // The base call builds slot 0 and then runs AddInputData, so "force" lands at index 1, where
  // kForceSlot looks for it.
  Mechanic::OnCreate();
  localProperties = Object().Get<Properties>();
}

void Thruster::AddInputData() {
  inputData.emplace_back("force", 600);
}

void Thruster::GetOutputData() {
  if (IsOn())
    Fire();
  else
    Idle();
}

void Thruster::Fire() {
  const Vec3 scale = Object().LocalScale();
  // With slot value 600, activation 0.5 and scale (-2, 1) this is 600 x 0.5 x 2 = 600; abs keeps
  // the sign when one axis is mirrored.
  const float force = inputData.at(kForceSlot).value * activationInput * std::abs(scale.x * scale.y);
  if (rigbody) rigbody->AddForce(Vec2(Object().TransformDirection(Vec3(0, force, 0))));
  if (effector) {
    effector->forceMagnitude = force * kExhaustShare;
    effector->forceAngle = Object().Angle() - 90;  // the exhaust blows out of the nozzle
  }
  if (thrustEffect) {
    thrustEffect->Object().SetLocalScale(Vec3(std::abs(scale.x), scale.y, 0));
    // Fire runs on every step while on, so the effect and the sound start only if they are not
    // already playing.
    if (!thrustEffect->IsPlaying()) thrustEffect->Play();
  }
  if (audioSource && !audioSource->IsPlaying()) audioSource->Play();
  if (forceCollider) forceCollider->SetEnabled(true);
  if (localProperties) localProperties->temperature += kSelfHeating;
}

void Thruster::Idle() {
  if (audioSource) audioSource->Stop();
  if (thrustEffect && thrustEffect->IsPlaying()) thrustEffect->Stop();
  if (forceCollider) forceCollider->SetEnabled(false);
}

void Thruster::OnFrame() {
  if (audioSource) audioSource->pitch = World::Get().time.timeScale;
}

void Thruster::OnTriggerStay(Collider& other) {
  // Our only trigger is the exhaust; another trigger (water, a sensor) is nothing to scorch.
  if (other.isTrigger || !forceCollider || !forceCollider->IsEnabled()) return;
  SceneObject& object = other.Object();
  if (HumanController* limb = object.Get<HumanController>()) {
    limb->Burn(kHumanBurn);
    // A limb takes burn damage only and skips the heating below.
    return;
  }
  Properties* properties = object.Get<Properties>();
  // A part without Properties of its own passes the heat to its root's; the thruster's own are
  // left out, as Fire already warms them.
  if (!properties) properties = object.Root().Get<Properties>();
  if (!properties || properties == localProperties.Get()) return;
  if (properties->canBurn) properties->Burn(kObjectBurn);
  properties->temperature += kExhaustHeat;
}

}  // namespace kb
