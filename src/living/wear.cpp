#include "living/wear.h"

#include <algorithm>
#include <cmath>

#include "core/auto_mass.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "interaction/undo_behaviour.h"
#include "living/human_controller.h"
#include "living/medical/fastening.h"
#include "persistence/save_data.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// The set's root is the nearest object above the piece that carries a `WearRoot`: a set spawned
// under something else (a spawner, a group) is still its own set. Without one, the top object.
SceneObject& SetRootOf(SceneObject& piece) {
  SceneObject* top = &piece;
  for (SceneObject* o = piece.ParentPtr(); o; o = o->ParentPtr()) {
    if (o->Get<WearRoot>()) return *o;
    top = o;
  }
  return *top;
}

void Collect(SceneObject& object, std::vector<Ref<SceneObject>>& into) {
  into.push_back(object.Self());
  for (const Ref<SceneObject>& child : object.Children())
    if (child) Collect(*child, into);
}

SceneObject& WholeHuman(const HumanController& limb) {
  SceneObject* root = limb.HumanRoot();
  return root ? *root : limb.Object();
}

}  // namespace

void Wear::DeclareMessages(Messages<Wear>& m) {
  m.On("TakeOff", &Wear::TakeOff);
}

void Wear::OnCreate() {
  root = SetRootOf(Object()).Self();
  properties = Ref<Properties>(Object().Get<Properties>());
}

HumanController* Wear::Fits(const SceneObject& object) const {
  HumanController* limb = medical::LimbOf(object);
  if (!limb || limb->partIndex != wearIndex || !medical::IsLoose(Object())) return nullptr;
  return limb;
}

void Wear::RecordSet() {
  if (!otherParts.empty() || weared) return;
  if (SceneObject* parent = Object().ParentPtr()) Collect(*parent, otherParts);
}

void Wear::OnStart() {
  RecordSet();
  for (Collider* other : medical::Overlapping(Object()))
    if (HumanController* limb = Fits(other->Object())) {
      PutSetOn(*limb);
      return;
    }
}

void Wear::OnContactBegin(const Contact& contact) {
  Collider* touched = contact.otherCollider.Get();
  if (!touched) return;
  if (HumanController* limb = Fits(touched->Object())) PutSetOn(*limb);
}

void Wear::PutSetOn(HumanController& touched) {
  if (!wearSounds.empty()) PlaySound(wearSounds[Rng().Range(0, int(wearSounds.size()))], kWearVolume);
  SceneObject& set = root ? *root : SetRootOf(Object());
  // Every piece remembers the whole set now, before the root and the broken pieces go: a piece
  // whose first frame has not come yet would otherwise know nothing of its set when taken off.
  RecordSet();
  std::vector<Wear*> pieces = set.GetAllInChildren<Wear>();
  for (Wear* piece : pieces)
    if (piece->otherParts.empty()) piece->otherParts = otherParts;
  for (Wear* piece : pieces) piece->WearToParent(touched.ObjectRef(), touched.rootIndex);
  World::Get().Destroy(set.Self());
}

void Wear::WearToParent(Ref<SceneObject> obj, int index) {
  if (SceneObject* parent = Object().ParentPtr())
    if (WearRoot* set = parent->Get<WearRoot>()) set->AddUndoStep();
  HumanController* any = obj ? obj->Get<HumanController>() : nullptr;
  if (any)
    for (HumanController* limb : WholeHuman(*any).GetAllInChildren<HumanController>())
      if (limb->partIndex == wearIndex) {
        WearToObj(limb->ObjectRef(), index);
        return;
      }
  Break();
}

