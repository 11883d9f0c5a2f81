// Heals, infections and the effects that syringes, sprays and bites deliver to a limb.
//
// A heal repairs the limb's picture around its points over 43 ticks, keeps the limb full of health
// and blood meanwhile and passes itself on to the neighbouring limbs, so that it spreads through
// the whole body and never comes back. An infection does the same more slowly with the infected
// flesh colour, shields the limb from harm while it runs and leaves the limb infected: tougher, and
// biting itself open twice.
#include <algorithm>
#include <cmath>

#include "core/effects/particle_helpers.h"
#include "core/properties.h"
#include "living/effects.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/render/material.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

const Tag kParticleTag("Particle");

void StopStreams(SceneObject& limb) {
  for (const Ref<SceneObject>& child : limb.Children())
    if (child && child->tag == kParticleTag)
      if (ParticleSystem* p = child->Get<ParticleSystem>()) p->Stop();
}

// The point of `limb`'s collider closest to `from`, in `limb`'s space.
Vec2 ClosestInSpaceOf(const SceneObject& limb, const Collider& collider, Vec2 from) {
  return Vec2(limb.InverseTransformPoint(Vec3(collider.ClosestPoint(from), limb.Position().z)));
}

}  // namespace

std::vector<HumanController*> HumanController::SamePiece() const {
  std::vector<HumanController*> piece;
  SceneObject* root = HumanRoot();
  if (!root) {
    piece.push_back(const_cast<HumanController*>(this));
    return piece;
  }
  for (HumanController* limb : root->GetAllInChildren<HumanController>(true))
    if (limb->rootIndex == rootIndex) piece.push_back(limb);
  return piece;
}

void HumanController::ClearWounds() {
  StopStreams(Object());
  woundCount = 0;
  infectedWounds = 0;
  woundsPositions.clear();
  woundsObjects.clear();
}

// Fresh flesh: no rot, no acid, no char.
void HumanController::FreshFromRot() {
  rottenScale = 0;
  rottenTicker = kFreshRotTicker;
  if (Effects* effects = Get<Effects>()) effects->ClearAcid();
  if (properties && properties->thisMaterial) properties->thisMaterial->SetFloat("_BurnScale", 0);
}

void HumanController::HealPx(Vec3 point) {
  if (Head* h = headScript.Get()) h->color = h->originalColor;
  ClearWounds();
  healPositions.push_back(Vec2(point));
  infected = false;
  healMultiply += kEffectStart;
  originTransform = {};
  isFlashed = false;
  if (pixel) pixel->canBlink = true;
  if (Head* h = headScript.Get()) h->isFlashed = false;
  FreshFromRot();
}

void HumanController::HealPx(Vec2 point, Ref<SceneObject> origin) {
  ClearWounds();
  if (healPositions.size() <= 1) healPositions.push_back(point);
  infected = false;
  healMultiply += kEffectStart;
  originTransform = origin;
  isFlashed = false;
  if (pixel) pixel->canBlink = true;
  if (Head* h = headScript.Get()) h->isFlashed = false;
  FreshFromRot();
}

void HumanController::InfectPx(Vec3 point) {
  if (infected) return;
  if (Head* h = headScript.Get()) h->color = kInfectionColor;
  InfectPx(Vec2(point), Ref<SceneObject>());
}

void HumanController::InfectPx(Vec2 point, Ref<SceneObject> origin) {
  if (infected) return;
  StopStreams(Object());
  damageMultiply = 1;
  woundCount = 0;
  infectedWounds = 0;
  woundsPositions.clear();
  woundsObjects.clear();
  // A bite or a needle marks one spot; a neighbour's infection always reaches in.
  if (origin || healPositions.size() <= 1) healPositions.push_back(point);
  originTransform = origin;
  onInfectMultiply += kEffectStart;
  isFlashed = false;
  if (Head* h = headScript.Get()) h->isFlashed = false;
  FreshFromRot();
}

void HumanController::Regen(Vec3) {
  if (SceneObject* root = HumanRoot()) {
    for (HumanController* limb : root->GetAllInChildren<HumanController>(true)) {
      StopStreams(limb->Object());
      limb->health = kFullHealth;
      limb->blood = 1;  // alive again, with next to nothing to lose
      limb->woundCount = 0;
      limb->woundsPositions.clear();
      limb->woundsObjects.clear();
      limb->isFlashed = false;
    }
  }
  if (Head* h = headScript.Get()) {
    h->integrity = Head::kFullIntegrity;
    h->isFlashed = false;
  }
  originTransform = {};
  rottenTicker = kFreshRotTicker;
  if (Effects* effects = Get<Effects>()) effects->acidMultiply = Effects::kNoAcid;
}

void HumanController::MakeUntearable() {
  // The hinge takes the pull before the flesh does (the template breaks both at one force), so an
  // immortal limb keeps both: with only the flesh kept, a hard fall still snaps it loose.
  if (distJoint) distJoint->breakForce = Joint::kUnbreakable;
  if (hinge) hinge->breakForce = Joint::kUnbreakable;
}

void HumanController::MakeImmortal() {
  for (HumanController* limb : SamePiece()) {
    if (limb != this && limb->IsReallyImmortal()) continue;
    limb->isImmortal = true;
    limb->infectionShield_ = false;
    limb->MakeUntearable();
  }
  health = kFullHealth;
  blood = kFullBlood;
  if (Head* h = headScript.Get()) h->integrity = Head::kFullIntegrity;
  MakeFireProof();
}

