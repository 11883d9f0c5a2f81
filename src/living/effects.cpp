/*
 * Runs acid and burns on a limb as two levels that rise until they expire. Arrivals come in
 * through Acid, BurnAt or Burn, which store a spot in limb space and raise the level; SlowUpdate,
 * repeated from OnStart, then applies the damage and raises it further. Acid reaches other limbs
 * when SpreadAcid calls Acid on a neighbour's Effects. Damage goes to the limb's controller and to
 * the head it refers to, so several limbs can drain the same brain.
 */
#include "living/effects.h"

#include <algorithm>

#include "core/global_setting.h"
#include "core/sound_controller.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

constexpr size_t kMaxAcidSpots = 2;  // a particle's acid is ignored once a limb holds this many
constexpr float kAcidTickStep = 0.5f;
// The band is wider than one tick's step of 0.5, so a level rising by ticks alone cannot jump over
// it. Starting at 0.2, the twentieth tick reaches 10.2 and spreads, and the next, at 10.7, does
// not.
constexpr float kAcidSpreadFrom = 10, kAcidSpreadTo = 10.6f;  // level band in which acid spreads
// A single dose starts at 0.1 and passes 20 on its fortieth tick, after about 4 seconds.
constexpr float kAcidSpent = 20;
constexpr float kAcidThickness = 0.3f;  // pixels
constexpr float kAcidBrain = 100, kAcidBlood = 10, kAcidHealth = 10;
constexpr float kAcidBleed = 14;  // further blood lost while there is any
constexpr float kBurnTickStep = 1;
// A single burn runs 2.1, 3.1, 4.1 and ends at 5.1, after three ticks.
constexpr float kBurnOver = 5;
constexpr float kBurnThickness = 0.3f;       // pixels
constexpr float kBurnRadiusPerLevel = 1.5f;  // pixels
constexpr float kBurnBrain = 20, kBurnBlood = 2, kBurnHealth = 2;
constexpr float kCauteriseRadius = 0.1f;  // world units from a burn within which wounds close
constexpr float kEffectVolume = 1;

// Keeps the result between 0 and full: 5 less 10 gives 0, not -5.
float Drained(float value, float amount, float full) {
  return std::clamp(value - amount, 0.0f, full);
}

}  // namespace

void Effects::DeclareMessages(Messages<Effects>& m) {
  // Acid has two overloads, so the cast is needed to pick the one that takes a point alone.
  m.On("Acid", static_cast<void (Effects::*)(Vec3)>(&Effects::Acid));
  m.On("Burn", &Effects::BurnAt);
  m.On("SlowUpdate", &Effects::SlowUpdate);
}

void Effects::OnStart() {
  controller = Ref<HumanController>(Object().Get<HumanController>());
  InvokeRepeating("SlowUpdate", kTick, kTick);
}

// ---------------------------------------------------------------- arrivals

void Effects::Acid(Vec3 localPoint) {
  ForgetSpentAcid();
  if (acidPositions.size() >= kMaxAcidSpots) return;
  // Tested before the level is raised below, so the hiss plays only for the dose that starts the
  // acid.
  if (acidMultiply == kNoAcid && !acidSounds.empty())
    GlobalSetting::PlaySound(RandomClip(acidSounds), kEffectVolume, {},
                             Vec2(Object().TransformPoint(localPoint)));
  StartFizz(Vec2(localPoint));
  acidPositions.emplace_back(localPoint);
  // Acid from a particle has no source limb, so it may later spread to every neighbour.
  originTransform = {};
  acidMultiply += kLevelStep;
}

// Has neither the spot limit nor the hiss of the other overload, and remembers where the acid came
// from.
void Effects::Acid(Vec2 localPoint, Ref<SceneObject> origin) {
  ForgetSpentAcid();
  StartFizz(localPoint);
  acidPositions.push_back(localPoint);
  originTransform = origin;
  acidMultiply += kLevelStep;
}

void Effects::BurnAt(Vec3 localPoint) {
  Burn(Vec2(Object().TransformPoint(localPoint)));
}

void Effects::Burn(Vec2 worldPoint) {
  // Smoke and sound are placed at the limb's centre; only the char and the closing of wounds use
  // the point of the burn.
  Vec2 at(Object().Position());
  if (smokeEffect) World::Get().Instantiate(smokeEffect, Vec3(at, 0));
  // The exact comparison works because the resting level is assigned, not reached by adding steps.
  if (burnMultiply == kNoBurn) {
    if (SoundController* sounds = SoundController::OfMainCamera(); sounds && !sounds->fastBurn.empty()) {
      Ref<SceneObject> emitter =
          GlobalSetting::PlaySound(RandomClip(sounds->fastBurn), kEffectVolume, {}, at);
      if (AudioSource* source = emitter ? emitter->Get<AudioSource>() : nullptr)
        source->pitch = World::Get().time.timeScale;
    }
  }
  Cauterise(worldPoint);
  // Takes the limb's own depth, since the burn point is flat.
  burnPositions.emplace_back(Object().InverseTransformPoint(Vec3(worldPoint, Object().Position().z)));
  originTransform = {};
  burnMultiply += kLevelStep;
}

