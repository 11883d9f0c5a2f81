#include "core/splash.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

const Tag& WaterTag() {
  static const Tag tag("Water");
  return tag;
}

bool IsWater(const Collider& collider) {
  return collider.Object().tag == WaterTag();
}

// Shape of the splash drops, from the object's size measure (g x W) and the splash scale.
constexpr float kRadiusDivisor = 80;    // emission radius = size / this x scale
constexpr float kParticlesDivisor = 5;  // most drops = size / this, within the bounds below
constexpr int kMinParticles = 2;
constexpr int kMaxParticles = 7;
constexpr float kDropSizeDivisor = 40;  // drop size = size / this x scale
constexpr float kMistSizeDivisor = 7;   // the spray cloud is wider: size / this x scale
constexpr float kMinStartSize = 0.2f;   // world units
constexpr float kMaxStartSize = 2000;
constexpr float kSlowSpeedDivisor = 15;        // drops leave at between |vy| / 15 ...
constexpr float kFastSpeedDivisor = 10;        // ... and |vy| / 10, x scale
constexpr float kMaxDropSpeed = 25;            // world units/s
constexpr float kMistSpeedDivisor = 1.3f;      // the cloud is slower than the drops
constexpr float kStreakWidthFactor = 2;        // streaks are twice as wide as a drop ...
constexpr float kStreakHeightFactor = 0.1f;    // ... and this much of a drop taller than their own
constexpr float kPixelsPerUnitSquared = 2500;  // the size measure is 1 at the game's 50 px per unit

}  // namespace

float Splash::LeanFor(Vec2 velocity) {
  float length = glm::length(velocity);
  if (!(length > 0) || !std::isfinite(length)) return 0;
  Vec2 n = velocity / length;
  float h = glm::degrees(std::atan2(n.x, n.y));  // from straight up, positive towards +x
  if (h > 90) h = 180 - h;
  if (h < -90) h = -180 - h;
  return std::clamp(h, -kMaxLean, kMaxLean);
}

float Splash::VolumeFor(float speed) {
  if (!std::isfinite(speed)) return kMaxSoundVolume;
  return std::clamp(speed / kSoundSpeedDivisor, 0.0f, kMaxSoundVolume);
}

void Splash::OnStart() {
  ticker = 0;
  spriteRenderer = Get<SpriteRenderer>();
  if (Properties* properties = Get<Properties>(); properties && !properties->IsEnabled())
    properties->SetEnabled(true);
  lastPos = Object().Position();
}

void Splash::OnFrame() {
  World& world = World::Get();
  if (ticker > 0) ticker -= world.time.deltaTime;
  Vec3 position = Object().Position();
  if (world.time.timeScale == 0 && position != lastPos) {
    // Moved by the player while paused: no trigger runs, so ask what is here.
    bool inWater = false;
    for (const Ref<Collider>& collider : Physics::Get().OverlapPoint(Vec2(position)))
      if (collider && IsWater(*collider)) {
        inWater = true;
        water = collider->ObjectRef();
      }
    isUnderWater = inWater;
  }
  lastPos = position;
}

void Splash::OnTriggerBegin(Collider& other) {
  if (!IsWater(other)) return;
  water = other.ObjectRef();
  isUnderWater = true;
  ShowSplash(water);
}

void Splash::OnTriggerEnd(Collider& other) {
  if (!IsWater(other)) return;
  isUnderWater = false;
  // Removing a pool or this object raises the exit too (a scene unloading removes both): that is no
  // splash.
  if (IsDestroyPending() || Object().IsDestroyPending() || other.IsDestroyPending() ||
      other.Object().IsDestroyPending())
    return;
  ShowSplash(other.ObjectRef());
}

void Splash::OnDestroy() {
  if (lastSplashEffect) World::Get().Destroy(lastSplashEffect);
}

Body* Splash::FindBody() const {
  if (Properties* properties = Get<Properties>(); properties && properties->rb) return properties->rb.Get();
  return Get<Body>();
}

void Splash::PlaySound(const AudioClip& clip, float volume) {
  const Template& emitter = GlobalSetting::soundEmmiter;
  if (!emitter) {
    Log::Warning("Splash: the scene has no sound emitter template; the splash is silent");
    return;
  }
  Ref<SceneObject> sound = World::Get().Instantiate(emitter.Root(), ObjectRef());
  if (AudioSource* source = sound->Get<AudioSource>()) {
    source->clip = clip;
    source->volume = volume;
    source->Play();
  } else {
    Log::Warning("Splash: the sound emitter template has no AudioSource");
  }
}

