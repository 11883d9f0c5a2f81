/*
 * Gives a single burst at start: an overlap query gathers colliders, and each distinct dynamic
 * body in the cone gets one impulse away from the origin.
 */
#include "devices/launchers/pulse_wave.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace kb {

void PulseWave::OnStart() {
  SceneObject& self = Object();
  Vec2 origin = Vec2(self.Position());
  Vec2 axis = Vec2(self.TransformDirection(Vec3(self.IsMirrored() ? -1 : 1, 0, 0)));
  float cosHalf = std::cos(glm::radians(halfAngle));
  std::set<Body*> pushed;
  for (const Ref<Collider>& collider : Physics::Get().OverlapCircle(origin, reach)) {
    Body* body = collider ? collider->AttachedBody() : nullptr;
    // A body with several colliders can turn up several times; the set lets it be pushed once.
    if (!body || collider->isTrigger || body->Type() != BodyType::Dynamic || !pushed.insert(body).second)
      continue;
    Vec2 offset = body->WorldCenterOfMass() - origin;
    float distance = glm::length(offset);
    if (distance < startDistance || distance > reach || glm::dot(offset, axis) < cosHalf * distance) continue;
    float falloff = 1 - distance / reach;
    // With the defaults, at half the reach a mass of 2 gets 2 * 9 * 0.5 = 9, while a mass of 20
    // would get 90 and is held to 40.
    float impulse = std::min(body->Mass() * speedChange * falloff, maxImpulse);
    body->AddImpulse(offset / distance * impulse);
  }
}

}  // namespace kb
