/*
 * Flies a bullet by hand: each physics step moves it, casts a ray from where the last step ended,
 * and lets the kept hits either bounce it or run through Penetrate. Penetrate charges each hit to
 * the `thisPenetration` budget, applies the entry effects and compares `hitColliders` with what
 * was entered now to find what was left behind. OnStart must run first, as it derives the budget
 * and the start of the ray and the tracer. Destroy only marks the bullet and asks the world to
 * remove it, so later code in the same step still runs.
 */
#include "devices/firearms/bullet.h"

#include <algorithm>
#include <cmath>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/hit_sound_controller.h"
#include "core/material_code.h"
#include "devices/firearms/limb_wounds.h"
#include "devices/projectile_bounds.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tag.h"

namespace kb {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLineWidthPerScale = 0.01f;

bool IsWeapon(const Collider& collider) {
  static const Tag kWeapon("Weapon");
  return collider.Object().tag == kWeapon;
}

// The letter the bullet reads: the material's own, with the map's ground counted as ground.
std::optional<char> Letter(const Collider& collider) {
  // Ground is tested first, so its own material letter is not consulted.
  if (IsGround(collider)) return Bullet::kGroundLetter;
  return MaterialLetter(collider);
}

Body* BodyOf(const Collider& collider) {
  // The collider's own object wins; otherwise only the direct parent is tried, not higher
  // ancestors.
  if (Body* own = collider.Object().Get<Body>()) return own;
  SceneObject* parent = collider.Object().ParentPtr();
  return parent ? parent->Get<Body>() : nullptr;
}

// The body's impact sounds play the bullet pack of the collider's material.
void PlayImpactSound(const Collider& collider) {
  std::optional<int> pack = SoundPackIndex(collider);
  if (!pack) return;
  const Body* body = collider.AttachedBody();
  // The sounds belong to the object carrying the body, which may be another than the collider's; a
  // collider without a body is asked itself.
  const SceneObject& owner = body ? body->Object() : collider.Object();
  if (auto* sounds = owner.Get<HitSoundController>()) sounds->PlayBulletImpact(*pack);
}

bool Contains(const std::vector<Ref<Collider>>& list, const Collider& collider) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<Collider>& c) { return c.Get() == &collider; });
}

}  // namespace

Vec2 Bullet::Direction() const {
  return {std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)};
}

void Bullet::OnStart() {
  // Taken once, so water that later slows the bullet does not slow the tracer's tail.
  endLineSpeed = speed;
  line = Ref<LineRenderer>(Object().Get<LineRenderer>());
  // The template's widths are per unit of scale; a bigger bullet draws a thicker tracer.
  if (LineRenderer* l = line.Get()) {
    float multiplier = Object().LocalScale().x * kLineWidthPerScale;
    l->startWidth *= multiplier;
    l->endWidth *= multiplier;
  }
  // The budget is derived only here, so whoever spawns the bullet must set `penetration` before
  // OnStart runs. A penetration of 10 gives a budget of 0.5.
  thisPenetration = penetration / 20;
  lastBulletPos = Vec2(Object().Position());
  endLinePos = Vec3(lastBulletPos, 0);
}

void Bullet::OnFrame() {
  // Clamped so that it ends at exactly 0, which DrawLine compares against.
  startTicker = std::max(startTicker - World::Get().time.deltaTime, 0.0f);
}

void Bullet::OnPhysicsStep() {
  if (destroyed_) return;
  Object().SetLocalRotation(RotationZ(angle));
  Vec2 position = Vec2(Object().Position()) + Direction() * speed;
  Object().SetPosition(position);
  std::vector<RayHit> hits = KeptHits(lastBulletPos, position);
  // Only the first hit can cause a ricochet; when it does, the hits behind it are dropped, because
  // the bullet never got there.
  if (!hits.empty() && !TryRicochet(hits.front())) Penetrate(hits);
  DrawLine();
  if (speed < kMinSpeed || FarOutsideMap(Vec2(Object().Position()))) Destroy();
  lastBulletPos = Vec2(Object().Position());
}

