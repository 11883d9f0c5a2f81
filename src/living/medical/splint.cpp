/*
 * Sets a limb's bone and sets it again after later breaks. Overlap at start-up and a later touch
 * both end in WearToObj, which checks the limb, moves and sizes the splint and records the limb in
 * connectedHumanController. OnFrame works from that reference, so a splint that was never fastened
 * does nothing there.
 */
#include "living/medical/splint.h"

#include <algorithm>

#include "core/properties.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/medical/fastening.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

void Splint::PlaySound(const AudioClip& clip, float volume) {
  medical::PlayFrom(clip, volume, Object().Position(), &Object());
}

void Splint::PlayWearSound() {
  if (!wearSounds.empty()) PlaySound(wearSounds[Rng().Range(0, int(wearSounds.size()))], kWearVolume);
}

void Splint::OnCreate() {
  root = Object().Root().Self();
}

void Splint::OnStart() {
  if (!medical::IsLoose(Object())) return;
  for (Collider* other : medical::Overlapping(Object())) {
    if (!medical::LimbOf(other->Object())) continue;
    PlayWearSound();
    WearToObj(other->Object().Self(), true);
  }
}

void Splint::OnContactBegin(const Contact& contact) {
  Collider* touched = contact.otherCollider.Get();
  if (!touched || !medical::LimbOf(touched->Object()) || !medical::IsLoose(Object())) return;
  WearToObj(touched->Object().Self(), true);
}

void Splint::OnFrame() {
  // A bone that breaks again under the splint is set again.
  if (HumanController* limb = connectedHumanController.Get(); limb && limb->isBoneBreak) limb->HealBone();
}

// The refusals come before the first change, so a failed call leaves the splint as it was. Once
// weared is set, later calls return at once and the gifts cannot repeat.
void Splint::WearToObj(Ref<SceneObject> obj, bool playSound) {
  HumanController* limb = obj ? medical::LimbOf(*obj) : nullptr;
  SceneObject& self = Object();
  // Only a limb that hangs on a joint has a bone to set.
  if (!limb || !limb->hinge || !limb->hinge->connectedBody || !self.Get<Body>() || weared) return;
  for (Joint* joint : self.GetAll<Joint>()) World::Get().Destroy(Ref<Component>(joint));
  if (playSound) PlayWearSound();

  medical::PlaceOn(self, *obj, sortingPos);
  // The hinge's anchor is in the limb's own space, so it can be added to the local position
  // PlaceOn leaves; an anchor x of 0.1 adds 0.085.
  Vec2 joint = limb->hinge->anchor;
  self.SetLocalPosition(self.LocalPosition() + Vec3(joint.x - kJointShift, joint.y, 0));

  const float width = medical::LimbSpriteWidth(*obj);
  if (SpriteRenderer* renderer = self.Get<SpriteRenderer>()) {
    float height =
        renderer->drawMode == SpriteDrawMode::Simple ? renderer->sprite.Size().y : renderer->size.y;
    medical::DrawWithLimb(*renderer, *obj, Vec2(width + kPictureOutset, height));
  }
  // A limb narrower than 0.08 would shrink the box below 0.02 or even past zero, so the width
  // stops there.
  if (BoxCollider* box = self.Get<BoxCollider>()) box->size.x = std::max(width - kColliderInset, 0.02f);
  if (limb->properties) medical::KeepLimbSize(*limb->properties);
  connectedHumanController = Ref<HumanController>(limb);
  if (Properties* own = self.Get<Properties>()) medical::JoinHuman(self, *own, *limb);
  medical::DropBody(self);
  trgObject = obj;
  weared = true;
  medical::CountOn(*limb, self);

  // Called whether or not the bone is broken now; later breaks are left to OnFrame.
  limb->HealBone();
  limb->health += kHealthGift;
  if (Head* head = limb->headScript.Get()) head->integrity += kBrainGift;
}

void Splint::TakeOff() {
  medical::TakeOff(Object(), connectedHumanController.Get(), otherParts);
}

}  // namespace kb
