#include "devices/launchers/proto_bullet.h"

#include <algorithm>
#include <cmath>

#include "core/breakable.h"
#include "core/material_code.h"
#include "devices/projectile_bounds.h"
#include "living/human_controller.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

const Tag& BulletTag() {
  static const Tag tag("Bullet");
  return tag;
}
const Tag& WaterTag() {
  static const Tag tag("Water");
  return tag;
}

}  // namespace

void ProtoBullet::OnStart() {
  SceneObject& self = Object();
  reversed = Rng().Range(-1.0f, 1.0f);
  self.SetAngle(angle);
  if (!rigbody) rigbody = self.Get<Body>();
  Aim();
  if (TrailRenderer* trail = self.Get<TrailRenderer>())
    trail->startWidth *= self.LocalScale().x * kTrailWidthPerScale;
}

// The target is the first thing along the heading that is not another round. Each ray starts a
// little past the last round it met, so the search always moves forwards and ends; with nothing
// ahead the round flies straight on.
void ProtoBullet::Aim() {
  SceneObject& self = Object();
  Vec2 right = Vec2(self.TransformDirection(Vec3(1, 0, 0)));
  Vec2 step = right * (kAimStep * self.LocalScale().y);
  Vec2 from = Vec2(self.Position()) + step;
  targetPosition = Vec3(from + right * kNoTargetRange, 0);
  for (int ray = 0; ray < kMaxAimRays; ray++) {
    std::optional<RayHit> hit = Physics::Get().RaycastFirst(from, right);
    if (!hit) return;
    if (hit->collider->Object().tag != BulletTag()) {
      targetPosition = Vec3(hit->point, 0);
      return;
    }
    from = hit->point + step;
  }
}

void ProtoBullet::OnFrame() {
  SceneObject& self = Object();
  if (speed < kMinSpeed || FarOutsideMap(Vec2(self.Position()))) {
    World::Get().Destroy(self.Self());
    return;
  }
  self.SetAngle(angle);
  Body* body = rigbody.Get();
  if (!body) return;
  if (!stopGoToTarget) {
    Vec2 toTarget = Vec2(targetPosition) - Vec2(self.Position());
    if (Arrived(toTarget)) {
      // Past the target it keeps its last course; one that starts on its target keeps its heading.
      stopGoToTarget = true;
      if (lastDirection == Vec2(0)) lastDirection = Vec2(self.TransformDirection(Vec3(1, 0, 0))) * speed;
    } else {
      Vec2 up = Vec2(self.TransformDirection(Vec3(0, 1, 0)));
      lastDirection = glm::normalize(toTarget) * speed + up * reversed;
    }
  }
  body->SetVelocity(lastDirection);
}

// A fast round moves much more than the arrival distance in one frame: one that has gone past the
// target (it lies behind the course it flew) has arrived too, instead of turning back for it.
bool ProtoBullet::Arrived(Vec2 toTarget) const {
  float reach = std::max(kArrivedDistance, speed * World::Get().time.deltaTime);
  return glm::length(toTarget) < reach || glm::dot(toTarget, lastDirection) < 0;
}

void ProtoBullet::OnTriggerBegin(Collider& other) {
  if (other.Object().tag == WaterTag()) World::Get().Destroy(Object().Self());
}

void ProtoBullet::OnContactBegin(const Contact& contact) {
  Collider* other = contact.otherCollider.Get();
  if (!other) return;
  if (HasMaterial(*other) && other->Object().tag != BulletTag()) {
    if (Breakable* breakable = other->Object().Get<Breakable>()) breakable->Hit(damage);
    Impact(*other);
  }
  if (Collider* own = contact.collider.Get()) Physics::Get().IgnoreCollision(*own, *other);
}

void ProtoBullet::Impact(Collider& other) {
  SceneObject& self = Object();
  Vec2 p = other.ClosestPoint(Vec2(self.Position()));
  if (MaterialLetter(other) == 'c')
    if (HumanController* limb = other.Object().Get<HumanController>())
      limb->Hit(Vec3(p, 0), damage, RotationZ(angle));
  World::Get().Destroy(self.Self());
}

}  // namespace kb