void HumanController::MakeFireProof() {
  if (properties) properties->canBurn = false;
  for (HumanController* limb : SamePiece())
    if (Properties* p = limb->Get<Properties>()) p->canBurn = false;
  if (properties) properties->Extinguish();
}

void HumanController::UnderWaterBreath() {
  if (Head* h = HeadOfTree()) h->canBreathUnderWater = true;
}

void HumanController::HealBone() {
  if (isBoneBreak) StartBoneHeal();
}

// ---------------------------------------------------------------- the tick

void HumanController::PassOn(bool infect) {
  SceneObject& self = Object();
  const Vec2 from(self.Position());
  auto pass = [&](SceneObject& next, HumanController& limb, const Collider& collider) {
    Vec2 q = ClosestInSpaceOf(next, collider, from);
    if (infect)
      limb.InfectPx(q, self.Self());
    else
      limb.HealPx(q, self.Self());
  };
  if (SceneObject* parent = self.ParentPtr()) {
    HumanController* limb = parent->Get<HumanController>();
    Collider* collider = parent->Get<Collider>();
    if (limb && collider && parent != originTransform.Get()) pass(*parent, *limb, *collider);
  }
  std::vector<Ref<SceneObject>> children(self.Children().begin(), self.Children().end());
  for (const Ref<SceneObject>& child : children) {
    if (!child || child.Get() == originTransform.Get()) continue;
    HumanController* limb = child->Get<HumanController>();
    Collider* collider = child->Get<Collider>();
    if (limb && collider && !limb->isOnEffect) pass(*child, *limb, *collider);
  }
}

bool HumanController::HealTick() {
  if (healMultiply == 0) return false;
  damageMultiply = 1;
  if (pixel && isGoreOn)
    for (Vec2 point : healPositions)
      pixel->Heal(Vec2(Object().TransformPoint(Vec3(point, 0))), healMultiply - 1, healMultiply,
                  kHealThickness);
  health = kFullHealth;
  blood = kFullBlood;
  if (Head* h = headScript.Get()) h->integrity = Head::kFullIntegrity;
  healMultiply += kHealStep;
  if (healMultiply >= kSpreadFrom && healMultiply <= kSpreadTo) PassOn(false);
  if (healMultiply > kEffectDone) {
    HealBone();
    originTransform = {};
    healPositions.clear();
    healMultiply = 0;
  }
  return true;
}

bool HumanController::InfectTick() {
  if (onInfectMultiply == 0) return false;
  if (!isImmortal) infectionShield_ = true;
  isImmortal = true;
  damageMultiply = 1;
  if (pixel && isGoreOn)
    for (Vec2 point : healPositions)
      pixel->Heal(Vec2(Object().TransformPoint(Vec3(point, 0))), onInfectMultiply - 1, onInfectMultiply,
                  kHealThickness);
  health = std::min(health + kInfectRefill, kFullHealth);
  blood = std::min(blood + kInfectRefill, kFullBlood);
  if (Head* h = headScript.Get())
    h->integrity = std::min(h->integrity + kInfectBrainRefill, Head::kFullIntegrity);
  onInfectMultiply += kInfectStep;
  if (onInfectMultiply >= kSpreadFrom && onInfectMultiply <= kSpreadTo) PassOn(true);
  if (onInfectMultiply > kEffectDone) {
    HealBone();
    restRotationAddition = 0;
    originTransform = {};
    healPositions.clear();
    onInfectMultiply = 0;
    // The shield goes; immortality the limb had of its own stays.
    if (infectionShield_) isImmortal = false;
    infectionShield_ = false;
    infected = true;
  }
  return true;
}

void HumanController::SlowUpdate() {
  bool healed = HealTick();
  bool infecting = InfectTick();
  const Effects* effects = Get<Effects>();
  // A burn keeps the limb on effect as much as a heal or an infection does.
  isOnEffect = healed || infecting || (effects && effects->Burning() && !isImmortal);
  if (infected && infectedWounds < kInfectedBites && isGoreOn) {
    StartRoutine(InfectWound());
    infectedWounds++;
  }
  restRotationAddition = 0;
}

Routine HumanController::InfectWound() {
  co_await Wait::Seconds(Rng().Range(kBiteDelayMin, kBiteDelayMax));
  if (!infected) co_return;
  restRotationAddition = float(Rng().Range(-kBiteKick, kBiteKick));
  Vec2 direction(Rng().Range(-1.0f, 1.0f), Rng().Range(-1.0f, 1.0f));
  direction = glm::length(direction) > 0 ? glm::normalize(direction) : Vec2(0, 1);
  SceneObject& self = Object();
  Vec2 toward(self.TransformPoint(Vec3(direction, 0)));
  Collider* collider = Get<Collider>();
  Vec2 c = collider ? collider->ClosestPoint(toward) : Vec2(self.Position());
  if (pixel) pixel->DirectHit(c, kBitePower, kBiteRadius, kBiteThickness);
  PlayBite(Vec3(c, self.Position().z), properties && properties->temperature <= 0);
}

void HumanController::PlayBite(Vec3 at, bool frozen) {
  const Template& effect = frozen ? FreezedBiteEffect : BiteEffect;
  if (!effect) return;
  Ref<SceneObject> fx = World::Get().Instantiate(effect.Root(), {}, at, Quat(1, 0, 0, 0));
  if (ParticleColorSet* setter = fx->Get<ParticleColorSet>()) {
    setter->color = BloodColor();
    setter->Set();
  }
  if (ParticleSystem* p = fx->Get<ParticleSystem>()) {
    p->main.looping = false;
    p->Play();
  }
}

}  // namespace kb
