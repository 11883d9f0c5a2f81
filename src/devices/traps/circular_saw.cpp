/*
 * Turns a blade and cuts what overlaps it. The physics step drives the blade and its loop sound
 * and runs down the hit cool-down, while the trigger callbacks deal damage and then choose sparks
 * or juice by the touched collider's material letter. Both effects are fed by repeated trigger
 * calls, so they are started only when idle and otherwise just moved.
 */
#include "devices/traps/circular_saw.h"

#include <algorithm>
#include <string_view>

#include "core/breakable.h"
#include "core/effects/particle_helpers.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"

namespace kb {

namespace {

constexpr std::string_view kHardLetters = "nheb";  // concrete, metal, glass, dishes
constexpr std::string_view kFleshLetters = "cd";   // limbs, fruit
constexpr float kTickerStep = 1.f / CircularSaw::kHumanHitSteps;
constexpr float kTickerSlack = 1e-4f;

bool HasLetter(std::string_view letters, const Collider& collider) {
  std::optional<char> letter = MaterialLetter(collider);
  return letter && letters.find(*letter) != std::string_view::npos;
}

void PlayIfSilent(AudioSource* source) {
  if (source && !source->IsPlaying()) source->Play();
}

}  // namespace

// Gates damage and effects only: on the isolated layer a switched-on saw still turns and plays its
// loop.
bool CircularSaw::Cutting() const {
  return IsOn() && Object().Layer() != kIsolatedLayer;
}

void CircularSaw::OnFrame() {
  float pitch = World::Get().time.timeScale;
  for (const Ref<AudioSource>& s : {loopSource, cutShortSource, cutSource})
    if (s) s->pitch = pitch;
}

void CircularSaw::OnPhysicsStep() {
  if (IsOn()) {
    speed = kSpeed;
    if (blade) blade->SetLocalAngle(blade->LocalAngle() + speed);
    if (bladeCollider) bladeCollider->isTrigger = true;
    PlayIfSilent(loopSource.Get());
  } else {
    if (loopSource) loopSource->Stop();
    if (cutSource) cutSource->Stop();
    speed = std::max(speed - kSpinDown, 0.f);
  }
  // Runs whether the saw is on or off. After a hit the values go 0.8, 0.6, 0.4, 0.2, then 0, give
  // or take rounding that the slack absorbs; the next hit needs exactly 0.
  hitTicker = std::max(hitTicker - kTickerStep, 0.f);
  if (hitTicker < kTickerSlack) hitTicker = 0;
}

void CircularSaw::Sparks(Vec2 at) {
  if (ParticleSystem* sparks = sawParticles.Get()) {
    if (!sparks->IsPlaying()) sparks->Play();
    sparks->Object().SetPosition(at);
  }
  PlayIfSilent(cutSource.Get());
}

void CircularSaw::OnTriggerStay(Collider& other) {
  // Another trigger (water, a sensor) is nothing to cut.
  if (!Cutting() || other.isTrigger) return;
  Vec2 centre = blade ? Vec2(blade->Position()) : Vec2(Object().Position());
  Vec2 p = other.ClosestPoint(centre);
  HumanController* limb = other.Object().Get<HumanController>();
  if (limb) {
    // One ticker serves the whole saw, so a hit on one limb also delays hits on the others.
    if (hitTicker == 0) {
      limb->Hit(Vec3(p, 0), kHumanDamage);
      hitTicker = 1;
    }
  } else if (Breakable* breakable = other.Object().Get<Breakable>()) {
    breakable->Hit(kBreakableDamage);
  }
  // Damage is already dealt here, so an object without a material is still cut, just without
  // sparks or juice.
  if (!HasMaterial(other)) return;
  if (HasLetter(kHardLetters, other)) Sparks(p);
  if (!HasLetter(kFleshLetters, other)) return;
  if (limb && limb->isImmortal) {
    Sparks(p);
    return;
  }
  Juice(other, p);
}

void CircularSaw::Juice(Collider& other, Vec2 at) {
  Color colour = Color::White();
  HumanController* limb = other.Object().Get<HumanController>();
  if (Breakable* breakable = other.Object().Get<Breakable>()) colour = breakable->paintColor;
  // Comes after the breakable's paint, so blood wins on an object that has both.
  if (limb) colour = limb->BloodColor();
  Properties* properties = other.Object().Get<Properties>();
  // Frozen flesh gives no juice.
  if (properties && properties->temperature > 0) {
    // One juice effect runs at a time: while it plays, further calls only move it to the new
    // point, whichever object they come from, and it keeps its first colour.
    bool idle = !localJuiceParticles || !localJuiceParticles->IsPlaying();
    if (idle && (!limb || limb->blood > 0) && juiceParticles) {
      Ref<SceneObject> juice = World::Get().Instantiate(juiceParticles, Vec3(at, 0));
      if (ParticleColorSet* set = juice->Get<ParticleColorSet>()) {
        set->color = colour;
        set->Set();
      }
      localJuiceParticles = Ref<ParticleSystem>(juice->Get<ParticleSystem>());
      if (localJuiceParticles) localJuiceParticles->Play();
    }
  }
  if (localJuiceParticles) localJuiceParticles->Object().SetPosition(at);
}

void CircularSaw::OnTriggerEnd(Collider&) {
  // The sparks stop when any collider leaves; if another hard one is still being cut, its next
  // OnTriggerStay starts them again.
  if (ParticleSystem* sparks = sawParticles.Get()) sparks->Stop();
  if (cutSource) cutSource->Stop();
  if (Cutting() && cutShortSource && !cutSounds.empty())
    cutShortSource->PlayOneShot(cutSounds[Rng().Range(0, int(cutSounds.size()))]);
}

}  // namespace kb
