/*
 * Emits a pulse when the cooldown permits, whether the held input or Active asks for it. Shoot is
 * the single gate: it restarts `ticker`, then shakes the camera, places the effect, plays the
 * sound and applies the recoil. The physics step alone refreshes `canShoot`, so a request made
 * before the first step does nothing.
 */
#include "devices/firearms/pulse.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace kb {

void Pulse::OnPhysicsStep() {
  // The exact comparison works because the std::max below clamps `ticker` to exactly 0. It is read
  // before the decrement, so a cooldown that ends in this step allows a pulse only from the next
  // one.
  canShoot = ticker == 0;
  if (IsOn()) Shoot();
  ticker = std::max(ticker - kCooldownPerStep, 0.0f);
}

void Pulse::OnFrame() {
  if (AudioSource* source = shootSource.Get()) source->pitch = World::Get().time.timeScale;
}

void Pulse::Shoot() {
  // `canShoot` is refreshed only by the physics step: the cooldown just set must stop a second
  // pulse in the same step, whichever way it was asked for.
  if (!canShoot || ticker > 0) return;
  ticker = kCooldown;
  ShakeCamera();
  if (SceneObject* point = pulseTransform.Get(); point && pulseEffect) {
    Ref<SceneObject> pulse = World::Get().Instantiate(pulseEffect, point->Position(), point->Rotation());
    Vec3 scale = Object().LocalScale();
    // The sign of x is kept, so a mirrored emitter mirrors its pulse too.
    pulse->SetLocalScale(Vec3(scale.x, scale.y, 1));
  }
  if (AudioSource* source = shootSource.Get()) source->PlayOneShot(source->clip);
  Kick();
}

void Pulse::ShakeCamera() const {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  auto* controller = camera->Object().Get<CameraMovementForPhone>();
  if (!controller) return;
  // The floor of 1 avoids dividing by zero and caps the shake up close. A recoil of 3000 at
  // distance 2 gives 3000 / 30000 / 2 = 0.05.
  float distance =
      std::max(glm::distance(Vec2(camera->Object().Position()), Vec2(Object().Position())), 1.0f);
  float shake = std::abs(recoil) / kShakeDivisor / distance;
  // Taking the larger value keeps a stronger shake already under way.
  controller->shakeIntensity = std::max(controller->shakeIntensity, shake);
}

void Pulse::Kick() const {
  Properties* properties = Object().Get<Properties>();
  Body* body = Object().Get<Body>();
  if (!body || (properties && properties->levitate)) return;
  const SceneObject* point = pulseTransform.Get();
  Vec2 at = Vec2(point ? point->Position() : Object().Position());
  Vec2 right = Vec2(Object().TransformDirection(Vec3(1, 0, 0)));
  // A negative world x-scale reverses the force. Applied away from the centre of mass, it also
  // turns the emitter.
  body->AddForceAtPosition(right * recoil * Object().WorldScale().x, at);
}

}  // namespace kb
