/*
 * Switches a canopy between folded and open. The physics step first settles burning and water,
 * then runs the braking or the folded branch on the load's velocity, and last moves the cloth
 * towards the height in `target`, which those branches set. A branch can flip isOpenned, but the
 * other one takes over only in a later step. What is drawn follows the cloth's height, so a
 * folding canopy stays visible until it is down.
 */
#include "devices/props/parachute.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "core/splash.h"
#include "devices/props/parachute_render.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

float Clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}

}  // namespace

void Parachute::OnStart() {
  rigbody = Get<Body>();
  if (!rigbody) TakeLoad();
  if (clothRenderer) {
    clothRenderer->material = clothRenderer->material.Instance();
    clothRenderer->material.SetFloat("_Seed", Rng().Range(0.f, kSeedRange));
  }
}

void Parachute::TakeLoad() {
  SceneObject* load = Object().ParentPtr();
  if (!load) return;
  rigbody = load->Get<Body>();
  properties = load->Get<Properties>();
}

void Parachute::OnFrame() {
  if (openAudioSource) openAudioSource->pitch = World::Get().time.timeScale;
}

void Parachute::OnPhysicsStep() {
  Burn();
  // Retried each step while there is no body, so a parachute given a parent later still finds its
  // load.
  if (!rigbody && Object().Parent()) TakeLoad();
  const bool underWater = properties && properties->splash && properties->splash->isUnderWater;
  if (burnScale >= kBurntOut || underWater) isOpenned = false;
  canOpen_ = burnScale < kBurntOut && !underWater;
  const Vec2 v = rigbody ? rigbody->Velocity() : Vec2(0);
  const float w = rigbody ? rigbody->AngularVelocity() : 0;
  if (isOpenned)
    Open(v, w);
  else
    Closed(v);
  MoveCloth();
}

void Parachute::Burn() {
  if (properties && properties->isOnFire) isBurning = true;
  if (!isBurning) return;
  // The clamp ends on kBurntOut itself, so the >= test in OnPhysicsStep is met in spite of float
  // rounding.
  burnScale = Clamp(burnScale + kBurnStep, 0, kBurntOut);
  if (!clothRenderer) return;
  clothRenderer->material.SetFloat("_BurnIntens", burnScale);
  // The sprite shader chars by "_BurnScale" (0..1): a burnt-out canopy is black.
  clothRenderer->material.SetFloat("_BurnScale", burnScale / kBurntOut);
}

void Parachute::Open(Vec2 v, float w) {
  if (target == Vec3(0)) target = Vec3(0, kOpenHeight, 0);
  if (part) {
    Vec3 scale = part->LocalScale();
    if (scale.y < 1)
      part->SetLocalScale(Vec3(scale.x, scale.y + Clamp(1 - scale.y, -kUnfoldStep, kUnfoldStep), scale.z));
  }
  const float speed = glm::length(v);
  force = Clamp(kSpeedToForce * speed, 0, kMaxForce);
  const float limit = kForceLimit * force;
  // Falling straight down at speed 2, force is 6 and the drag 3 x 6 x 2 = 36 upwards, under the
  // limit of 48; at speed 10 force is capped at 10 and a drag of 300 is cut to 80.
  const Vec2 drag(Clamp(-kDrag * force * v.x, -limit, limit), Clamp(-kDrag * force * v.y, -limit, limit));
  if (rigbody) {
    rigbody->AddForceAtPosition(drag, Vec2(Object().TransformPoint(Vec3(kPullPoint, 0))));
    // kSpinDamping is negative, so the torque opposes the spin; the test keeps a load at rest from
    // dividing by zero.
    if (force != 0) rigbody->AddTorque(w / (kSpinDamping * force));
  }
  if (v.y > kStillFalling) isOpenned = false;
  const Quat lean = RotationZ(kLean * v.x);
  if (part) part->SetRotation(lean);
  if (part2) part2->SetRotation(lean);
}

void Parachute::Closed(Vec2 v) {
  target = Vec3(0);
  if (part) {
    Vec3 scale = part->LocalScale();
    if (scale.y > 0)
      part->SetLocalScale(Vec3(scale.x, scale.y + Clamp(-scale.y, -kUnfoldStep, kUnfoldStep), scale.z));
  }
  // Not in water: a load still sinking fast would open the canopy again in the step that folded it.
  if (v.y < -kOpenSpeed && canOpen_) {
    isOpenned = true;
    if (openAudioSource && !openAudioSource->IsPlaying()) openAudioSource->Play();
  }
}

void Parachute::MoveCloth() {
  if (!cloth) return;
  Vec3 at = cloth->LocalPosition();
  // The last clamped step is the exact remainder, so a folding cloth reaches 0 itself, which the
  // test for `shown` relies on.
  at.y += Clamp(target.y - at.y, -kRiseStep, kRiseStep);
  cloth->SetLocalPosition(at);
  const bool shown = at.y != 0;
  if (parachuteRender) parachuteRender->isOpenned = shown;
  if (part) part->SetActive(shown);
}

}  // namespace kb
