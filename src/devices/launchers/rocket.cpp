/*
 * Drives the rocket by rewriting its velocity every physics step, and plays a particle effect
 * whenever the launcher's ItemThrower shoots.
 */
#include "devices/launchers/rocket.h"

#include <cmath>

#include "devices/launchers/item_thrower.h"
#include "devices/projectile_bounds.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"

namespace kb {

void Rocket::OnPhysicsStep() {
  SceneObject& self = Object();
  if (FarOutsideMap(Vec2(self.Position()))) {
    World::Get().Destroy(self.Self());
    return;
  }
  if (Body* body = rigbody.Get()) {
    float a = self.Angle() * kRadiansPerDegree;
    // A mirrored rocket keeps its angle but points the other way, so the velocity is flipped.
    float sign = self.LocalScale().x < 0 ? -1.0f : 1.0f;
    // Setting the velocity, not adding to it, discards whatever gravity or a knock changed since
    // the last step.
    body->SetVelocity(Vec2(std::cos(a), std::sin(a)) * kSpeed * sign);
    body->SetAngularVelocity(0);
  } else {
    rigbody = self.Get<Body>();  // flies from the next step
  }
  if (SceneObject* fins = wings.Get()) {
    Vec3 euler = glm::degrees(glm::eulerAngles(fins->LocalRotation()));
    // Wraps the spin below 90: 80 becomes 85, and 85 becomes 0.
    float spin = std::fmod(euler.x + kWingSpinPerStep, kWingSpinPeriod);
    fins->SetLocalRotation(Quat(glm::radians(Vec3(spin, euler.y, euler.z))));
  }
}

void RocketLauncher::OnStart() {
  if (ItemThrower* thrower = Object().Get<ItemThrower>())
    thrower->onShoot.Subscribe(*this, [this] { Shoot(); });
}

void RocketLauncher::Shoot() {
  if (ParticleSystem* blast = partSystem.Get()) blast->Play();
}

}  // namespace kb
