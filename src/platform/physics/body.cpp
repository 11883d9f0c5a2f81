/*
 * Configures, pushes and reads a rigid body through Box2D. Enabling registers the body with the
 * physics implementation and disabling removes it; state_ links to the solver's side and may be
 * empty. Setters write settings_ first, so a value is kept without a solver body, and most then
 * forward it when state_ is set. Forces, impulses and moves have no stored form, so without state_
 * they are dropped. Velocity, centre and pose queries prefer the solver's live values and fall
 * back to settings_ or the object's transform.
 */
#include "platform/physics/body.h"

#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

using namespace physics_detail;

namespace {
b2BodyType SolverType(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    // Leaves the switch rather than returning, so a value outside the enum also becomes a dynamic
    // body.
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

void Body::OnEnable() {
  Physics::Get().GetImpl().AddBody(*this);
}

void Body::OnDisable() {
  Physics::Get().GetImpl().RemoveBody(*this);
}

// Logs and refuses a non-finite argument.
bool Body::Refuse(const char* what, bool finite) const {
  // True means refused: the caller must return before it stores or forwards the value.
  if (finite) return false;
  Log::Warningf("Physics: {} on \"{}\" needs finite values; ignored", what, Object().name);
  return true;
}

void Body::SetType(BodyType type) {
  settings_.type = type;
  if (b2Body* b = state_.value ? state_.value->body : nullptr) {
    // Box2D recomputes mass from the fixtures' densities when the type changes, so the explicit
    // mass has to be applied again afterwards.
    b->SetType(SolverType(type));
    state_.value->massDirty = true;
    Physics::Get().GetImpl().ApplyMass(*state_.value);
  }
}

void Body::SetMass(float kg) {
  // NaN compares false with everything, so kg <= 0 alone would let it through.
  if (!std::isfinite(kg) || kg <= 0) {
    Log::Warningf("Physics: mass of \"{}\" must be finite and > 0 (got {}); ignored", Object().name, kg);
    return;
  }
  settings_.mass = kg;
  if (state_.value) Physics::Get().GetImpl().ApplyMass(*state_.value);
}

Vec2 Body::CenterOfMass() const {
  if (const BodyState* s = state_.value.get()) return FromB2(s->body->GetLocalCenter());
  return settings_.centerOfMass;
}

void Body::SetCenterOfMass(Vec2 local) {
  if (Refuse("SetCenterOfMass", IsFinite(local))) return;
  settings_.centerOfMass = local;
  settings_.explicitCenter = true;
  if (state_.value) Physics::Get().GetImpl().ApplyMass(*state_.value);
}

void Body::ResetCenterOfMass() {
  settings_.explicitCenter = false;
  if (state_.value) Physics::Get().GetImpl().ApplyMass(*state_.value);
}

Vec2 Body::WorldCenterOfMass() const {
  if (const BodyState* s = state_.value.get()) return FromB2(s->body->GetWorldCenter());
  return Vec2(Object().TransformPoint(Vec3(settings_.centerOfMass, 0)));
}

float Body::Inertia() const {
  // Box2D reports inertia about the body's origin; the parallel axis term m * d^2 brings it back
  // to the centre of mass. With mass 2, a centre 3 units from the origin and a reported 20, the
  // result is 20 - 2 * 9 = 2.
  if (const BodyState* s = state_.value.get())
    return s->body->GetInertia() - s->body->GetMass() * s->body->GetLocalCenter().LengthSquared();
  return 0;
}

void Body::SetGravityScale(float scale) {
  if (Refuse("SetGravityScale", std::isfinite(scale))) return;
  settings_.gravityScale = scale;
  if (state_.value) state_.value->body->SetGravityScale(scale);
}

void Body::SetLinearDrag(float drag) {
  settings_.linearDrag = NonNegative(drag, 0, "linear drag");
  if (state_.value) state_.value->body->SetLinearDamping(settings_.linearDrag);
}

void Body::SetAngularDrag(float drag) {
  settings_.angularDrag = NonNegative(drag, 0, "angular drag");
  if (state_.value) state_.value->body->SetAngularDamping(settings_.angularDrag);
}

void Body::SetFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (state_.value) {
    // A change of this flag zeroes the spin and makes Box2D recompute its mass data from the
    // fixtures, so ApplyMass must come after it.
    state_.value->body->SetFixedRotation(fixed);
    Physics::Get().GetImpl().ApplyMass(*state_.value);
  }
}

void Body::SetSimulated(bool simulated) {
  settings_.simulated = simulated;
  if (state_.value) state_.value->body->SetEnabled(simulated);
}

void Body::SetContinuous(bool continuous) {
  // Only recorded here; unlike the neighbouring setters, nothing is forwarded to the solver.
  settings_.continuous = continuous;
}

void Body::SetSleepingAllowed(bool allowed) {
  settings_.sleepingAllowed = allowed;
  if (state_.value) state_.value->body->SetSleepingAllowed(allowed);
}

bool Body::IsAwake() const {
  return state_.value && state_.value->body->IsAwake();
}

void Body::Sleep() {
  // Putting a Box2D body to sleep also zeroes its velocities and clears its pending forces, so
  // waking it does not resume the old motion.
  if (state_.value) state_.value->body->SetAwake(false);
}

void Body::WakeUp() {
  if (state_.value) state_.value->body->SetAwake(true);
}

Vec2 Body::Velocity() const {
  if (const BodyState* s = state_.value.get()) return FromB2(s->body->GetLinearVelocity());
  return settings_.velocity;
}

void Body::SetVelocity(Vec2 velocity) {
  if (Refuse("SetVelocity", IsFinite(velocity))) return;
  settings_.velocity = velocity;
  if (state_.value) state_.value->body->SetLinearVelocity(ToB2(velocity));
}

float Body::AngularVelocity() const {
  if (const BodyState* s = state_.value.get()) return Deg(s->body->GetAngularVelocity());
  return settings_.angularVelocity;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  if (Refuse("SetAngularVelocity", std::isfinite(degreesPerSecond))) return;
  settings_.angularVelocity = degreesPerSecond;
  if (state_.value) state_.value->body->SetAngularVelocity(Rad(degreesPerSecond));
}

Vec2 Body::GetPointVelocity(Vec2 worldPoint) const {
  if (!IsFinite(worldPoint)) return Vec2(0);
  if (const BodyState* s = state_.value.get())
    return FromB2(s->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
  // With no solver body the stored linear velocity stands for every point; spin adds nothing.
  return settings_.velocity;
}

void Body::AddForce(Vec2 force) {
  // Refuse runs first, so a non-finite force is reported even when there is no solver body. The
  // true passed below wakes a sleeping body, which would otherwise ignore the force.
  if (Refuse("AddForce", IsFinite(force)) || !state_.value) return;
  state_.value->body->ApplyForceToCenter(ToB2(force), true);
}

void Body::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (Refuse("AddForceAtPosition", IsFinite(force) && IsFinite(worldPoint)) || !state_.value) return;
  state_.value->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Body::AddTorque(float torque) {
  if (Refuse("AddTorque", std::isfinite(torque)) || !state_.value) return;
  state_.value->body->ApplyTorque(torque, true);
}

void Body::AddImpulse(Vec2 impulse) {
  if (Refuse("AddImpulse", IsFinite(impulse)) || !state_.value) return;
  state_.value->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Body::AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
  if (Refuse("AddImpulseAtPosition", IsFinite(impulse) && IsFinite(worldPoint)) || !state_.value) return;
  state_.value->body->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
}

void Body::AddAngularImpulse(float impulse) {
  if (Refuse("AddAngularImpulse", std::isfinite(impulse)) || !state_.value) return;
  state_.value->body->ApplyAngularImpulse(impulse, true);
}

void Body::MovePosition(Vec2 position) {
  if (Refuse("MovePosition", IsFinite(position)) || !state_.value) return;
  // Only notes the target, so a second call before it is used replaces the first.
  state_.value->hasMove = true;
  state_.value->moveTarget = position;
}

void Body::MoveRotation(float degrees) {
  if (Refuse("MoveRotation", std::isfinite(degrees)) || !state_.value) return;
  b2Body* b = state_.value->body;
  // Wrapping takes the short way round: from 350 to 10 degrees the difference is -340, which
  // becomes a turn of +20 instead of nearly a full turn back.
  float turn = WrapAngle(degrees - Deg(b->GetAngle()));
  b->SetAngularVelocity(Rad(turn) / Time::kPhysicsStep);
  // Box2D's SetAngularVelocity wakes a body only for a nonzero speed, so a zero turn needs this
  // call to wake it.
  b->SetAwake(true);
}

Pose2D Body::Pose() const {
  if (const BodyState* s = state_.value.get())
    return {FromB2(s->body->GetPosition()), Deg(s->body->GetAngle())};
  return {Vec2(Object().Position()), Object().Angle()};
}

Pose2D Body::InterpolatedPose(float alpha) const {
  const BodyState* s = state_.value.get();
  if (!s) return Pose();
  // Clamping keeps the drawn pose between the two stored ones, never extrapolated past them.
  float t = Clamp01(alpha);
  // The angle blends along the shorter arc: from 350 to 10 at t = 0.5 gives 350 + 20 * 0.5 = 360,
  // where a plain mix would give 180. The result is not wrapped again, so it can pass 360.
  return {glm::mix(s->previous.position, s->written.position, t),
          s->previous.angle + WrapAngle(s->written.angle - s->previous.angle) * t};
}

}  // namespace kb
