/*
 * Snaps shut on a body that enters its trigger, welds itself to it with a fixed joint and deals
 * its damage. `activated` means ready to snap and `trapped` means holding something; CanSnap needs
 * the first and refuses the second. Active plays the animation and, when something is held, starts
 * the routine that lets it go. OnFrame clears the hold if the caught body disappears.
 */
#include "devices/traps/trap.h"

#include <cmath>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

const Tag kRagdoll("Ragdoll");

// The difference of two angles, folded into [0, 180] degrees.
float AngleBetween(float a, float b) {
  // Angles of 350 and 10 differ by 340, which folds to 20.
  float d = std::fmod(std::abs(a - b), 360.f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

void Trap::DeclareMessages(Messages<Trap>& m) {
  m.On("Active", &Trap::Active);
}

void Trap::OnFrame() {
  // With part1 set, its angle decides readiness afresh each frame, overriding what Snap or the
  // release routine wrote.
  if (part1) activated = AngleBetween(Object().Angle(), part1->Angle()) <= kOpenTolerance;
  if (ticker > 0) ticker -= World::Get().time.deltaTime;
  if (fixedJoint && !fixedJoint->connectedBody) {
    World::Get().Destroy(Ref<Component>(fixedJoint.Get()));
    fixedJoint = {};
    trapped = false;
  }
}

bool Trap::CanSnap(const Collider& other) const {
  if (!activated || trapped) return false;
  const SceneObject& object = other.Object();
  if (object.Layer() == kProjectileLayer || object.Layer() == kBoundsLayer) return false;
  Body* body = other.AttachedBody();
  // The body must sit on the collider's own object, since Snap takes it from there for the weld.
  if (!object.Get<Body>() || !body || body->Type() == BodyType::Kinematic) return false;
  return !object.Get<Trap>();
}

void Trap::OnTriggerBegin(Collider& other) {
  if (CanSnap(other)) Snap(other);
}

std::vector<Collider*> Trap::JawColliders() const {
  std::vector<Collider*> jaws;
  if (thisCollider) jaws.push_back(thisCollider.Get());
  for (const Ref<SceneObject>& part : {part1, part2})
    if (part)
      if (Collider* c = part->Get<Collider>()) jaws.push_back(c);
  return jaws;
}

std::vector<Collider*> Trap::CaughtColliders() const {
  std::vector<Collider*> caught;
  Body* body = fixedJoint ? fixedJoint->connectedBody.Get() : nullptr;
  if (!body) return caught;
  // Starts from the root, so catching one part exempts the colliders of the whole hierarchy from
  // the jaws.
  caught = body->Object().Root().GetAllInChildren<Collider>(true);
  for (Collider* c : body->Object().GetAll<Collider>()) caught.push_back(c);
  return caught;
}

void Trap::Snap(Collider& other) {
  SceneObject& caught = other.Object();
  if (closeSound) GlobalSetting::PlaySound(closeSound, 1, ObjectRef(), Vec2(Object().Position()));
  if (Body* own = Object().Get<Body>())
    own->AddForce(Vec2(Object().TransformDirection(Vec3(0, 1, 0))) * kJumpForce);
  if (Animator* a = animator.Get()) a->SetTrigger("Close");

  // The weld comes before the ignore pairs because CaughtColliders finds the caught body through
  // fixedJoint.
  FixedJoint& weld = Object().Add<FixedJoint>();
  weld.connectedBody = Ref<Body>(caught.Get<Body>());
  fixedJoint = Ref<FixedJoint>(&weld);

  if (Properties* own = Object().Get<Properties>())
    for (Collider* c : CaughtColliders())
      for (Collider* jaw : JawColliders()) own->AddCollidersIgnore(*c, *jaw);

  if (other.Object().tag == kRagdoll)
    if (HumanController* limb = caught.Get<HumanController>()) {
      limb->Hit(Vec3(other.ClosestPoint(Vec2(Object().Position())), 0), damage);
      limb->BreakBone();
    }
  if (Breakable* breakable = caught.Get<Breakable>()) breakable->Hit(damage);
  activated = false;
  trapped = true;
}

void Trap::Active() {
  if (ticker > 0) return;
  ticker = kCoolDown;
  if (Animator* a = animator.Get()) a->SetTrigger("Activate");
  if (trapped) StartRoutine(IgnoreCollision());
}

Routine Trap::IgnoreCollision() {
  std::vector<Ref<Collider>> remembered;
  if (fixedJoint) {
    // Collected before the joint goes, as CaughtColliders returns nothing without it; held as Refs
    // because a collider may be destroyed during the wait.
    for (Collider* c : CaughtColliders()) remembered.emplace_back(c);
    World::Get().Destroy(Ref<Component>(fixedJoint.Get()));
    fixedJoint = {};
    co_await Wait::Seconds(kReleaseDelay);
  }
  if (Properties* own = Object().Get<Properties>())
    for (const Ref<Collider>& c : remembered)
      if (c)
        for (Collider* jaw : JawColliders()) own->RemoveCollidersIgnore(*c, *jaw);
  // `trapped` stays true through the wait, so the trap cannot snap again on what it is just
  // releasing.
  activated = true;
  trapped = false;
}

}  // namespace kb
