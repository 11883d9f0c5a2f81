#include "devices/sprays/spray.h"

#include <cmath>

#include "core/effects/particle_effect.h"
#include "core/effects/particle_helpers.h"
#include "core/splash.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace kb {

namespace {

constexpr int kWaterLayer = 9;  // the layer of water volumes

void PlayClipOnce(AudioSource* source) {
  if (source && source->clip) source->PlayOneShot(source->clip);
}

}  // namespace

void Spray::DeclareMessages(Messages<Spray>& m) {
  m.On("Active", &Spray::Active);
}

void Spray::Active() {
  activationInput = activationInput == 0 ? 1.0f : 0.0f;
}

void Spray::SetColor() {
  if (!thisEffect || effectColor == kNoColor) return;
  if (ParticleColorSet* colors = thisEffect->Get<ParticleColorSet>()) {
    colors->color = effectColor;
    colors->Set();
  }
}

void Spray::SetEffect() {
  if (!thisEffect) return;
  if (ParticleEffect* effect = thisEffect->Get<ParticleEffect>()) effect->effectName = effectName;
}

void Spray::OnFrame() {
  FollowTimeScale();
  if (IsOn()) {
    if (!isShootingLate) StartSounds();
    if (!thisEffect) {
      CreateEffect();
    } else if (splash && splash->isUnderWater != lastWaterCondition) {
      // The nozzle crossed a water surface: the other medium's effect takes over.
      World::Get().Destroy(thisEffect);
      thisEffect = {};
      CreateEffect();
    }
  } else {
    if (isShootingLate) StopSounds();
    // Left to end by itself: a stopped effect removes itself once its particles are gone.
    if (thisEffect)
      if (ParticleSystem* particles = thisEffect->Get<ParticleSystem>()) particles->Stop();
  }
  if (splash) lastWaterCondition = splash->isUnderWater;
}

void Spray::FollowTimeScale() {
  const float pitch = World::Get().time.timeScale;
  for (const Ref<AudioSource>& source : {loopSource, startSource, stopSource})
    if (source) source->pitch = pitch;
}

void Spray::StartSounds() {
  isShootingLate = true;
  if (loopSource) loopSource->Play();
  PlayClipOnce(startSource.Get());
}

void Spray::StopSounds() {
  isShootingLate = false;
  if (loopSource) loopSource->Stop();
  PlayClipOnce(stopSource.Get());
}

bool Spray::UnderWater() const {
  return splash && splash->isUnderWater;
}

bool Spray::NozzleInWaterCollider() const {
  SceneObject& nozzle = sprayTransform ? *sprayTransform : Object();
  for (const Ref<Collider>& collider :
       Physics::Get().OverlapPoint(Vec2(nozzle.Position()), LayerBit(kWaterLayer)))
    if (collider && collider->Object().Layer() == kWaterLayer) return true;
  return false;
}

// Under water when the detector says so, or always when there is no detector. A frozen (static)
// sprayer gets no water contacts, so it looks for water at its nozzle instead. A sprayer that has
// no under-water template sprays its ordinary effect everywhere.
const Template& Spray::ChooseEffect() const {
  if (!underWaterSprayEffect) return sprayEffect;
  if (!splash || UnderWater()) return underWaterSprayEffect;
  const Body* body = Get<Body>();
  if (body && body->Type() == BodyType::Static && NozzleInWaterCollider()) return underWaterSprayEffect;
  return sprayEffect;
}

void Spray::CreateEffect() {
  const Template& effect = ChooseEffect();
  if (!effect) return;
  SceneObject& nozzle = sprayTransform ? *sprayTransform : Object();
  thisEffect = World::Get().Instantiate(effect.Root(), ObjectRef(), nozzle.Position(), nozzle.Rotation());
  const Vec3 scale = Object().LocalScale();
  // The sprayer's own mirror already reaches the child; the effect keeps only its size.
  thisEffect->SetLocalScale(Vec3(std::abs(scale.x), scale.y, 1));
  SetColor();
  if (!effectName.empty()) SetEffect();
}

}  // namespace kb
