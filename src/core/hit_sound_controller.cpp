/*
 * Turns a body's physics contacts into sound. OnStart prepares one source for impacts and one for
 * friction; the contact callbacks then judge speed, spin and material, pick a pack index and hand
 * it to the Play methods, which look the pack up on the main camera and choose a random clip.
 * Contacts that arrive before OnStart has taken the body are ignored.
 */
#include "core/hit_sound_controller.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/material_code.h"
#include "core/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

constexpr int kMachineMetalPack = 1;
constexpr int kWeaponMetalPack = 2;
constexpr int kMeleeMetalPack = 3;
constexpr int kOtherMetalPack = 6;
constexpr char kMetalLetter = 'h';

float VolumeFor(float power) {
  // Clamp would pass NaN through to the source. Otherwise a power of 4 gives 0.2, and anything
  // from 6 up gives the 0.3 limit.
  if (std::isnan(power)) return 0;
  return std::clamp(power / HitSoundController::kSpeedForFullVolume, 0.0f, HitSoundController::kMaxVolume);
}

bool IsBullet(const Collider& collider) {
  static const Tag kBullet("Bullet");
  return collider.Object().tag == kBullet;
}

}  // namespace

std::optional<int> HitSoundController::ImpactPackIndex(const Collider& collider) {
  // An empty letter also differs from the metal one, so a collider without a material goes this
  // way and gets an empty index. For metal the second character is not used: "hB" on an object
  // tagged "Weapon" gives pack 2, not 1.
  if (MaterialLetter(collider) != kMetalLetter) return SoundPackIndex(collider);
  static const Tag kMechanic("Mechanic"), kWeapon("Weapon"), kMelee("MelleeWeapon");
  const Tag tag = collider.Object().tag;
  if (tag == kMechanic) return kMachineMetalPack;
  if (tag == kWeapon) return kWeaponMetalPack;
  if (tag == kMelee) return kMeleeMetalPack;
  return kOtherMetalPack;
}

AudioSource& HitSoundController::MakeSource() {
  return Object().Add<AudioSource>();
}

void HitSoundController::OnStart() {
  // Sources left on this object (a template's, or a copied object's two) are replaced by fresh ones;
  // a field that names a source on a child keeps it.
  for (AudioSource* existing : Object().GetAll<AudioSource>()) {
    Ref<AudioSource> ref(existing);
    // Cleared so that the checks after the loop find the field empty and add a new source. Those
    // are added only after the loop, which would otherwise remove them too.
    if (source == ref) source = {};
    if (frictionSource == ref) frictionSource = {};
    World::Get().Destroy(Ref<Component>(existing));
  }
  if (!source) source = &MakeSource();
  if (!frictionSource) frictionSource = &MakeSource();

  mainCamera = GlobalSetting::mainCamera;
  const SoundController* controller = mainCamera ? mainCamera->Get<SoundController>() : nullptr;
  // Once a process: a scene without the controller would otherwise say so for every limb and piece.
  static bool warned = false;
  if (!controller && !warned) {
    warned = true;
    Log::Warningf("HitSoundController on \"{}\": the main camera has no SoundController", Object().name);
  }
  for (AudioSource* s : {source.Get(), frictionSource.Get()}) {
    // Without a controller the sources still need an output, so they use the hub's effects group;
    // the packs are missing then, and FindPack returns null.
    s->output = controller ? controller->group : GlobalSetting::effectsAudioMixerGroup;
    s->spatialBlend = 1;
    s->minDistance = kMinDistance;
  }
  rigidBody = Get<Body>();
}

void HitSoundController::OnFrame() {
  const float scale = World::Get().time.timeScale;
  if (AudioSource* s = source.Get()) s->pitch = scale;
  if (AudioSource* s = frictionSource.Get()) s->pitch = scale;
}

const SoundPack* HitSoundController::FindPack(int index) const {
  Camera* camera = mainCamera.Get();
  // Looked up on each call through the reference, so a camera that is gone silences the body
  // instead of leaving a stale pack pointer.
  const SoundController* controller = camera ? camera->Get<SoundController>() : nullptr;
  return controller ? controller->Pack(index) : nullptr;
}

