/*
 * Adds the moving and glowing parts around a gun: spinning barrels, muzzle pictures, animation
 * messages, shell ejection and electric effects. Spinning parts draw with their own material copy,
 * whose offset vector is the visible rotation, and copy glow and frost from the weapon as they
 * update. Some parts poll the gun, others wait for messages or for its `onShoot` event.
 */
#include "devices/firearms/gun_companions.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr const char* kGlow = "_Intensivity";
constexpr const char* kFrost = "_FreezeScale";

// The part's sprite draws with its own copy of the template's material.
Material OwnCopy(const SceneObject& object, const Material& shared, Ref<SpriteRenderer>& renderer) {
  // A separate instance lets each part change its offset and glow without touching others that use
  // the same template material.
  Material own = shared.Instance();
  renderer = Ref<SpriteRenderer>(object.Get<SpriteRenderer>());
  if (SpriteRenderer* r = renderer.Get()) r->material = own;
  return own;
}

}  // namespace

void FollowWeaponLook(const SceneObject& weapon, Material& part) {
  const auto* properties = weapon.Get<Properties>();
  // Without Properties or a weapon material the part keeps the look it has.
  if (!properties || !properties->thisMaterial) return;
  part.SetFloat(kGlow, properties->thisMaterial->GetFloat(kGlow));
  part.SetFloat(kFrost, properties->thisMaterial->GetFloat(kFrost));
}

// ---- MinigunSpinning ----

float MinigunSpinning::Offset() const {
  // The material itself stores the rotation, in turns, so there is no second copy to keep in step.
  return thisMaterial.GetVector(kSpinOffset).y;
}

void MinigunSpinning::SetOffset(float turns) {
  thisMaterial.SetVector(kSpinOffset, Vec4(0, turns, 0, 0));
}

void MinigunSpinning::OnStart() {
  thisMaterial = OwnCopy(Object(), spinMaterial, spriteRenderer);
}

void MinigunSpinning::OnFrame() {
  const Time& time = World::Get().time;
  if (main) FollowWeaponLook(*main, thisMaterial);
  for (AudioSource* source : {loopSource.Get(), stopSource.Get()})
    if (source) source->pitch = time.timeScale;
  const Gun* gun = gunScript.Get();
  // Follows the gun's activation input, not its single shots.
  if (gun && gun->IsOn()) {
    // The flag makes the loop sound start once per burst instead of on each frame.
    if (!isShoting) {
      if (AudioSource* loop = loopSource.Get()) loop->Play();
      isShoting = true;
    }
    SetOffset(Offset() + time.deltaTime * kSpinSpeed);
    // Held at full speed while the gun is on, so the run-down starts from there.
    spinSpeed = kSpinSpeed;
    return;
  }
  // Zero means at rest, and nothing more happens until the gun is on again.
  if (spinSpeed <= 0) return;
  if (isShoting) {
    if (AudioSource* loop = loopSource.Get()) loop->Stop();
    if (AudioSource* stop = stopSource.Get()) stop->Play();
    isShoting = false;
  }
  SetOffset(Offset() + time.deltaTime * spinSpeed);
  spinSpeed = std::max(spinSpeed - time.deltaTime * kSlowDown, 0.0f);
  // Stop on a whole turn when one is within a tenth; otherwise run down where it is.
  float tenths = std::fmod(Offset() * 10, 10.0f);
  // An offset of 3.95 gives tenths = 9.5 and snaps to 0, which looks the same as a whole turn; 3.4
  // gives 4 and keeps turning. The speed limit keeps the snap from stopping fast barrels.
  if (spinSpeed < kRestSpeed && (tenths < 1 || tenths > 9)) {
    spinSpeed = 0;
    SetOffset(0);
  }
}

// ---- MuzzleFlashRandomizer ----

void MuzzleFlashRandomizer::DeclareMessages(Messages<MuzzleFlashRandomizer>& m) {
  m.On("Shot", &MuzzleFlashRandomizer::Shot);
}

void MuzzleFlashRandomizer::Shot() {
  // Restarts the time on each shot, so quick fire keeps a picture showing.
  ticker = duration;
  if (muzzleFlash.empty()) return;
  if (auto* renderer = Object().Get<SpriteRenderer>())
    renderer->sprite = muzzleFlash[Rng().Range(0, int(muzzleFlash.size()))];
}