void Wear::WearToObj(Ref<SceneObject> obj, int index) {
  HumanController* limb = obj ? obj->Get<HumanController>() : nullptr;
  SceneObject& self = Object();
  if (!limb || limb->partIndex != wearIndex || !self.Get<Body>() || weared) return;
  // A piece never spans a limb that has come off: it fits only the tree that was touched.
  if (index != limb->rootIndex) {
    Break();
    return;
  }

  if (SceneObject* parent = self.ParentPtr()) {
    self.name += parent->name;
    if (const SaveData* data = parent->Get<SaveData>()) wornId = data->objectId;
  }
  if (wornId >= 0) limb->clothesIds.push_back(wornId);
  // Switched off now, not at the end of the frame: the body goes before they would.
  for (Joint* joint : self.GetAll<Joint>())
    if (!dynamic_cast<TargetJoint*>(joint)) {
      joint->SetEnabled(false);
      World::Get().Destroy(Ref<Component>(joint));
    }

  Place(self, *obj);
  Vec3 scale = obj->WorldScale();
  self.SetLocalPosition(self.LocalPosition() +
                        Vec3(posApplier.x * std::abs(scale.x), posApplier.y * std::abs(scale.y), 0));

  if (Body* body = obj->Get<Body>()) {
    body->SetMass(body->Mass() + massAddition);
    if (AutoMass* autoMass = obj->Get<AutoMass>()) {
      autoMass->massAddition += massAddition;
      autoMass->CalculateMass();
    }
  }
  if (const SpriteRenderer* limbRenderer = obj->Get<SpriteRenderer>()) {
    if (SpriteRenderer* renderer = self.Get<SpriteRenderer>()) {
      renderer->orderInLayer = limbRenderer->orderInLayer;
      renderer->sortingLayer = limbRenderer->sortingLayer;
    }
    if (SortingGroup* group = self.Get<SortingGroup>()) group->orderInLayer = limbRenderer->orderInLayer;
  }
  if (Properties* own = properties.Get()) {
    medical::JoinHuman(self, *own, *limb);
    // What the human holds is no more in the way of its clothes than the human itself.
    for (HumanController* part : WholeHuman(*limb).GetAllInChildren<HumanController>())
      if (SceneObject* held = part->takenObj.Get())
        for (Collider* mine : self.GetAll<Collider>())
          for (Collider* other : held->GetAllInChildren<Collider>()) own->AddCollidersIgnore(*mine, *other);
  }
  medical::DropBody(self);
  trgObject = obj;
  weared = true;
}

void Wear::Place(SceneObject& self, const SceneObject& limb) const {
  Vec3 at = limb.Position();
  self.SetPosition(Vec3(at.x, at.y, at.z - sortingPos));
  // Scaled in the set's own space, so the set's mirroring cancels out: whichever way the set was
  // spawned, the piece faces as the limb does and its buttons sit on the limb's front.
  Vec3 limbScale = limb.WorldScale();
  Vec3 own = self.WorldScale();
  auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
  self.SetLocalScale(Vec3(limbScale.x * sign(own.x), limbScale.y * sign(own.y), 1));
  self.SetRotation(limb.Rotation());
  self.SetParent(limb.Self(), true);
}

void Wear::OnFrame() {
  if (!weared) return;
  SceneObject* parent = Object().ParentPtr();
  if (parent && parent->Get<Body>()) return;
  Break();
  World::Get().Destroy(ObjectRef());
}

void Wear::Break() {
  if (!PartBreak) return;
  SceneObject& self = Object();
  Ref<SceneObject> burst = World::Get().Instantiate(PartBreak, self.Position(), self.Rotation());
  burst->SetWorldScale(self.WorldScale());
  for (ParticleSystem* p : burst->GetAllInChildren<ParticleSystem>()) {
    if (const SpriteRenderer* renderer = self.Get<SpriteRenderer>()) {
      p->shape.type = ShapeType::Sprite;
      p->shape.sprite = renderer->sprite;
    }
  }
  if (ParticleSystem* p = burst->Get<ParticleSystem>()) p->Play();
}

void Wear::GiveBack() {
  if (!weared) return;
  SceneObject* limbObject = trgObject.Get();
  HumanController* limb = limbObject ? limbObject->Get<HumanController>() : nullptr;
  if (!limb) return;
  auto it = std::find(limb->clothesIds.begin(), limb->clothesIds.end(), wornId);
  if (wornId >= 0 && it != limb->clothesIds.end()) limb->clothesIds.erase(it);
  if (Body* body = limbObject->Get<Body>()) {
    body->SetMass(std::max(body->Mass() - massAddition, 0.001f));
    if (AutoMass* autoMass = limbObject->Get<AutoMass>()) {
      autoMass->massAddition -= massAddition;
      autoMass->CalculateMass();
    }
  }
  weared = false;
}

void Wear::OnDestroy() {
  GiveBack();
}

void Wear::TakeOff() {
  for (const Ref<SceneObject>& part : otherParts)
    if (part && part.Get() != &Object()) World::Get().Destroy(part);
  World::Get().Destroy(ObjectRef());
}

void Wear::PlaySound(const AudioClip& clip, float volume) {
  if (World::Get().time.timeScale > 0) medical::PlayFrom(clip, volume, Object().Position(), &Object());
}

void WearRoot::AddUndoStep() {
  UndoBehaviour* undo = GlobalSetting::undoBehaviour.Get();
  if (added || !undo) return;
  std::vector<Ref<SceneObject>> pieces;
  for (const Ref<SceneObject>& child : Object().Children())
    if (child) pieces.push_back(child);
  undo->AddElement(std::move(pieces));
  added = true;
}

}  // namespace kb
