/*
 * Each physics step clears the gun's input, drops a target that no longer qualifies, then either
 * scans for a new one or aims at the current one, and last writes the command to the hinge motor.
 * Aiming adds to `thisAng` from step to step and hands over to the line-of-fire test once the
 * error is small; only that test switches the gun on. Humans found hidden, in a scan or while
 * aiming, go into `lastTargets`, which scans skip until one ends with no target.
 */
#include "devices/turret/turret.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/device_math.h"
#include "devices/firearms/gun.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// Sight and fire rays see solid things: not water (9) nor the sensor layers (10 and up).
constexpr LayerMask kSightLayers = LayerBit(0) | LayerBit(1) | LayerBit(2) | LayerBit(3) | LayerBit(4) |
                                   LayerBit(5) | LayerBit(6) | LayerBit(7) | LayerBit(8);

float AngleOf(Vec2 v) {
  return glm::degrees(std::atan2(v.y, v.x));
}

Vec2 Direction(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void Turret::OnCreate() {
  properties = Get<Properties>();
  if (const SceneObject* head = main.Get()) thisAng = head->Angle();
  if (HingeJoint* joint = hinge.Get()) joint->useLimits = false;
}

// Ties the sound to game speed: at a time scale of 0.5 it plays at half pitch.
void Turret::OnFrame() {
  if (AudioSource* sound = targetSound.Get()) sound->pitch = World::Get().time.timeScale;
}

void Turret::SetGun(float value) const {
  if (Gun* firearm = gun.Get()) firearm->activationInput = value;
}

float Turret::MirrorSign() const {
  return Object().WorldScale().x < 0 ? -1.0f : 1.0f;
}

// Dereferences `target`, so callers must check it first, as the physics step does before
// `KeepTarget`.
float Turret::Distance() const {
  return glm::distance(Vec2(Object().Position()), Vec2(target->Position()));
}

void Turret::OnPhysicsStep() {
  targetTicker = std::max(targetTicker - kScanTickerLoss, 0.0f);
  // Firing has to be earned again in each step. Clearing the input before the early return also
  // keeps the gun off once the head or the hinge is gone.
  SetGun(0);
  HingeJoint* joint = hinge.Get();
  if (!main || !joint) return;
  if (target && !KeepTarget()) DropTarget();
  if (!target) {
    // With the motor still enabled below, a zero command asks the head to stand still while
    // searching.
    thisAng = 0;
    if (targetTicker == 0) {
      Scan();
      targetTicker = 1;
    }
  } else if (const Body* body = properties ? properties->rb.Get() : nullptr;
             body && body->Type() != BodyType::Static) {
    Aim();
  }
  joint->useMotor = true;
  // The command turns counter-clockwise in the world; a mirrored hinge turns its motor the other
  // way, as it does its limits, so the command is mirrored with it.
  joint->motorSpeed = kMotorGain * thisAng * MirrorSign();
  joint->useLimits = false;
}

bool Turret::KeepTarget() const {
  if (Distance() > dist) return false;
  // A human whose limb is gone counts as dead.
  if (trgHumanController.IsDead()) return false;
  const HumanController* limb = trgHumanController.Get();
  return !(limb && limb->health == 0);
}

void Turret::DropTarget() {
  target = {};
  trgHumanController = {};
}

void Turret::Aim() {
  const Body& body = *properties->rb;
  const float s = MirrorSign();
  const Vec2 fromTarget = Vec2(Object().Position()) - Vec2(target->Position());
  // Both angles point away from the target. Unmirrored, s = 1 adds 180 to the body's angle: with
  // the target straight to the right, 0 + 180 meets a `fromTarget` angle of 180 and the error is
  // 0. Mirrored, s = -1 adds nothing, because the barrel already points along -x.
  const float error = DeltaAngle(body.Object().Angle() + (s + 1) / 2 * 180, AngleOf(fromTarget));
  // The command accumulates, so the damping term is what bleeds it off as the head turns. With
  // power 5, an error of 30 adds only 5, and an angular velocity of 50 takes off 1.
  thisAng += std::clamp(error, -power, power) - kSpinDamping * body.AngularVelocity();
  if (std::abs(error) < kAimTolerance) CheckLineOfFire();
}

void Turret::CheckLineOfFire() {
  const SceneObject& muzzle = bulletPos ? *bulletPos : Object();
  // The target is the first child of the human's root.
  SceneObject& humanRoot = target->Parent() ? *target->Parent() : *target;
  const Vec2 along(muzzle.TransformDirection(Vec3(1, 0, 0)));
  if (IsPartOf(FirstHitObject(Vec2(muzzle.Position()), along * MirrorSign()), humanRoot)) {
    SetGun(1);
    return;
  }
  // Zeroed here because the motor speed is written later in this same step; the old command would
  // otherwise turn the head once more.
  thisAng = 0;
  lastTargets.push_back(humanRoot.Self());
  DropTarget();
}

void Turret::Scan() {
  const Vec2 turretPos(Object().Position());
  Ref<SceneObject> visible;
  Ref<HumanController> visibleLimb;
  // One human can turn up through several limbs. Each visible hit overwrites the last, so the
  // final visible one in the overlap order wins, not the nearest.
  for (const Ref<Collider>& collider :
       Physics::Get().OverlapCircle(turretPos, dist, GlobalSetting::explosionLayerMask)) {
    HumanController* limb = collider ? collider->Object().Get<HumanController>() : nullptr;
    if (!limb || !(limb->health > 0)) continue;
    SceneObject* root = limb->HumanRoot();
    if (!root || root->ChildCount() == 0) continue;
    if (std::find(lastTargets.begin(), lastTargets.end(), root->Self()) != lastTargets.end()) continue;
    SceneObject& candidate = root->Child(0);
    // Where the muzzle would be with the head turned towards the candidate.
    const Vec2 toTurret = turretPos - Vec2(candidate.Position());
    const Vec2 muzzle = bulletPos ? Vec2(bulletPos->LocalPosition()) : Vec2(0);
    const float r = glm::length(muzzle);
    const float beta = r > 0 ? AngleOf(muzzle) : 0;
    // With the candidate straight to the right, `toTurret` is at 180 degrees; a muzzle at local
    // (1, 0) has r = 1 and beta = 0, so `from` lies one unit to the turret's right.
    const Vec2 from = turretPos - r * Direction(AngleOf(toTurret) + beta);
    const Vec2 towards = Vec2(candidate.Position()) - from;
    // The length test comes first because normalizing a zero vector gives no direction; such a
    // candidate counts as hidden.
    if (glm::length(towards) > 0 && IsPartOf(FirstHitObject(from, glm::normalize(towards)), *root)) {
      visible = candidate.Self();
      visibleLimb = Ref<HumanController>(candidate.Get<HumanController>());
      if (AudioSource* sound = targetSound.Get(); sound && !sound->IsPlaying()) sound->Play();
    } else {
      // A hidden human is skipped by later scans; a visible one found before it stays the target.
      lastTargets.push_back(root->Self());
    }
  }
  target = visible;
  trgHumanController = visibleLimb;
  // Forgetting the hidden humans lets the next scan test them again, since they may have come into
  // view.
  if (!target) lastTargets.clear();
}

// Relies on the hits being ordered from near to far.
const SceneObject* Turret::FirstHitObject(Vec2 origin, Vec2 direction) const {
  const SceneObject& own = Object().Root();
  for (const RayHit& hit :
       Physics::Get().Raycast(origin, direction, Physics::kMaxRayDistance, kSightLayers)) {
    const Collider* collider = hit.collider.Get();
    if (!collider || collider->isTrigger || collider->Object().IsChildOf(own)) continue;
    return &collider->Object();
  }
  return nullptr;
}

bool Turret::IsPartOf(const SceneObject* hit, const SceneObject& root) const {
  return hit && hit->IsChildOf(root);
}

void Turret::OnTurretBreak(Joint& joint) {
  // `TurretMain` forwards every joint break it receives, so the hinge has to be singled out here.
  if (&joint != hinge.Get()) return;
  if (explosionEffect) World::Get().Instantiate(explosionEffect, Object().Position(), Object().Rotation());
  if (!breakClips.empty()) {
    const AudioClip& clip = breakClips[Rng().Range(0, static_cast<int>(breakClips.size()))];
    GlobalSetting::PlaySound(clip, 1, {}, Vec2(Object().Position()));
  }
}

void TurretMain::OnJointBreak(Joint& joint) {
  if (Turret* owner = turret.Get()) owner->OnTurretBreak(joint);
}

}  // namespace kb
