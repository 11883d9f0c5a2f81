#include "living/medical/syringe.h"

#include "core/global_setting.h"
#include "core/properties.h"
#include "core/sound_controller.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

const Tag kRagdoll("Ragdoll");

}  // namespace

Vec3 Syringe::TipPosition() const {
  return hitPos ? hitPos->Position() : Object().Position();
}

void Syringe::OnStart() {
  BladeScript::OnStart();  // the camera's sound controller, for the stab sound
  properties = Get<Properties>();
  materialFilter = kNeedleFilter;
}

void Syringe::OnFrame() {
  if (AudioSource* s = source.Get()) s->pitch = World::Get().time.timeScale;
  lastPos = TipPosition();
}

void Syringe::OnPhysicsStep() {
  velocity = lastPos - TipPosition();
  DropGoneBodies();
}

void Syringe::OnContactBegin(const Contact& contact) {
  Body* other = contact.otherBody.Get();
  Collider* touching = contact.otherCollider.Get();
  if (!other || !touching || !IsStuck(*other)) return;
  // The needle slides on inside without bouncing off.
  if (properties)
    for (const Ref<Collider>& needle : blades)
      if (needle) properties->AddCollidersIgnore(*needle, *touching);
  SceneObject& limb = touching->Object();
  HumanController* controller = limb.Get<HumanController>();
  if (!(limb.tag == kRagdoll) || !controller || effectName.empty()) return;
  for (int i = 0; i < contact.pointCount; i++) {
    if (controller->isOnEffect) break;
    limb.Send(effectName, limb.InverseTransformPoint(TipPosition()), true);
    ShowInjection();
  }
}

void Syringe::ShowInjection() {
  if (injectEffect) World::Get().Instantiate(injectEffect.Root(), {}, TipPosition(), Quat(1, 0, 0, 0));
  if (AudioSource* s = source.Get(); s && !injectSounds.empty())
    s->PlayOneShot(injectSounds[Rng().Range(0, int(injectSounds.size()))]);
}

}  // namespace kb
