// Hits and damage of a limb: the four hits other things call (area, bullet, blade, custom colour),
// the impact of a hard contact, fast movement in water, and fire. Each lowers health, raises the
// damage scale and the dismemberment counter, hurts the brain, paints the wound model and, for the
// bloody kinds, spawns blood streams, records wounds and stains what is near.
#include <algorithm>
#include <cmath>

#include "core/decal_manager.h"
#include "core/effects/particle_helpers.h"
#include "core/global_setting.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/blades/blade_script.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

const Tag kRagdollTag("Ragdoll");
const Tag kBulletTag("Bullet");
const Tag kWaterTag("Water");
constexpr float kDecalRadius = 0.2f;  // blood stains what lies this close to a wound
constexpr float kDecalScale = 0.3f;
constexpr float kDecalAlphaBoost = 0.3f;
constexpr float kImpactDecalSpeed = 10;  // world units/s of impact that leave a stain
constexpr float kImpactThreshold = 10;   // hitPower below this does no harm
constexpr float kWaterSafeSpeed = 10;    // speed in water that does no harm ...
constexpr float kWaterMargin = 5;        // ... plus this
constexpr float kWaterCooldown = 0.05f;
// Infected flesh outside the head divides area damage by 10, while blade, custom colour and impact
// damage are divided by 20.
constexpr float kInfectedAreaFactor = 10;
constexpr float kInfectedBladeFactor = 20;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

float Sign() {
  return Rng().Range(0, 2) == 0 ? -1.0f : 1.0f;
}

// The wound models of a limb and every limb below it.
std::vector<Pixel*> PixelsBelow(const HumanController& limb) {
  return limb.Object().GetAllInChildren<Pixel>();
}

}  // namespace

// ---------------------------------------------------------------- shared steps

Ref<SceneObject> HumanController::PlayEffect(const Template& effect, Vec3 position, Quat rotation,
                                             Color tint) {
  // An effect without a template yields an empty reference, which AddBloodStream tests before it
  // records anything.
  if (!effect) return {};
  Ref<SceneObject> fx = World::Get().Instantiate(effect.Root(), {}, position, rotation);
  if (ParticleColorSet* setter = fx->Get<ParticleColorSet>()) {
    // The tint goes in before Play, so the particles start out in the right colour.
    setter->color = tint;
    setter->Set();
  }
  if (ParticleSystem* p = fx->Get<ParticleSystem>()) p->Play();
  return fx;
}

void HumanController::SpawnPuff(Vec3 position, Quat rotation) {
  PlayEffect(BloodPuff, position, rotation, BloodColor());
  // The bullet hit spawns a puff only while this ticker is 0, so raising it holds back the next
  // one.
  particleSpawnTicker += kPuffCooldown;
}

void HumanController::PaintCloseObjects(Vec3 position) {
  // A limb drained of blood leaves no stains.
  if (blood <= 0 || !GlobalSetting::decalManager) return;
  Color stain = BloodColor();
  stain.a += kDecalAlphaBoost;
  for (const Ref<Collider>& collider : Physics::Get().OverlapCircle(Flat(position), kDecalRadius)) {
    // Ragdoll parts are skipped, so bodies get no decals from here; their wounds are painted on
    // the Pixel models instead.
    if (!collider || collider->Object().tag == kRagdollTag) continue;
    // The decal sits at the nearest point of each collider, not at the wound itself, which may be
    // up to 0.2 away.
    Vec2 at = collider->ClosestPoint(Flat(position));
    GlobalSetting::decalManager->AddDecal(collider->ObjectRef(), 0, Vec3(at, 0), Vec3(kDecalScale), stain);
  }
}

// The stream becomes a child of the limb and so follows its movement. The hits call this before
// they append their own wound position and raise woundCount, so the trimming at the end sees only
// the positions of earlier hits.
void HumanController::AddBloodStream(Vec3 position, Quat rotation) {
  Ref<SceneObject> stream = PlayEffect(bloodEffect, position, rotation, BloodColor());
  if (!stream) return;
  woundsObjects.push_back(stream);
  stream->SetParent(ObjectRef());
  CheckWoundsAndPossitionsCount();
}

