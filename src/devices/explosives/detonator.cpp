/*
 * Runs an explosive from arming to removal. Active and DelayedDetonate start a timed routine that
 * ends in Detonate, which can also be called directly; `acivated` limits the fuse to one start and
 * `detonated` the blast to one run. Detonate handles camera, effect, sound and scorch marks, then
 * casts rays in a full circle, and what each ray meets first goes through Serve for heat and chain
 * reaction and Push for impulse and damage. Rays start at the given point, while the other effects
 * use the object's own position.
 */
#include "devices/explosives/detonator.h"

#include <algorithm>
#include <cmath>

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "core/splash.h"
#include "devices/explosives/granade_activation.h"
#include "interaction/camera_movement_for_phone.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tag.h"

namespace kb {

namespace {

const Tag& RagdollTag() {
  static const Tag tag("Ragdoll");
  return tag;
}

const Tag& BreakableTag() {
  static const Tag tag("Breakable");
  return tag;
}

const Color kScorchColor(0.1f, 0.1f, 0.1f, 1);

bool ChainReactionOn() {
  const SettingsData* settings = GlobalSetting::settings.Get();
  return settings && settings->ExplosionChainReaction;
}

// The Properties a ray's collider serves: its parent's when the parent has one, else its own.
Properties* TargetOf(const Collider& collider) {
  // The parent is asked first, so a collider on a child part serves the Properties of the object
  // it belongs to.
  if (const SceneObject* parent = collider.Object().ParentPtr())
    if (Properties* p = parent->Get<Properties>()) return p;
  return collider.Object().Get<Properties>();
}

}  // namespace

float Detonator::Falloff(float distance, float radius) {
  // With radius 10, distance 4 gives 0.6 and distance 12 gives -0.2; callers clamp or reject the
  // negative share. A radius of 0 or less gives 0, which avoids the division.
  return radius > 0 ? 1 - distance / radius : 0;
}

float Detonator::ShakeFor(float power, float damage, float distance) {
  // Power 40 and damage 200 give 1 at up to 1 unit and 0.25 at 4 units. The floor of 1 keeps the
  // shake finite when the camera sits on the blast.
  return std::abs(power * damage) / kShakeScale / std::max(distance, 1.0f);
}

void Detonator::OnStart() {
  splash = Get<Splash>();
}

void Detonator::OnFrame() {
  if (AudioSource* fuse = detonateSound.Get()) fuse->pitch = World::Get().time.timeScale;
  // Runs again on every frame the input stays above 0; the `acivated` test in Active makes the
  // repeats harmless.
  if (activationInput > 0) Active();
}

void Detonator::Active() {
  if (!acivated) {
    if (GranadeActivation* visuals = anim.Get()) visuals->Activate();
    if (AudioSource* fuse = detonateSound.Get(); fuse && !fuse->IsPlaying()) fuse->Play();
    StartRoutine(Delay(delay));
    Object().Send("Activate");
  }
  acivated = true;
}

void Detonator::DelayedDetonate() {
  if (acivated) return;
  // Set at once because several rays of one blast can hit this explosive, and each would otherwise
  // start a fuse.
  acivated = true;
  StartRoutine(Delay(Rng().Range(kChainDelayMin, kChainDelayMax)));
}

Routine Detonator::Delay(float time) {
  acivated = true;
  co_await Wait::Seconds(time);
  // The position is read after the wait, so an explosive that was thrown or pushed goes off where
  // it is by then.
  Detonate(Vec2(Object().Position()));
}

bool Detonator::UnderWater() const {
  // An object made explosive without a water sensor counts as dry.
  const Splash* water = splash.Get();
  return water && water->isUnderWater;
}

void Detonator::Detonate(Vec2 explosionPos) {
  if (detonated) return;
  // Set before any effect, so a fuse still running after an earlier direct call finds the blast
  // done and returns.
  detonated = true;
  const Vec2 position(Object().Position());
  const bool underWater = UnderWater();
  ShakeCamera(position);
  if (!anim) HideSprite();
  ShowEffect(position, underWater);
  PlayBlast(position, underWater);
  PaintCloseObjects(position);
  RemoveOwnColliders();
  CastRays(explosionPos);
  SpawnDebris(position);
  World::Get().Destroy(Object().Self());
}

void Detonator::ShakeCamera(Vec2 position) const {
  const Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  auto* controller = camera->Object().Get<CameraMovementForPhone>();
  if (!controller) return;
  float shake =
      ShakeFor(explosionPower, explosionDamage, glm::distance(position, Vec2(camera->Object().Position())));
  // A stronger shake already under way is never lowered.
  if (controller->shakeIntensity < shake) controller->shakeIntensity = shake;
}

void Detonator::HideSprite() {
  if (SpriteRenderer* renderer = Get<SpriteRenderer>()) renderer->color = Color(1, 1, 1, 0);
}

void Detonator::ShowEffect(Vec2 position, bool underWater) const {
  const Template& effect =
      underWater && explosionEffectUnderWater ? explosionEffectUnderWater : explosionEffect;
  if (effect) World::Get().Instantiate(effect, Vec3(position, 0));
}

void Detonator::PlayBlast(Vec2 position, bool underWater) const {
  if (!GlobalSetting::soundEmmiter || !explosionSound) return;
  Ref<SceneObject> emitter = World::Get().Instantiate(GlobalSetting::soundEmmiter,
                                                      Vec3(position, underWater ? kUnderWaterSoundDepth : 0));
  if (AudioSource* source = emitter->Get<AudioSource>()) {
    source->clip = explosionSound;
    // Slow motion lowers the blast's pitch along with the game's speed, as of the moment it
    // starts.
    source->pitch = World::Get().time.timeScale;
    source->Play();
  }
}

void Detonator::PaintCloseObjects(Vec2 position) {
  DecalManager* decals = GlobalSetting::decalManager.Get();
  if (!decals) return;
  for (const Ref<Collider>& collider : Physics::Get().OverlapCircle(position, kScorchRadius)) {
    if (!collider || collider->Object().tag == RagdollTag()) continue;
    // The decal sits at the collider's point nearest the blast, so a large object is marked on the
    // side facing it.
    decals->AddDecal(collider->Object().Self(), DecalManager::kScorch,
                     Vec3(collider->ClosestPoint(position), 0), Vec3(kScorchScale), kScorchColor);
  }
}

void Detonator::RemoveOwnColliders() {
  for (Collider* collider : Object().GetAll<Collider>()) World::Get().Destroy(Ref<Component>(collider));
}

void Detonator::CastRays(Vec2 explosionPos) {
  // Also keeps a ray count of 0 out of the division below.
  if (raysCount <= 0 || !(explosionRadius > 0)) return;
  const float step = 360.0f / static_cast<float>(raysCount);
  for (int i = 0; i < raysCount; i++) {
    const float angle = glm::radians(step * static_cast<float>(i));
    Vec2 point(0);
    if (Collider* hit = FirstHit(explosionPos, Vec2(std::cos(angle), std::sin(angle)), &point))
      Serve(*hit, point, explosionPos);
  }
}

Collider* Detonator::FirstHit(Vec2 origin, Vec2 direction, Vec2* point) const {
  // The explosive's colliders are still there until the end of the step: look past them.
  for (const RayHit& hit :
       Physics::Get().Raycast(origin, direction, explosionRadius, GlobalSetting::explosionLayerMask)) {
    Collider* collider = hit.collider.Get();
    if (!collider || collider->Object().IsChildOf(Object())) continue;
    *point = hit.point;
    return collider;
  }
  return nullptr;
}

void Detonator::Serve(Collider& hit, Vec2 hitPoint, Vec2 explosionPos) {
  Properties* target = TargetOf(hit);
  if (!target) return;
  // Looks at the hit collider's own object, not its parent, and is reached only when the hit has
  // Properties.
  if (ChainReactionOn())
    if (Detonator* other = hit.Object().Get<Detonator>(); other && other != this) other->DelayedDetonate();
  const float closest = glm::distance(explosionPos, hit.ClosestPoint(explosionPos));
  // Heat goes by the collider's nearest point and adds up per ray: with radius 10, nearest point 2
  // away and temperatureAddition 5, each ray adds 4, so ten rays add 40.
  target->temperature += temperatureAddition * std::clamp(Falloff(closest, explosionRadius), 0.0f, 1.0f);
  Push(*target, hitPoint, explosionPos);
}

void Detonator::Push(Properties& target, Vec2 hitPoint, Vec2 explosionPos) {
  Body* body = target.rb.Get();
  if (!body) return;
  SceneObject& bodyObject = body->Object();
  const Vec2 bodyPos(bodyObject.Position());
  // Damage goes by the body's position, not its nearest point. With radius 10, a wide body
  // positioned 12 away can be heated by a ray yet gets a negative share here and is neither pushed
  // nor hurt.
  const float damage = explosionDamage * Falloff(glm::distance(explosionPos, bodyPos), explosionRadius);
  if (!(damage > 0)) return;
  const Vec2 away = bodyPos - explosionPos;
  // Distance decides whether a body is pushed, not how hard: each ray gives the full
  // explosionPower. A body exactly at the blast point has no direction to normalize, so it gets no
  // impulse but still takes damage.
  if (glm::length(away) > 0) body->AddImpulse(glm::normalize(away) * explosionPower);
  if (flash) bodyObject.Send("Flash");
  if (bodyObject.tag == RagdollTag())
    if (HumanController* limb = bodyObject.Get<HumanController>()) limb->Hit(Vec3(hitPoint, 0), damage);
  if (bodyObject.tag == BreakableTag()) bodyObject.Send("Hit", damage);
}

void Detonator::SpawnDebris(Vec2 position) const {
  for (const Template& debris : spawnOnExplosion)
    if (debris) World::Get().Instantiate(debris, Vec3(position, 0));
}

}  // namespace kb
