/*
 * Drives a bolt along a fixed angle until something ends it. OnFrame keeps imposing `angle` and
 * `speed` on the body, the contact and trigger callbacks decide what the bolt has met, and Impact
 * deals the burn and shows the spark. Each ending goes through Destroy, whose `destroyed_` flag
 * silences later frames and contacts.
 */
#include "devices/firearms/laser.h"

#include <cmath>

#include "core/breakable.h"
#include "core/material_code.h"
#include "devices/firearms/limb_wounds.h"
#include "devices/projectile_bounds.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/tag.h"

namespace kb {

namespace {
const Color kBurnColor(0, 1, 1, 1);  // cyan
constexpr char kFleshLetter = 'c';
}  // namespace

void Laser::OnStart() {
  rigbody = Ref<Body>(Object().Get<Body>());
  if (auto* trail = Object().Get<TrailRenderer>()) {
    // A bolt with x-scale 0.5 multiplies both trail widths by 0.5 * 0.4 = 0.2.
    float width = Object().LocalScale().x * kTrailWidthPerScale;
    trail->startWidth *= width;
    trail->endWidth *= width;
  }
}

void Laser::OnFrame() {
  if (destroyed_) return;
  // Rotation and velocity are set again each frame, so a collision cannot deflect or slow the bolt
  // for longer than that.
  Object().SetLocalRotation(RotationZ(angle));
  if (Body* body = rigbody.Get())
    body->SetVelocity(Vec2(std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)) * speed);
  if (speed < kMinSpeed || FarOutsideMap(Vec2(Object().Position()))) Destroy();
}

void Laser::OnTriggerBegin(Collider& other) {
  static const Tag kWater("Water");
  if (other.Object().tag == kWater) Destroy();
}

void Laser::OnContactBegin(const Contact& contact) {
  Collider* other = contact.otherCollider.Get();
  if (!other || destroyed_) return;
  static const Tag kBullet("Bullet");
  // A collider without a material, or one tagged Bullet, leaves the bolt flying; it is only
  // ignored from then on.
  if (HasMaterial(*other) && other->Object().tag != kBullet) {
    if (auto* breakable = other->Object().Get<Breakable>()) breakable->Hit(damage);
    Impact(*other);
  }
  // Whatever it was, the bolt never touches it again.
  if (auto* own = contact.collider.Get()) Physics::Get().IgnoreCollision(*own, *other);
  if (other->Object().name == "SSTV")
    if (auto* sound = other->Object().Get<AudioSource>()) sound->Play();
}

void Laser::Impact(const Collider& other) {
  Vec2 p = other.ClosestPoint(Vec2(Object().Position()));
  if (MaterialLetter(other) == kFleshLetter && BurnLimb(other, p, damage, kBurnColor)) Destroy();
  if (HitEffectSpark) World::Get().Instantiate(HitEffectSpark, Object().Position());
  Destroy();
}

void Laser::Destroy() {
  // Burning a limb makes Impact call this twice, so the second call must do nothing.
  if (destroyed_) return;
  destroyed_ = true;
  World::Get().Destroy(Object().Self());
}

}  // namespace kb