// Both lists are kept oldest first, so the front entry is the one that gives way to a new wound.
void HumanController::CheckWoundsAndPossitionsCount() {
  if (int(woundsPositions.size()) > kMaxWounds) {
    woundsPositions.erase(woundsPositions.begin());
    woundCount = kMaxWounds;
  }
  if (int(woundsObjects.size()) > kMaxWounds) {
    // Streams whose effect object is already destroyed go first, so that the front entry is a live
    // one and can be dereferenced. It is stopped and forgotten here, not destroyed.
    std::erase_if(woundsObjects, [](const Ref<SceneObject>& o) { return !o; });
    if (!woundsObjects.empty()) {
      if (ParticleSystem* p = woundsObjects.front()->Get<ParticleSystem>()) p->Stop();
      woundsObjects.erase(woundsObjects.begin());
    }
    woundCount = kMaxWounds;
  }
}

void HumanController::RotationKick() {
  // The kick replaces the previous one instead of adding to it, and SlowUpdate sets it back to 0.
  restRotationAddition = float(Rng().Range(-painScaler, painScaler));
}

// Damage to a limb reaches the brain through the head of the whole tree; where no head is found,
// nothing happens.
void HumanController::BrainTakes(float damage) {
  if (Head* brain = HeadOfTree())
    brain->integrity = std::clamp(brain->integrity - damage, 0.0f, Head::kFullIntegrity);
}

void HumanController::DieIfDead() {
  // The exact comparison works because the hits clamp health to 0 before they call this. Death
  // then runs down the chain to the limbs below, not up to the parent.
  if (health != 0) return;
  for (HumanController* limb : LimbsBelow()) limb->health = 0;
}

// ---------------------------------------------------------------- the hits

void HumanController::Hit(Vec3 position, float damage) {
  // This also covers a running infection, because InfectTick keeps isImmortal set until the
  // infection is done.
  if (isImmortal) return;
  PaintCloseObjects(position);
  RotationKick();
  damageMultiply += damage / 40000;
  // Only the health loss is reduced for infected flesh; the ticker, the brain and the picture take
  // the full damage. With damage 400 the multiplier grows by 0.01, the brain loses 240, and health
  // falls by 400, or by 40 if infected.
  float d = infected && !isHead ? damage / kInfectedAreaFactor : damage;
  health = std::clamp(health - d, 0.0f, kFullHealth);
  damageTicker += damage;
  BrainTakes(0.6f * damage);
  if (pixel && isGoreOn) {
    std::vector<Pixel*> models = PixelsBelow(*this);
    // The parent's model is painted too, so that a wound near the joint carries on across it.
    if (HumanController* parentLimb = ParentLimb())
      if (Pixel* p = parentLimb->Get<Pixel>()) models.push_back(p);
    for (Pixel* model : models)
      model->AreaHit(Flat(position), damage / 120 * damageMultiply, damage / 5, 2, 1.2f);
  }
  DieIfDead();
  CheckDamageScale();  // last: a burst destroys the limb
}

void HumanController::Hit(Vec3 position, float damage, Quat rotation) {
  if (isImmortal) return;
  PaintCloseObjects(position);
  RotationKick();
  damageTicker += damage;
  // A limb without Properties counts as temperature 0 and, like a frozen one, starts no blood
  // stream.
  const float temperature = properties ? properties->temperature : 0;
  if (blood > 0 && isGoreOn && temperature > 0) {
    AddBloodStream(position, rotation);
    if (particleSpawnTicker == 0) SpawnPuff(position, rotation * RotationZ(90));
  }
  woundCount++;
  // The position is kept in the limb's own space, so it stays valid when the limb moves.
  woundsPositions.push_back(Flat(Object().InverseTransformPoint(position)));
  damageMultiply += damage / 120000;
  const bool tough = infected && !isHead;
  // Bullet damage is divided before it reaches health. With damage 300, health falls by 100 when
  // head is set and by 30 otherwise; for infected flesh the losses are 5 and 1.875.
  const float k = head ? (tough ? 60.0f : 3.0f) : (tough ? 160.0f : 10.0f);
  health = std::clamp(health - damage / k, 0.0f, kFullHealth);
  BrainTakes(damage / 10);
  if (pixel && isGoreOn) {
    // Weak bullets still leave a clear mark on the limb and those below: damage 90 is painted as
    // 200, giving a radius of about 6.7. The parent below gets the raw damage and a radius of
    // 2.25.
    const float d = std::max(damage, 200.0f);
    for (Pixel* model : PixelsBelow(*this))
      model->DirectHit(Flat(position), d / 180 * damageMultiply, d / 30, 2);
    if (HumanController* parentLimb = ParentLimb())
      if (Pixel* p = parentLimb->Get<Pixel>())
        p->DirectHit(Flat(position), damage / 180 * damageMultiply, damage / 40, 2);
  }
  DieIfDead();
  // The struck limb twitches by 15 to 30 to a random side, its direct neighbours by only 3 to 8.
  painRotationAddition = Rng().Range(15.0f, 30.0f) * Sign();
  if (HumanController* parentLimb = ParentLimb())
    parentLimb->painRotationAddition = Rng().Range(3.0f, 8.0f) * Sign();
  for (const Ref<SceneObject>& child : Object().Children())
    if (child)
      if (HumanController* limb = child->Get<HumanController>())
        limb->painRotationAddition = Rng().Range(3.0f, 8.0f) * Sign();
  CheckDamageScale();
}