std::vector<RayHit> Bullet::KeptHits(Vec2 from, Vec2 to) const {
  float length = glm::distance(from, to);
  std::vector<RayHit> hits;
  // A zero-length move has no direction, and the division below would fail on it.
  if (length <= 0) return hits;
  for (RayHit& hit : Physics::Get().Raycast(from, (to - from) / length, length)) {
    const Collider* collider = hit.collider.Get();
    if (!collider) continue;
    bool keep;
    // Weapon colliders are kept or dropped by their root object and not by layer, which lets a
    // shot leave the gun that fired it.
    if (IsWeapon(*collider)) {
      const SceneObject* root = &collider->Object().Root();
      keep = std::none_of(gameObjectIngores.begin(), gameObjectIngores.end(),
                          [&](const Ref<SceneObject>& r) { return r.Get() == root; });
    } else {
      keep = collider->Object().Layer() <= kLastHitLayer;
    }
    if (keep) hits.push_back(std::move(hit));
  }
  return hits;
}

bool Bullet::TryRicochet(const RayHit& first) {
  Vec2 back = lastBulletPos - Vec2(Object().Position());
  float s = SignedAngle(glm::normalize(back), first.normal);
  // `s` is the angle between the way back and the surface normal. A head-on hit has s = 0 and
  // grazes at 90; s = 60 grazes at 30.
  float grazing = 90 - std::abs(s);
  angle = std::fmod(angle, 360.0f);
  if (grazing >= maxRicochetAngle) return false;
  int roll = Rng().Range(0, 100);
  // The flatter the hit, the likelier the bounce: grazing 9 of a maximum 45 gives 20, so a roll
  // above 20 is needed.
  if (grazing * 100 / maxRicochetAngle >= roll) return false;
  // A won roll bounces only off metal; anything else takes the hit as usual.
  if (Letter(*first.collider) != kMetalLetter) return false;
  Ricochet(first, s);
  return true;
}

void Bullet::Ricochet(const RayHit& first, float s) {
  if (RicochetEffect) {
    // Turns the effect's up axis onto the normal: a normal of (0, 1) gives 0 degrees, (1, 0) gives
    // -90.
    float turn = -kDegreesPerRadian * std::atan2(first.normal.x, first.normal.y);
    World::Get().Instantiate(RicochetEffect, Vec3(first.point, 0), RotationZ(turn));
  }
  // Played at the top level: the bullet flies on and may be gone before the whine ends.
  if (!ricochetSounds.empty())
    GlobalSetting::PlaySound(ricochetSounds[Rng().Range(0, int(ricochetSounds.size()))], kRicochetVolume, {},
                             first.point);
  // Mirrors the flight about the normal. A bullet at -30 degrees over a flat floor has s = -60, so
  // -30 + 180 - 120 = 30, plus the noise.
  angle = angle + 180 + 2 * s + Rng().Range(-kRicochetNoise, kRicochetNoise);
  // Forgetting the entered colliders makes the next contact count as a new entry, even with one
  // met before the bounce.
  hitColliders.clear();
  // Uses the new angle, and sets the bullet a tenth of a step off the surface so the next ray does
  // not start on it.
  Object().SetPosition(first.point + Direction() * speed / 10.0f);
  cornerPositions.push_back(Vec3(first.point, 0));
  // From here on the bullet can also hit the weapon it came from.
  gameObjectIngores.clear();
}

void Bullet::Penetrate(const std::vector<RayHit>& hits) {
  std::vector<Ref<Collider>> entered;
  const Vec2 position = Vec2(Object().Position());
  for (size_t i = 0; i < hits.size() && !destroyed_; i++) {
    const RayHit& hit = hits[i];
    const Collider& collider = *hit.collider;
    if (thisPenetration <= 0) {
      Destroy();
      break;
    }
    // Thickness runs to this collider's point nearest the next hit; for the last hit it runs to
    // where the bullet stands at the end of the step.
    Vec2 exit = i + 1 < hits.size() ? collider.ClosestPoint(hits[i + 1].point) : position;
    // The hit that uses up the budget still gets its Enter below; the loop condition stops the
    // ones after it.
    SpendBudget(collider, glm::distance(hit.point, exit));
    if (!Contains(hitColliders, collider)) {
      hitColliders.push_back(hit.collider);
      entered.push_back(hit.collider);
      Enter(hit);
    }
    // A collider on the old list that was not entered in this step counts as left: the bullet
    // swerves and a reversed effect shows. Only the first pass can find any, since the two lists
    // match afterwards.
    for (const Ref<Collider>& left : hitColliders) {
      if (!left || Contains(entered, *left)) continue;
      angle += Rng().Range(-kExitSwerve, kExitSwerve);
      ImpactEffect(*left, true, left->ClosestPoint(position));
    }
    hitColliders = entered;
  }
}

