// Holding objects with the hands: activating a hand picks up the nearest light object within reach
// and pins it with two hinges; activating it again lets go. While held, and afterwards until it has
// moved clear of the body, the object does not collide with the human.
#include <algorithm>
#include <limits>

#include "core/global_setting.h"
#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

Properties* RootPropertiesOf(SceneObject& o) {
  // Properties are taken from the topmost object, so something built of several parts is picked up
  // as one.
  return o.Root().Get<Properties>();
}

std::vector<Collider*> CollidersOf(SceneObject& o) {
  return o.GetAllInChildren<Collider>();
}

}  // namespace

// One call either lets go or grabs, depending on takenObj. Letting go leaves the ignored
// collisions in place; ReleaseOnceHeld lifts them later.
void HumanController::Active() {
  if (!hand) return;
  if (takenObj) {
    for (Ref<HingeJoint>* j : {&takenHinge1, &takenHinge2}) {
      if (*j) World::Get().Destroy(Ref<Component>(j->Get()));
      *j = {};
    }
    // Clearing takenBy makes the object free for other humans again.
    if (Properties* p = takenObj->Get<Properties>()) p->takenBy = {};
    takenObj = {};
    return;
  }
  if (takenObj.IsDead()) takenObj = {};
  SceneObject* humanRoot = HumanRoot();
  const Vec2 at(Object().Position());
  std::vector<Properties*> found;
  for (const Ref<Collider>& c :
       Physics::Get().OverlapCircle(at, kReachRadius, GlobalSetting::contactFilter)) {
    if (!c) continue;
    Properties* p = RootPropertiesOf(c->Object());
    // An object with several colliders turns up several times in the overlap, so each Properties
    // is kept once.
    if (!p || std::find(found.begin(), found.end(), p) != found.end()) continue;
    found.push_back(p);
  }
  Properties* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Properties* p : found) {
    if (p->takenBy) {
      HumanController* holder = p->takenBy->Get<HumanController>();
      // An object in this human's other hand passes the test, so it can be taken over from there.
      if (!holder || holder->HumanRoot() != humanRoot) continue;  // held by another human
    }
    if (humanRoot && p->Object().IsChildOf(*humanRoot)) continue;  // not a piece of oneself
    if (!p->rb || !p->canBeTaken || p->rb->Mass() >= kMaxTakenMass) continue;
    // Distance runs to the object's position, not to its nearest edge, and on a tie the one found
    // first wins.
    float d = glm::distance(Vec2(p->Object().Position()), at);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  if (!best) return;
  SceneObject& obj = best->Object();
  SceneObject& hold = grabTransform ? *grabTransform : Object();
  if (best->grabTransform && best->grabTransform.Get() != &obj) {
    // The object is shifted so that its grip lands on the hold point. With the object at x 5, its
    // grip at 3 and the hold point at 10, the offset is 2 and the object moves to 12.
    Vec3 offset = obj.Position() - best->grabTransform->Position();
    Vec3 target = hold.Position() + offset;
    target.z = obj.Position().z - 1;
    obj.SetPosition(target);
  } else {
    obj.SetPosition(Vec3(Vec2(hold.Position()), obj.Position().z));
  }
  // The object must be in place before this call, because the second hinge's anchors are worked
  // out from the current positions.
  PinObject(obj, true);
}

// Pins the object where it is, without moving it or checking reach, mass, canBeTaken or another
// holder as Active does.
void HumanController::TakeObject(Ref<SceneObject> obj) {
  if (!obj) return;
  PinObject(*obj, false);
}

void HumanController::PinObject(SceneObject& obj, bool secondFirst) {
  Body* body = obj.Get<Body>();
  // An object without a body is refused before any state changes.
  if (!body) return;
  takenObj = obj.Self();
  auto makeFirst = [&] {
    HingeJoint& j = Object().Add<HingeJoint>();
    j.connectedBody = *body;
    j.anchor = Vec2(0);
    takenHinge1 = j;
  };
  auto makeSecond = [&] {
    HingeJoint& j = Object().Add<HingeJoint>();
    j.connectedBody = *body;
    j.anchor = Vec2(Object().InverseTransformPoint(obj.Position()));
    // Automatic setup is turned off so that the connected anchor set next is kept.
    j.autoConfigureConnectedAnchor = false;
    j.connectedAnchor = Vec2(obj.InverseTransformPoint(Object().Position()));
    takenHinge2 = j;
  };
  if (secondFirst) {
    makeSecond();
    makeFirst();
  } else {
    makeFirst();
    makeSecond();
  }
  Properties* props = obj.Get<Properties>();
  if (SceneObject* root = HumanRoot(); root && props)
    for (Collider* mine : CollidersOf(obj))
      for (Collider* theirs : CollidersOf(*root)) props->AddCollidersIgnore(*mine, *theirs);
  // An object taken again before it was released keeps its single entry.
  if (std::find(lastTakenObjects.begin(), lastTakenObjects.end(), takenObj) == lastTakenObjects.end())
    lastTakenObjects.push_back(takenObj);
  // A burning object sets the hand that takes it on fire.
  if (props && props->isOnFire && properties && !properties->isOnFire) properties->Ignite();
  if (props) {
    props->UpdateIgnores();
    props->takenBy = ObjectRef();
  }
}

void HumanController::ReleaseOnceHeld() {
  // A held object that was destroyed takes its hold joints with it.
  if (takenObj.IsDead()) {
    for (Ref<HingeJoint>* j : {&takenHinge1, &takenHinge2}) {
      if (*j) World::Get().Destroy(Ref<Component>(j->Get()));
      *j = {};
    }
    takenObj = {};
  }
  if (lastTakenObjects.empty()) return;
  SceneObject* root = HumanRoot();
  std::erase_if(lastTakenObjects, [&](const Ref<SceneObject>& o) {
    if (!o) return true;  // destroyed: nothing left to release
    // What this hand still holds keeps its entry and its ignored pairs.
    if (o == takenObj) return false;
    if (!root) return true;
    std::vector<Collider*> mine = CollidersOf(*o);
    std::vector<Collider*> theirs = CollidersOf(*root);
    for (Collider* c : mine)
      for (const Ref<Collider>& hit : Physics::Get().OverlapCollider(*c, GlobalSetting::contactFilter))
        if (hit && hit->Object().IsChildOf(*root)) return false;  // still inside the body
    if (Properties* props = o->Get<Properties>())
      for (Collider* a : mine)
        for (Collider* b : theirs) props->RemoveCollidersIgnore(*a, *b);
    return true;
  });
}

Routine HumanController::DropOnDeath() {
  dropping_ = true;
  co_await Wait::Seconds(kDropDelay);
  dropping_ = false;
  // The hand is tested again after the wait, because Active on a hand that has meanwhile become
  // empty would grab something instead of dropping it.
  if (takenObj) Active();
}

}  // namespace kb