void HumanController::Hit(Vec3 position, float damage, Quat rotation, bool /*bloodPuff*/) {
  if (isImmortal) return;
  PaintCloseObjects(position);
  // Unlike in the area hit, the reduction comes first, so health, brain, ticker, multiplier and
  // picture all work with the smaller value.
  if (infected && !isHead) damage /= kInfectedBladeFactor;
  RotationKick();
  damageTicker += damage;
  const float temperature = properties ? properties->temperature : 0;
  if (blood > 0 && isGoreOn && temperature > 0) AddBloodStream(position, rotation);
  woundCount++;
  woundsPositions.push_back(Flat(Object().InverseTransformPoint(position)));
  damageMultiply += damage / 40000;
  health = std::clamp(health - damage, 0.0f, kFullHealth);
  BrainTakes(damage / 10);
  if (pixel && isGoreOn) {
    std::vector<Pixel*> models = PixelsBelow(*this);
    if (HumanController* parentLimb = ParentLimb())
      if (Pixel* p = parentLimb->Get<Pixel>()) models.push_back(p);
    // The clamp keeps cuts visible but bounded. With a multiplier of 1, damage 20 gives 0.2 and is
    // raised to 0.5, while damage 300 gives 3 and is cut to 1.1.
    float power = std::clamp(damage / 100 * damageMultiply, 0.5f, 1.1f);
    for (Pixel* model : models) model->DirectHit(Flat(position), power, damage / 15, 2);
  }
  DieIfDead();
  CheckDamageScale();
}

// This hit leaves no stains, streams or recorded wounds, and the brain takes the whole damage
// instead of a tenth. It does not call CheckDamageScale itself, though it raises the ticker and
// the multiplier.
void HumanController::HitCustomColor(Vec3 position, float damage, Color /*color*/) {
  if (isImmortal) return;
  if (infected && !isHead) damage /= kInfectedBladeFactor;
  RotationKick();
  damageTicker += damage;
  damageMultiply += damage / 120000;
  health = std::clamp(health - damage, 0.0f, kFullHealth);
  BrainTakes(damage);
  if (pixel && isGoreOn) {
    std::vector<Pixel*> models = PixelsBelow(*this);
    if (HumanController* parentLimb = ParentLimb())
      if (Pixel* p = parentLimb->Get<Pixel>()) models.push_back(p);
    for (Pixel* model : models)
      model->DirectHit(Flat(position), damage / 180 * damageMultiply, damage / 40, 2);
  }
  DieIfDead();
}

void HumanController::Hit(Vec3 position) {
  // The strength comes in through hitPower, which OnContactBegin sets just before the call.
  float a = hitPower;
  if (a > kImpactThreshold) {
    if (infected && !isHead) {
      // The threshold was tested on the full power, but the last line tests the reduced one. A
      // power of 40 costs 200 health and 40 brain; infected, it becomes 2, costs 10 and 2, and
      // skips CheckDamageScale. Infected flesh needs more than 200 to get there.
      a /= kInfectedBladeFactor;
      hitPower = a;
    }
    damageMultiply += a / 400;
    health = std::clamp(health - 5 * a, 0.0f, kFullHealth);
    damageTicker += 100 * hitPower;
    BrainTakes(hitPower);
    if (pixel && isGoreOn && !isImmortal)
      pixel->Hit(Flat(position), std::clamp(hitPower * damageMultiply, 0.0f, 1.3f), hitPower / 3, 0);
  }
  DieIfDead();
  if (a > kImpactThreshold) CheckDamageScale();
}

