/*
 * Turns a hard contact into a set of effects and a delayed scene load. OnContactBegin filters by
 * speed, Burst runs the effects whose objects are present, and ChangeScene, a coroutine, starts
 * the curtain and waits before loading the menu. Later hits replay the effects, while leaving_
 * holds them to one shared exit.
 */
#include "shell/eggs/bio_hazard.h"

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/sprite_renderer.h"
#include "shell/eggs/egg_settings.h"

namespace kb {

void BioHazard::OnContactBegin(const Contact& contact) {
  // The limit itself does not burst: 25 is ignored, 25.1 goes on.
  if (glm::length(contact.relativeVelocity) <= kBurstSpeed) return;
  Burst(contact);
}

void BioHazard::Burst(const Contact& contact) {
  World& world = World::Get();
  const Vec3 at = Object().Position();
  if (explosion) world.Instantiate(explosion, at);
  // A contact without another collider leaves no stain, as the decal needs an object to sit on.
  if (DecalManager* decals = GlobalSetting::decalManager.Get(); decals && contact.otherCollider)
    decals->AddDecal(contact.otherCollider->ObjectRef(), kStainDecal, Vec3(contact.point, 0), Vec3(1),
                     kStainColor);
  if (Camera* camera = GlobalSetting::mainCamera.Get())
    if (CameraMovementForPhone* controller = camera->Get<CameraMovementForPhone>())
      controller->shakeIntensity = kShake;
  if (Light2D* light = globalLight ? globalLight.Get() : GlobalSetting::globalLight.Get())
    light->color = kAlarmLight;
  if (alarmSource) alarmSource->Play();
  if (GlobalSetting::soundEmmiter) {
    Ref<SceneObject> emitter = world.Instantiate(GlobalSetting::soundEmmiter, at, Object().Rotation());
    if (AudioSource* source = emitter->Get<AudioSource>()) source->PlayOneShot(explosionSound);
  }
  // The drum is frozen and made transparent, not destroyed: this component still has its
  // ChangeScene routine to run.
  if (Body* body = Get<Body>()) body->SetType(BodyType::Static);
  if (SpriteRenderer* sprite = Get<SpriteRenderer>()) sprite->color = Color(1, 1, 1, 0);
  // A second hit while the curtain falls would queue a second load of the menu.
  if (!leaving_) {
    leaving_ = true;
    StartRoutine(ChangeScene());
  }
  if (text) text->SetActive(false);
}

Routine BioHazard::ChangeScene() {
  eggs::TriggerLevelLoader();
  // Real time, so a paused or slowed world still reaches the menu.
  co_await Wait::RealSeconds(kMenuDelay);
  World::Get().LoadScene(kMenuScene);
}

}  // namespace kb