void Splash::ShowSplash(Ref<SceneObject> waterObject) {
  if (ticker > 0 || !effect) return;
  Body* body = FindBody();
  if (!body) return;
  Vec2 velocity = body->Velocity();
  float speed = glm::length(velocity);
  if (!(speed > kMinSplashSpeed) || !std::isfinite(speed)) return;

  const std::vector<AudioClip>& clips = GlobalSetting::splashSounds;
  if (!clips.empty()) PlaySound(clips[Rng().Range(0, int(clips.size()))], VolumeFor(speed));

  const Template& effectTemplate = GlobalSetting::splashEffect;
  if (!effectTemplate) return;
  Vec3 position = Object().Position();
  float surfaceY = position.y;
  if (waterObject)
    if (Collider* surface = waterObject->Get<Collider>())
      surfaceY = surface->ClosestPoint(Vec2(position.x, position.y + kSurfaceProbeHeight)).y;
  // The effect's cone already sprays along +y, so it goes in upright.
  Ref<SceneObject> splash = World::Get().Instantiate(effectTemplate, Vec3(position.x, surfaceY, position.z));
  splash->SetLocalScale(Vec3(scale, scale, 1));
  lastSplashEffect = splash;
  SizeEffect(*splash, velocity);
  if (ParticleSystem* system = splash->Get<ParticleSystem>()) system->Play(true);
  ticker = splashDelay;
}

float Splash::SizeFactor() const {
  const SpriteRenderer* renderer = spriteRenderer.Get();
  float ppu = renderer && renderer->sprite ? renderer->sprite.PixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
  return kPixelsPerUnitSquared / (ppu * ppu);
}

float Splash::PictureWidth() const {
  const SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer || !renderer->sprite) return 0;
  RectInt rect = renderer->sprite.Rect();
  Vec3 right = Object().TransformDirection(Vec3(1, 0, 0));
  return glm::length(Vec2(right.x * float(rect.width), right.y * float(rect.height)));
}

void Splash::SizeEffect(SceneObject& effectObject, Vec2 velocity) const {
  ParticleSystem* drops = effectObject.Get<ParticleSystem>();
  if (!drops) {
    Log::Warning("Splash: the splash effect template has no particle system");
    return;
  }
  float size = SizeFactor() * PictureWidth();
  float lean = -LeanFor(velocity);  // the shape turns counter-clockwise, the lean is towards +x
  float verticalSpeed = std::abs(velocity.y);
  MinMax speed(std::clamp(scale * verticalSpeed / kSlowSpeedDivisor, 0.0f, kMaxDropSpeed),
               std::clamp(scale * verticalSpeed / kFastSpeedDivisor, 0.0f, kMaxDropSpeed));
  int count = std::clamp(int(std::floor(size / kParticlesDivisor)), kMinParticles, kMaxParticles);

  drops->shape.radius = size / kRadiusDivisor * scale;
  drops->shape.rotation = lean;
  drops->main.startSpeed = speed;
  drops->main.maxParticles = count;
  float dropSize = std::clamp(size / kDropSizeDivisor * scale, kMinStartSize, kMaxStartSize);
  drops->main.startSize = dropSize;

  // The children, in template order: the streaks, then the spray cloud.
  std::vector<ParticleSystem*> children;
  for (const Ref<SceneObject>& child : effectObject.Children())
    if (ParticleSystem* system = child ? child->Get<ParticleSystem>() : nullptr) children.push_back(system);
  if (children.size() < 2) {
    Log::Warning("Splash: the splash effect template lacks its two child systems");
    return;
  }
  ParticleSystem& streaks = *children[0];
  streaks.main.separateSizes = true;
  streaks.main.startSize = kStreakWidthFactor * dropSize;
  streaks.main.startSizeY = MinMax(streaks.main.startSizeY.min + kStreakHeightFactor * dropSize,
                                   streaks.main.startSizeY.max + kStreakHeightFactor * dropSize);

  ParticleSystem& mist = *children[1];
  mist.shape.radius = drops->shape.radius;
  mist.shape.rotation = lean;
  mist.main.startSpeed = MinMax(speed.min / kMistSpeedDivisor, speed.max / kMistSpeedDivisor);
  mist.main.maxParticles = count;
  mist.main.startSize = std::clamp(size / kMistSizeDivisor * scale, kMinStartSize, kMaxStartSize);
}

}  // namespace kb