void HumanController::Burn(float damage) {
  // MakeFireProof clears canBurn and so ends burning damage here.
  if (isImmortal || (properties && !properties->canBurn)) return;
  damageMultiply += 0.1f;
  // Damage 0.3 takes 8 from both health and blood. The multiplier grows by 0.1 per call, however
  // small the damage.
  const float a = damage / 0.3f * 8;
  health = std::clamp(health - a, 0.0f, kFullHealth);
  blood = std::max(0.0f, blood - a);
  // Gore is read from the settings at each call, and missing settings count as gore on.
  const bool goreNow = !GlobalSetting::settings || GlobalSetting::settings->Gore;
  if (pixel && goreNow) pixel->Burn(damageMultiply * damage);
}

// ---------------------------------------------------------------- contacts

void HumanController::ImpactDecal(const Contact& contact) {
  if (!GlobalSetting::decalManager || !contact.otherCollider) return;
  Color stain = BloodColor();
  stain.a += kDecalAlphaBoost;
  GlobalSetting::decalManager->AddDecal(contact.otherCollider->ObjectRef(), 0, Vec3(contact.point, 0),
                                        Vec3(kDecalScale), stain);
}

void HumanController::OnContactBegin(const Contact& contact) {
  // The impact damage is this limb's own: a contact on another limb's collider is that limb's.
  if (!contact.collider || &contact.collider->Object() != &Object()) return;
  const float speed = glm::length(contact.relativeVelocity);
  Collider* other = contact.otherCollider.Get();
  if (!other) return;
  // The stain comes before the bullet and blade test below, so those get bloodied as well although
  // they deal no blow here.
  if (speed > kImpactDecalSpeed && blood > 0 && other->Object().tag != kRagdollTag && !isImmortal)
    ImpactDecal(contact);
  // Bullets and blades hurt through their own hits: a blade's edge or handle striking the limb is
  // its stab or cut, not a blow as well.
  if (other->Object().tag == kBulletTag || other->Object().Get<BladeScript>()) return;
  std::optional<char> letter = MaterialLetter(*contact.collider);
  // Only a limb whose own collider material gives the letter c or a takes impact damage.
  if (!letter || (*letter != 'c' && *letter != 'a')) return;
  // The root softens the effect of speed: speed 16 with impulse 3 gives 12, just over the
  // threshold of 10. It must be stored before Hit, which reads it.
  hitPower = std::sqrt(speed) * contact.normalImpulse;
  Hit(Vec3(contact.point, Object().Position().z));
}

void HumanController::OnTriggerStay(Collider& other) {
  if (isImmortal || other.Object().tag != kWaterTag || !rb) return;
  // The cooldown runs down only while the limb is in water, and no speed is measured until it has
  // expired.
  if (waterTicker > 0) {
    waterTicker -= World::Get().time.deltaTime;
    return;
  }
  const float speed = glm::length(rb->Velocity());
  const float a = speed - kWaterSafeSpeed;
  // Harm starts above speed 15 but is counted from 10. Speed 14 does nothing; speed 18 takes 8
  // from health and blood.
  if (a <= kWaterMargin) return;
  damageMultiply += a / 10000;
  health = std::max(0.0f, health - a);
  blood = std::max(0.0f, blood - a);
  // Only a limb with its own head script loses integrity here, by the full speed; the other limbs
  // do not pass it on as BrainTakes would.
  if (headScript) headScript->integrity = std::max(0.0f, headScript->integrity - speed);
  if (pixel) pixel->AreaHit(Flat(Object().Position()), a / 50 * damageMultiply, 100, 50, 0.01f);
  // The wait starts only after harm was done, so slow movement never delays the next measurement.
  waterTicker = kWaterCooldown;
}

}  // namespace kb
