/*
 * Turns the collision reports of a particle system into messages, temperature changes, impulses
 * and decal removal on the struck object. OnCreate subscribes to the system, and each report then
 * reaches Deliver, which stores the hits in `collisionEvents` and branches on whether the object
 * has a Properties. The methods further down read the hits from that member, so it must be filled
 * before they run. `effectName` selects the action at each report, so a changed name takes effect
 * with the next one.
 */
#include "core/effects/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// Whether the struck collider is part of the object the report is about: its own object or the
// object of the body it belongs to.
bool BelongsTo(const ParticleHit& hit, const SceneObject& object) {
  const Collider* collider = hit.collider.Get();
  if (!collider) return false;
  if (&collider->Object() == &object) return true;
  // Covers a collider on a child object whose body sits on the reported object.
  const Body* body = collider->AttachedBody();
  return body && &body->Object() == &object;
}

}  // namespace

// A temperature already at or below the floor is returned unchanged; without that test the max
// would warm -250 up to -217. At 20 degrees a body part goes to 19.56 and another object to 19.86;
// a body part at -216.9 stops at -217.
float ParticleEffect::Frozen(float temperature, bool humanBodyPart) {
  if (temperature <= kFreezeFloor) return temperature;
  float drop = temperature >= 0 ? (humanBodyPart ? kLimbFreezeWarm : kFreezeWarm)
                                : (humanBodyPart ? kLimbFreezeCold : kFreezeCold);
  return std::max(temperature - drop, kFreezeFloor);
}

// The clamp stops the step at the environment's value, so the temperature settles instead of
// swinging around it. With the environment at 20, 25 becomes 24, 20.4 becomes 20 and 18.5 becomes
// 19.5.
float ParticleEffect::Extinguished(float temperature, float environment) {
  if (temperature > environment) return std::max(temperature - kExtinguishStep, environment);
  if (temperature < environment) return std::min(temperature + kExtinguishStep, environment);
  return temperature;
}

void ParticleEffect::OnCreate() {
  particles = Get<ParticleSystem>();
  if (!particles) return;
  // The handler captures a Ref instead of `this` and looks it up at each report, so a component
  // that no longer exists is skipped, as is one that is switched off.
  Ref<ParticleEffect> self = Ref<ParticleEffect>::FromHandle(GetHandle());
  if (subscription_) particles->onCollision.Unsubscribe(subscription_);
  subscription_ = particles->onCollision.Subscribe(
      self, [self](SceneObject& hitObject, const std::vector<ParticleHit>& hits) {
        if (ParticleEffect* effect = self.Get(); effect && effect->IsActiveAndEnabled())
          effect->Deliver(hitObject, hits);
      });
}

void ParticleEffect::Deliver(SceneObject& hitObject, const std::vector<ParticleHit>& hits) {
  // Copied into the member because WashDecals and SendToEachHit take no hit list of their own;
  // assign can reuse the storage of earlier reports.
  collisionEvents.assign(hits.begin(), hits.end());
  if (Properties* properties = hitObject.Get<Properties>()) {
    ActOnProperties(hitObject, *properties);
    return;
  }
  // Without a Properties only "Extinguish" has work of its own: washing decals off the ground.
  if (effectName == "Extinguish") WashDecals(hitObject);
}

void ParticleEffect::WashDecals(SceneObject& hitObject) {
  DecalManager* decals = GlobalSetting::decalManager.Get();
  if (!decals) return;
  static const Tag kDecalTag("Decal");
  // Decals are gathered first and removed after the walk, so that none is destroyed while the
  // child list is being read.
  std::vector<Ref<SceneObject>> near;
  for (const Ref<SceneObject>& child : hitObject.Children()) {
    if (!child || child->tag != kDecalTag) continue;
    for (const ParticleHit& hit : collisionEvents)
      if (glm::distance(Vec2(child->Position()), hit.point) <= kWashRadius) {
        near.push_back(child);
        // One near hit is enough; stopping here lists each decal once however many particles
        // struck close to it.
        break;
      }
  }
  for (const Ref<SceneObject>& decal : near) decals->RemoveDecal(decal);
}

void ParticleEffect::ActOnProperties(SceneObject& hitObject, Properties& properties) {
  if (effectName == "Ignite") {
    hitObject.Send("Ignite");
    properties.temperature += kIgniteWarming;
  } else if (effectName == "Freezer") {
    hitObject.Send("Extinguish");
    // Having a human controller is what selects the faster rates for body parts.
    properties.temperature = Frozen(properties.temperature, static_cast<bool>(properties.humanController));
  } else if (effectName == "Extinguish") {
    hitObject.Send("Extinguish");
    properties.temperature = Extinguished(properties.temperature, GlobalSetting::envorimentTemperature);
    properties.ClearDecals();
  } else if (effectName == "Push") {
    hitObject.Send("Push");
    Body* body = properties.rb.Get();
    // The message has been sent by now; only the impulse needs a body that can move.
    if (!body || body->Type() == BodyType::Static || !particles) return;
    Vec3 away = hitObject.Position() - particles->Object().Position();
    float length = glm::length(away);
    // With the emitter exactly at the object's position there is no direction, and dividing by the
    // length would give NaN.
    if (!(length > 0) || !std::isfinite(length)) return;
    Vec3 unit = away / length;
    // An offset of (3, 4, 0) gives the impulse (12, 16). The length includes z, so a difference in
    // depth weakens the push: (3, 0, 4) gives (12, 0).
    body->AddImpulse(kPushImpulse * Vec2(unit.x, unit.y));
  } else {
    SendToEachHit(hitObject);
  }
}

void ParticleEffect::SendToEachHit(SceneObject& hitObject) {
  if (effectName.empty()) return;
  for (const ParticleHit& hit : collisionEvents) {
    // Hits on colliders that belong to another object are skipped, so the handler gets only points
    // on the object it sits on.
    if (!BelongsTo(hit, hitObject)) continue;
    Vec3 local = hitObject.InverseTransformPoint(Vec3(hit.point, 0));
    hitObject.Send(effectName, local);
  }
}

}  // namespace kb