void HitSoundController::PlayImpact(int index, float power) {
  const SoundPack* pack = FindPack(index);
  AudioSource* s = source.Get();
  if (!pack || !s) return;
  AudioClip clip = RandomClip(pack->softImpact);
  if (!clip) return;  // an empty list plays nothing and leaves the last impact ringing
  s->clip = clip;
  s->volume = VolumeFor(power);
  s->Play();
}

void HitSoundController::PlayBulletImpact(int index) {
  const SoundPack* pack = FindPack(index);
  AudioSource* s = source.Get();
  if (!pack || !s) return;
  AudioClip clip = RandomClip(pack->bulletImpact);
  if (!clip) return;
  s->clip = clip;
  s->volume = kBulletVolume;
  s->Play();
}

void HitSoundController::PlayFriction(int index, float power) {
  const SoundPack* pack = FindPack(index);
  AudioSource* s = frictionSource.Get();
  if (!pack || !s) return;
  AudioClip clip = RandomClip(pack->friction);
  if (!clip) return;
  // Set on every call; a running loop keeps the take it started with and only follows the volume.
  s->clip = clip;
  s->volume = VolumeFor(power);
  // The loop flag doubles as the record that friction is running: it is set here and tested and
  // cleared in StopFriction. Calling Play on every contact step would restart the clip each time.
  if (!s->loop) {
    s->Play();
    s->loop = true;
  }
}

void HitSoundController::StopFriction() {
  AudioSource* s = frictionSource.Get();
  if (!s || !s->loop) return;
  s->loop = false;
  s->Stop();
}

void HitSoundController::OnContactBegin(const Contact& contact) {
  const Collider* own = contact.collider.Get();
  const Collider* other = contact.otherCollider.Get();
  if (!rigidBody || !own || !other) return;
  // Comes before the speed and spin tests, so a bullet sounds at any speed and never adds an
  // ordinary impact. The pack comes from the struck collider's material code, even for metal.
  if (IsBullet(*other)) {
    if (std::optional<int> index = SoundPackIndex(*own)) PlayBulletImpact(*index);
    return;
  }
  const float speed = glm::length(contact.relativeVelocity);
  // Spin lets a slow touch count, but volume still follows speed: 0.5 units/s at 150 degrees/s
  // plays at 0.025.
  const bool strong = speed > kImpactSpeed || std::abs(rigidBody->AngularVelocity()) > kImpactSpin;
  if (!strong || !HasMaterial(*other) || IsFlesh(*other)) return;
  if (std::optional<int> index = ImpactPackIndex(*own)) PlayImpact(*index, speed);
}

void HitSoundController::OnContactStay(const Contact& contact) {
  const Body* body = rigidBody.Get();
  const Collider* own = contact.collider.Get();
  if (!body || !own) return;
  const Vec2 velocity = body->Velocity();
  const float speed = glm::length(velocity);
  // Negating the whole condition makes a NaN speed or spin stop the loop as well, since
  // comparisons with NaN are false.
  if (!(speed > kFrictionSpeed && std::abs(body->AngularVelocity()) < kFrictionMaxSpin)) {
    StopFriction();
    return;
  }
  // Ground and static props have no body and always rub; another body only when the two move apart.
  if (const Body* other = contact.otherBody.Get())
    if (!(glm::length(other->Velocity() - velocity) > kFrictionRelativeSpeed)) return;
  // Friction uses the material code directly, without the tag rule for metal, so a "hB" weapon
  // rubs with pack 1 although it strikes with pack 2.
  if (std::optional<int> index = SoundPackIndex(*own)) PlayFriction(*index, speed);
}

void HitSoundController::OnContactEnd(const Contact&) {
  // The end of any contact stops the loop, even if another still rubs; the next OnContactStay that
  // qualifies starts it again with a newly chosen clip.
  StopFriction();
}

}  // namespace kb