void Bullet::SpendBudget(const Collider& collider, float thickness) {
  std::optional<char> letter = Letter(collider);
  // A collider without a letter costs nothing.
  if (!letter) return;
  int index = *letter - 'a';
  // Letters outside the table stop the bullet just as ground does, which also keeps the index in
  // range.
  if (*letter == kGroundLetter || index < 0 || index >= int(materialPenetrations.size())) {
    Destroy();
    return;
  }
  // With a budget of 0.5, 0.01 units of letter 'm' cost 30 * 0.01 = 0.3 and leave 0.2.
  thisPenetration -= materialPenetrations[index] * thickness;
  if (thisPenetration <= 0) Destroy();
  // Water costs no budget but takes speed at each hit: with penetration 10, speed 10 drops to 9.9.
  // The zero test guards the division.
  if (*letter == kWaterLetter && penetration != 0) speed -= 1 / penetration;
}

void Bullet::Enter(const RayHit& hit) {
  const Collider& collider = *hit.collider;
  ImpactEffect(collider, false, hit.point);
  PlayImpactSound(collider);
  // The impulse follows this step's flight and acts at the hit point, so an off-centre hit also
  // spins the body.
  if (Body* body = BodyOf(collider); body && body->Type() != BodyType::Static)
    body->AddImpulseAtPosition(glm::normalize(Vec2(Object().Position()) - lastBulletPos) * force, hit.point);
  if (auto* breakable = collider.Object().Get<Breakable>()) {
    breakable->health -= damage;
    if (breakable->health <= 0) breakable->Break(true);
  }
}

void Bullet::ImpactEffect(const Collider& collider, bool reversed, Vec2 point) {
  std::optional<char> letter = Letter(collider);
  if (!letter) return;
  const Quat rotation = RotationZ(angle + (reversed ? 180.0f : 0.0f));
  const Vec3 at(point, 0);
  auto spawn = [&](const Template& effect, Quat turn) {
    if (effect) World::Get().Instantiate(effect, at, turn);
  };
  switch (*letter) {
    case 'c':
      WoundLimb(collider, point, damage, rotation);
      break;
    case kGroundLetter:
      spawn(GroundHit, rotation);
      Destroy();
      break;
    case kMetalLetter:
      spawn(MetalSpark, rotation);
      break;
    case 'j':
      spawn(HitSmoke, rotation);
      break;
    case kWaterLetter:
      // The splash rises from the surface whatever the bullet's angle; none on the way out.
      if (!reversed) spawn(WaterHit, Quat(1, 0, 0, 0));
      break;
    case 'l':
    case 'm':
      spawn(WoodGib, rotation);
      break;
    // These letters deliberately show nothing; without the cases they would fall to the sprite
    // burst.
    case 'b':
    case 'd':
    case 'i':
    case 'n':
      break;
    default:
      SpriteBurst(collider, rotation, point);
  }
}

void Bullet::SpriteBurst(const Collider& collider, Quat rotation, Vec2 point) {
  const auto* picture = collider.Object().Get<SpriteRenderer>();
  if (!DefaultHit || !picture) return;
  Ref<SceneObject> burst = World::Get().Instantiate(DefaultHit, Vec3(point, 0), rotation);
  burst->SetLocalScale(Object().WorldScale());
  if (auto* system = burst->Get<ParticleSystem>()) {
    // The burst throws pieces of the struck object's own picture, so the sprite is set before
    // playing.
    system->shape.sprite = picture->sprite;
    system->Play();
  }
}

void Bullet::DrawLine() {
  const Vec3 here = Object().Position();
  if (startTicker == 0) {
    Vec3 target = cornerPositions.empty() ? here : cornerPositions.front();
    // The tail waits when closer than `speed`, so it does not overshoot. Toward a corner 25 away
    // at speed 10 it goes to 15, then 5, then snaps onto the corner and drops it.
    if (glm::distance(Vec2(endLinePos), Vec2(target)) > speed) {
      endLinePos += glm::normalize(target - endLinePos) * endLineSpeed;
    } else if (!cornerPositions.empty()) {
      endLinePos = target;
      cornerPositions.erase(cornerPositions.begin());
    }
  }
  LineRenderer* l = line.Get();
  if (!l) return;
  l->points.clear();
  l->points.push_back(here);
  // The line runs from the bullet back to the tail, so the newest corner comes first.
  for (auto corner = cornerPositions.rbegin(); corner != cornerPositions.rend(); ++corner)
    l->points.push_back(*corner);
  l->points.push_back(endLinePos);
}

void Bullet::Destroy() {
  // Several hits or checks in one step may call this; only the first call reaches the world.
  if (destroyed_) return;
  destroyed_ = true;
  World::Get().Destroy(Object().Self());
}

}  // namespace kb
