// Turret: an automatic gun on a stand. It looks for living humans within `dist`, picks one it can
// see, turns its head towards it by driving the motor of the hinge between head and stand, and
// makes its firearm shoot while the barrel points at the target and nothing stands between them.
// When the hinge breaks it shows an explosion and a break sound and stops working.
//
// The component sits on the head, whose body's rotation is the barrel's direction (its +x, or -x
// when mirrored). Angles are degrees, distances world units.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Gun;
class HingeJoint;
class HumanController;
class Joint;
class Properties;

class Turret : public Component {
 public:
  static constexpr float kScanTickerLoss = 0.05f;  // per step: a scan every 20 steps while searching
  static constexpr float kAimTolerance = 2;        // degrees of barrel error within which it fires
  static constexpr float kSpinDamping = 0.02f;     // of the body's angular velocity, per step
  static constexpr float kMotorGain = 2;           // hinge motor speed (deg/s) per unit of command

  // ---- data, in declaration order ("template": the turret's template sets it) ----
  Ref<HingeJoint> hinge;              // template: its motor turns the head
  std::vector<AudioClip> breakClips;  // template: one plays when the hinge breaks
  Ref<AudioSource> targetSound;       // template: played when a target is found
  Ref<SceneObject> main;              // template: the head; its angle starts `thisAng`
  Ref<SceneObject> target;            // the first child of the tracked human's root
  Template explosionEffect;           // template: shown when the hinge breaks
  Ref<SceneObject> bulletPos;         // template: the muzzle, a child of the head
  Ref<Gun> gun;                       // template: driven through its activation input
  Vec2 limits{0};
  float dist = 3;                             // range
  float power = 5;                            // largest angle error added to the motor command per step
  std::vector<Ref<SceneObject>> lastTargets;  // roots of humans found hidden; skipped by scans
  Ref<HumanController> trgHumanController;
  Ref<Properties> properties;  // the head's, taken at creation
  float targetTicker = 0;
  float thisAng = 0;  // the motor command

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  // Explosion and break sound when `joint` is the hinge; other joints are ignored.
  void OnTurretBreak(Joint& joint);

 private:
  void SetGun(float value) const;
  bool KeepTarget() const;
  void DropTarget();
  void Aim();
  void CheckLineOfFire();
  void Scan();
  // The first collider a ray meets, skipping the turret's own parts; nullptr when none.
  const SceneObject* FirstHitObject(Vec2 origin, Vec2 direction) const;
  bool IsPartOf(const SceneObject* hit, const SceneObject& root) const;
  float MirrorSign() const;
  float Distance() const;
};

// On the part that holds the hinge: forwards a joint's break to the turret.
class TurretMain : public Component {
 public:
  Ref<Turret> turret;  // template

  void OnJointBreak(Joint& joint) override;
};

}  // namespace kb
