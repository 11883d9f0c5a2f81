/*
 * Turns a stuck needle into an injection. The inherited IsStuck tells whether the touched body
 * holds the needle; if so, the contact stops collisions between them, then sends the effect to a
 * limb or loads it into a water gun. TipPosition serves the motion, the message and the visible
 * squirt alike.
 */
#include "living/medical/syringe.h"

#include "core/global_setting.h"
#include "core/properties.h"
#include "core/sound_controller.h"
#include "devices/sprays/spray.h"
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
  // Kept per frame; the physics step subtracts the tip's current place from it, which gives a
  // displacement, not a speed per second.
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
  // A needle without an effect still slides in, since the collisions were dropped above.
  if (effectName.empty()) return;
  SceneObject& target = touching->Object();
  HumanController* limb = target.tag == kRagdoll ? target.Get<HumanController>() : nullptr;
  const bool waterGun = target.name.find("Watergun") != std::string::npos;
  for (int i = 0; i < contact.pointCount; i++) {
    // isOnEffect is read afresh for each contact point, so a limb that sets it on the first
    // message gets no second one from this contact.
    if (limb && !limb->isOnEffect) {
      target.Send(effectName, target.InverseTransformPoint(TipPosition()), true);
      ShowInjection();
    }
    if (waterGun) Fill(target);
  }
}

void Syringe::Fill(SceneObject& waterGun) {
  Spray* spray = waterGun.Get<Spray>();
  if (!spray) return;
  spray->effectName = effectName;
  // An opaque fluid sprays at alpha 43/255, about 0.17, with its hue unchanged.
  spray->effectColor = fluidColor * Color(1, 1, 1, kSprayOpacity);
  spray->SetColor();
  spray->SetEffect();
}

void Syringe::ShowInjection() {
  if (injectEffect) World::Get().Instantiate(injectEffect.Root(), {}, TipPosition(), Quat(1, 0, 0, 0));
  if (AudioSource* s = source.Get(); s && !injectSounds.empty())
    s->PlayOneShot(injectSounds[Rng().Range(0, int(injectSounds.size()))]);
}

}  // namespace kb
