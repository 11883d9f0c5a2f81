/*
 * Lets a loose bandage become a fixed part of a limb. OnStart covers a bandage spawned over a limb
 * and OnContactBegin one that touches a limb later; both end in WearToObj, which the save loader
 * also calls directly, without sound. WearToObj places the item, swaps its picture, shrinks its
 * collider, gives up its body and then heals, while `weared` makes sure this happens once.
 */
#include "living/medical/bandage.h"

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
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

void Bandage::PlaySound(const AudioClip& clip, float volume) {
  medical::PlayFrom(clip, volume, Object().Position(), &Object());
}

void Bandage::PlayWearSound() {
  if (!wearSounds.empty()) PlaySound(wearSounds[Rng().Range(0, int(wearSounds.size()))], kWearVolume);
}

void Bandage::OnStart() {
  if (!medical::IsLoose(Object())) return;
  // Limbs drawn in front come first, so the front one gets the bandage; the `weared` test turns
  // away the calls for those behind it.
  for (Collider* other : medical::Overlapping(Object())) {
    if (!medical::LimbOf(other->Object())) continue;
    PlayWearSound();
    WearToObj(other->Object().Self(), true);
  }
}

void Bandage::OnContactBegin(const Contact& contact) {
  Collider* touched = contact.otherCollider.Get();
  if (!touched || !medical::LimbOf(touched->Object()) || !medical::IsLoose(Object())) return;
  WearToObj(touched->Object().Self(), true);
}

void Bandage::WearToObj(Ref<SceneObject> obj, bool playSound) {
  Log::Info("Weared");
  HumanController* limb = obj ? medical::LimbOf(*obj) : nullptr;
  SceneObject& self = Object();
  // A body is required here, as DropBody removes it further down. Returning before any change
  // means a refused call neither moves the item nor heals twice.
  if (!limb || !self.Get<Body>() || weared) return;
  for (Joint* joint : self.GetAll<Joint>()) World::Get().Destroy(Ref<Component>(joint));
  if (playSound) PlayWearSound();

  // Where it touched: the point of the limb closest to the bandage, as the height along the limb.
  const Collider* limbCollider = obj->Get<Collider>();
  // The touched point has to be read before PlaceOn, which moves the bandage to the limb's own
  // position. Only the height in limb space is kept: a touch 0.2 above the limb's origin gives a
  // local shift of 0.2, centred across the limb.
  Vec2 near = limbCollider ? limbCollider->ClosestPoint(Vec2(self.Position())) : Vec2(obj->Position());
  float across = obj->InverseTransformPoint(Vec3(near, obj->Position().z)).y;
  medical::PlaceOn(self, *obj, sortingPos);
  self.SetLocalPosition(self.LocalPosition() + Vec3(0, across, 0));

  const float width = medical::LimbSpriteWidth(*obj);
  if (SpriteRenderer* renderer = self.Get<SpriteRenderer>()) {
    // The roll's height must be taken before its sprite is replaced. A roll 0.3 high becomes a
    // wrap 0.1 high; one of 0.2 or less stops at 0.02.
    float height =
        (renderer->drawMode == SpriteDrawMode::Simple ? renderer->sprite.Size().y : renderer->size.y);
    renderer->sprite = bandageTiles;
    // Set before DrawWithLimb, which would turn a Simple renderer into a Sliced one but leaves
    // Tiled alone.
    renderer->drawMode = SpriteDrawMode::Tiled;
    medical::DrawWithLimb(*renderer, *obj,
                          Vec2(width - kPictureInset, std::max(height - kPictureShorten, 0.02f)));
  }
  Properties* own = self.Get<Properties>();
  if (BoxCollider* box = self.Get<BoxCollider>()) {
    box->size = Vec2(std::max(width - kColliderInset, 0.02f), kWrapHeight);
    if (own) {
      own->GetOriginalSizes();
      own->ResizeColliders();
    }
  }
  connectedHumanController = Ref<HumanController>(limb);
  if (own) medical::JoinHuman(self, *own, *limb);
  medical::DropBody(self);
  trgObject = obj;
  weared = true;
  medical::CountOn(*limb, self);

  limb->StopBleeding();
  limb->health += kHealthGift;
  if (Head* head = limb->headScript.Get()) head->integrity += kBrainGift;
}

void Bandage::TakeOff() {
  // Removes the item and its count; the health and brain points given on fastening stay.
  medical::TakeOff(Object(), connectedHumanController.Get(), otherParts);
}

}  // namespace kb
