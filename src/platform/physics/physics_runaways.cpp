// What the step does with the bodies its solver threw: holding them back, putting them back, and
// letting a tangle that keeps blowing up go of its joints.
#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"

namespace kb {

using namespace physics_detail;

// The library keeps a step's travel within b2_maxTranslation, but its hinge and weld corrections are
// unbounded: a chain stretched far apart (a ragdoll pulled between welds) can be "corrected" right
// across the map, and on to non-finite values, in one step. A body that went further than a step can
// carry anything is moved only that far along its way, and stopped; one the step left non-finite is
// put back where the step found it. That includes static bodies: the solver writes back every body of
// an island, and a static one whose joint's impulse went non-finite would take every joint to the
// world with it on every later step. (A hinge pinned to the world and stretched far apart, warmed by
// its own growing impulse, is how a contraption reached that.) A tangle that the solver turns
// non-finite afresh on every step lets go of its joints (LetGoAfter).
void Physics::Impl::HoldRunaways() {
  for (BodyState* s : bodies) HoldRunaway(*s);
  if (!ground->GetPosition().IsValid() || !b2IsValid(ground->GetAngle())) {
    PutBackStatic(*ground, b2Vec2(0, 0), 0);
    held.emplace_back(ground, LetGo::None);
  }
  RemakeJointsOfHeld();
}

// The library refuses to set a static body's velocity, and goes on moving it by a non-finite one on
// every step; becoming static again is what clears it (and drops its contacts, as below).
void Physics::Impl::PutBackStatic(b2Body& body, b2Vec2 position, float angle) {
  body.SetTransform(position, angle);
  body.SetType(b2_kinematicBody);
  body.SetType(b2_staticBody);
}

// The contacts of a body the step left non-finite keep non-finite impulses to warm the next step
// with; disabling the body drops them, and they are found afresh.
void Physics::Impl::DropContactsOf(b2Body& body) {
  body.SetEnabled(false);
  body.SetEnabled(true);
}

// A held body's joints keep the impulse that threw it, to warm the next step with: warmed step after
// step it grows until it is no longer finite. They are made afresh, from their own settings, before
// the next step, except those that a held body lets go of: they break, as an overloaded joint does.
// All holds are known before any joint goes, so that a joint between two held bodies breaks when
// either lets go of it.
void Physics::Impl::RemakeJointsOfHeld() {
  // A joint between two held bodies is met twice: it breaks, and is told, once. Breaks are told in
  // the order met, so that a replayed game breaks them in the same order.
  std::vector<JointState*> met;
  for (auto [body, letGo] : held)
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
      if (auto* s = reinterpret_cast<JointState*>(e->joint->GetUserData().pointer)) {
        met.push_back(s);
        const bool toDynamic = e->other->GetType() == b2_dynamicBody;
        const bool lets = letGo == LetGo::All || (letGo == LetGo::HoldsToTheWorld && !toDynamic);
        if (!lets || s->broken) continue;
        s->broken = true;
        breakEvents.push_back(Ref<Joint>(s->owner));
      }
  held.clear();
  for (JointState* s : met) DestroyJoint(*s);  // the second meeting finds it destroyed already
}

// A tangle that the solver turns non-finite afresh on every step, such as a ragdoll welded and rodded
// to the world at odds, would be put back on every step and stay frozen. After a few such steps in a
// row its holds to the world break; if it still blows up, all its joints do.
Physics::Impl::LetGo Physics::Impl::LetGoAfter(int blowUpsInARow) {
  if (blowUpsInARow >= 2 * kBlowUpsBeforeLettingGo) return LetGo::All;
  if (blowUpsInARow >= kBlowUpsBeforeLettingGo) return LetGo::HoldsToTheWorld;
  return LetGo::None;
}

void Physics::Impl::HoldRunaway(BodyState& s) {
  constexpr float kRunawayTravel = 2 * b2_maxTranslation;  // units in one step
  const b2Vec2 way = s.body->GetPosition() - s.beforeStep;
  const float travel = way.Length();
  const bool finite = std::isfinite(travel) && std::isfinite(s.body->GetAngle());
  s.blowUpsInARow = finite ? 0 : s.blowUpsInARow + 1;
  // Only the solver's own dynamic bodies can be thrown; the others move as they are told.
  if (finite && (travel <= kRunawayTravel || s.body->GetType() != b2_dynamicBody)) return;
  if (s.body->GetType() == b2_staticBody) {
    PutBackStatic(*s.body, s.beforeStep, s.angleBeforeStep);
  } else {
    if (finite)
      s.body->SetTransform(s.beforeStep + (kRunawayTravel / travel) * way, s.body->GetAngle());
    else
      s.body->SetTransform(s.beforeStep, s.angleBeforeStep);
    s.body->SetLinearVelocity(b2Vec2(0, 0));
    s.body->SetAngularVelocity(0);
    if (!finite) DropContactsOf(*s.body);
  }
  // A static body lets nothing go: its joints are every hold to the world, and the tangle's own
  // bodies let go of theirs.
  const bool dynamic = s.body->GetType() == b2_dynamicBody;
  held.emplace_back(s.body, dynamic ? LetGoAfter(s.blowUpsInARow) : LetGo::None);
  if (!s.runawayTold) {
    s.runawayTold = true;
    const std::string name = s.owner ? s.owner->Object().name : "?";
    if (finite)
      Log::Warningf("Physics: body \"{}\" was thrown {} units in one step by its joints; held back", name,
                    travel);
    else
      Log::Warningf(
          "Physics: body \"{}\" came out of the step with no finite position; put back where it was", name);
  }
}

}  // namespace kb