void Effects::Cauterise(Vec2 worldPoint) {
  HumanController* limb = controller.Get();
  if (!limb) return;
  std::vector<Ref<SceneObject>>& wounds = limb->woundsObjects;
  // The index moves on only when a wound is kept; after an erase the next one has slid into the
  // same place.
  for (size_t i = 0; i < wounds.size();) {
    SceneObject* wound = wounds[i].Get();
    // Entries whose object is gone stay in the list, and a wound exactly at the radius stays open.
    if (!wound || glm::length(Vec2(wound->Position()) - worldPoint) >= kCauteriseRadius) {
      i++;
      continue;
    }
    if (ParticleSystem* stream = wound->Get<ParticleSystem>()) stream->Stop();
    wounds.erase(wounds.begin() + std::ptrdiff_t(i));
    limb->woundCount = std::max(limb->woundCount - 1, 0);
  }
}

// Foam on the limb at the spot, for as long as one dose of acid works.
void Effects::StartFizz(Vec2 localPoint) {
  if (!acidEffect) return;
  SceneObject& self = Object();
  Vec3 at = self.TransformPoint(Vec3(localPoint, 0));
  acidFizz.push_back(World::Get().Instantiate(acidEffect.Root(), self.Self(), at, Quat(1, 0, 0, 0)));
}

// A level of 0 means no acid, however it got there (a heal sets it so): spots and foam left from
// before must not hold off new acid.
void Effects::ForgetSpentAcid() {
  if (acidMultiply == kNoAcid && (!acidPositions.empty() || !acidFizz.empty())) ClearAcid();
}

void Effects::ClearAcid() {
  for (const Ref<SceneObject>& fizz : acidFizz)
    if (ParticleSystem* foam = fizz ? fizz->Get<ParticleSystem>() : nullptr) foam->Stop();
  acidFizz.clear();
  acidPositions.clear();
  originTransform = {};
  acidMultiply = kNoAcid;
}

// ---------------------------------------------------------------- the tick

void Effects::SlowUpdate() {
  HumanController* limb = controller.Get();
  if (!limb) return;
  ForgetSpentAcid();
  if (acidMultiply != kNoAcid && !limb->isImmortal) AcidStep();
  // Read before the step, so the tick on which a burn expires still counts as burning.
  bool burning = Burning() && !limb->isImmortal;
  if (burning) BurnStep();
  // A heal or an infection keeps the limb on effect as much as a burn does.
  limb->isOnEffect = burning || limb->healMultiply != 0 || limb->onInfectMultiply != 0;
}

// Needs a controller, which SlowUpdate has checked. A limb without a head reference loses only
// blood and health.
void Effects::Drain(float integrity, float blood, float health) {
  HumanController& limb = *controller;
  if (Head* head = limb.headScript.Get())
    head->integrity = Drained(head->integrity, integrity, Head::kFullIntegrity);
  limb.blood = Drained(limb.blood, blood, HumanController::kFullBlood);
  limb.health = Drained(limb.health, health, HumanController::kFullHealth);
}

// Damages with the current level before raising it, then checks for spreading and last for expiry.
void Effects::AcidStep() {
  if (Pixel* pixel = Object().Get<Pixel>())
    for (Vec2 spot : acidPositions)
      pixel->Hit(Vec2(Object().TransformPoint(Vec3(spot, 0))), acidMultiply - 1, acidMultiply,
                 kAcidThickness);
  Drain(kAcidBrain, kAcidBlood, kAcidHealth);
  // Comes on top of the blood taken by Drain: 30 falls to 20 and then to 6.
  if (controller->blood > 0)
    controller->blood = Drained(controller->blood, kAcidBleed, HumanController::kFullBlood);
  acidMultiply += kAcidTickStep;
  if (acidMultiply >= kAcidSpreadFrom && acidMultiply <= kAcidSpreadTo) SpreadAcid();
  if (acidMultiply > kAcidSpent) ClearAcid();
}

void Effects::SpreadAcid() {
  SceneObject& self = Object();
  // Neighbours are the direct parent and children; the acid travels one joint at a time.
  std::vector<SceneObject*> neighbours;
  if (SceneObject* parent = self.ParentPtr()) neighbours.push_back(parent);
  for (const Ref<SceneObject>& child : self.Children())
    if (child) neighbours.push_back(child.Get());
  Vec2 from(self.Position());
  for (SceneObject* next : neighbours) {
    Collider* collider = next->Get<Collider>();
    Effects* effects = next->Get<Effects>();
    // Skipping the source keeps two limbs from passing the same acid back and forth.
    if (!collider || !effects || next == originTransform.Get()) continue;
    // The acid lands where the neighbour's collider comes closest to this limb's centre, stored in
    // the neighbour's space.
    Vec2 spot(next->InverseTransformPoint(Vec3(collider->ClosestPoint(from), next->Position().z)));
    effects->Acid(spot, self.Self());
  }
}

void Effects::BurnStep() {
  // Power and radius both grow with the level. At 2.1 they are 0.05 and 3.15 pixels, at 4.1 they
  // are 1.05 and 6.15; the resting level of 2 would give no power.
  if (Pixel* pixel = Object().Get<Pixel>())
    for (Vec2 spot : burnPositions)
      pixel->PointBurn(Vec2(Object().TransformPoint(Vec3(spot, 0))), burnMultiply * 0.5f - 1,
                       burnMultiply * kBurnRadiusPerLevel, kBurnThickness);
  Drain(kBurnBrain, kBurnBlood, kBurnHealth);
  burnMultiply += kBurnTickStep;
  if (burnMultiply > kBurnOver) {
    originTransform = {};
    burnPositions.clear();
    burnMultiply = kNoBurn;
  }
}

}  // namespace kb