void MuzzleFlashRandomizer::OnFrame() {
  if (ticker <= 0) return;
  ticker -= World::Get().time.deltaTime;
  // Passes below zero once per shot, so the picture is cleared once; later frames return at the
  // top.
  if (ticker <= 0)
    if (auto* renderer = Object().Get<SpriteRenderer>()) renderer->sprite = {};
}

// ---- PistolShootingAnimation ----

void PistolShootingAnimation::DeclareMessages(Messages<PistolShootingAnimation>& m) {
  m.On("StartAnimation", &PistolShootingAnimation::StartAnimation);
  m.On("Shoot", &PistolShootingAnimation::Shoot);
  m.On("StopAnimation", &PistolShootingAnimation::StopAnimation);
}

void PistolShootingAnimation::StartAnimation() {
  // A start during a running animation changes nothing; StopAnimation has to clear the bool first.
  if (Animator* a = animator.Get(); a && !a->GetBool("Shoot")) a->SetBool("Shoot", true);
}

void PistolShootingAnimation::Shoot() {
  // Passes the animation's moment on as "Shot", the message MuzzleFlashRandomizer listens for.
  if (mainObj) mainObj->Send("Shot");
}

void PistolShootingAnimation::StopAnimation() {
  if (Animator* a = animator.Get()) a->SetBool("Shoot", false);
}

// ---- SendShellThrow ----

void SendShellThrow::DeclareMessages(Messages<SendShellThrow>& m) {
  m.On("ThrowShell", &SendShellThrow::ThrowShell);
}

void SendShellThrow::ThrowShell() {
  // The message reaches this object too; the weapon is another one.
  if (main && main.Get() != &Object()) main->Send("ThrowShell");
}

// ---- RailgunElectricEffect ----

void RailgunElectricEffect::OnStart() {
  gun = Ref<Gun>(Object().Get<Gun>());
  // Needs the Gun on the same object; without one nothing is subscribed and the effect does not
  // show.
  if (Gun* g = gun.Get()) g->onShoot.Subscribe(Ref<Component>(this), [this] { OnShoot(); });
}

void RailgunElectricEffect::OnShoot() {
  const Gun* g = gun.Get();
  if (!electricEffect || !g || !g->muzzleFlashTransform) return;
  World::Get().Instantiate(electricEffect.Root(), g->muzzleFlashTransform,
                           g->muzzleFlashTransform->Position(), g->muzzleFlashTransform->Rotation());
}

// ---- MaterialSpin ----

void MaterialSpin::DeclareMessages(Messages<MaterialSpin>& m) {
  m.On("Spin", &MaterialSpin::Spin);
  m.On("StopAnimation", &MaterialSpin::StopAnimation);
}

void MaterialSpin::OnStart() {
  thisMaterial = OwnCopy(Object(), spinMaterial, spriteRenderer);
}

void MaterialSpin::Spin() {
  // Starts from where the part is now, so a call in mid-turn does not jump. With an addition of
  // 0.2, a call at 0.1 aims for 0.3.
  startLerp = thisRotation;
  endLerp = thisRotation + rotationAddition;
  timeStartedLerping = World::Get().time.time;
}

void MaterialSpin::OnPhysicsStep() {
  // A lerpTime of 0 would divide by zero, so it counts as finished and the part goes straight to
  // its end.
  float t = lerpTime > 0 ? float(World::Get().time.time - timeStartedLerping) / lerpTime : 1;
  t = std::clamp(t, 0.0f, 1.0f);
  // Eases in and out: a quarter of the time gives 0.0625 * 2.5 = 0.156 of the way, and half the
  // time gives half.
  thisRotation = startLerp + (endLerp - startLerp) * (t * t * (3 - 2 * t));
  if (main) FollowWeaponLook(*main, thisMaterial);
  thisMaterial.SetVector(kSpinOffset, Vec4(0, thisRotation, 0, 0));
}

void MaterialSpin::StopAnimation() {
  // Lowers the same bool name that Gun raises on a shot, so an animator shared with the gun
  // becomes ready for its next "Active".
  if (Animator* a = animator.Get()) a->SetBool("Shoot", false);
}

}  // namespace kb
