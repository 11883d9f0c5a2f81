/*
 * Turns the fields of each joint type into Box2D joints. On a sync, SyncJoint calls Configure once
 * per joint state, then Make if no solver joint exists, then Update. Make leaves its joint in the
 * build, where Update finds it. Several Makes call Update themselves, so it runs twice in that
 * sync and must be repeatable. What Configure measured outlives a remake, so a rescaled body does
 * not adopt whatever pose it has drifted into.
 */
#include "platform/physics/joints.h"

#include <cfloat>
#include <numbers>

#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"

namespace kb {

using namespace physics_detail;

namespace {
// The solver's bodies' relative angle now, degrees (connected minus own).
float RelativeAngle(const JointBuild& b) {
  // Solver angles are not wrapped: after two full turns this gives 720, not 0, and the reference
  // angle has to include those turns.
  return Deg(b.bodyB->GetAngle() - b.bodyA->GetAngle());
}

// Lower and upper limits in order, both finite.
std::pair<float, float> Limits(float lower, float upper) {
  // Limits of 30 and -10 come back as -10 and 30. An infinite limit becomes 0, not an open end.
  if (!std::isfinite(lower)) lower = 0;
  if (!std::isfinite(upper)) upper = 0;
  return {std::min(lower, upper), std::max(lower, upper)};
}

float Finite(float v, float fallback = 0) {
  return std::isfinite(v) ? v : fallback;
}

// Uses the scale the joint was made with, so the sign matches the one its limits and motor were
// set with. A scale of (-1, -1) is a half turn, not a mirror, and gives 1.
float MirrorOf(const JointState* s) {
  return s && s->madeScaleA.x * s->madeScaleA.y < 0 ? -1.0f : 1.0f;
}

// Spring constants for a mass-spring of this frequency (Hz) and damping ratio: N/m and N s/m.
std::pair<float, float> Spring(float mass, float frequency, float dampingRatio) {
  // For 2 kg at 5 Hz and ratio 0.7, omega is 31.4, giving about 1974 N/m and 88 N s/m.
  float omega = 2 * std::numbers::pi_v<float> * frequency;
  return {mass * omega * omega, 2 * mass * dampingRatio * omega};
}
}  // namespace

// ---------------------------------------------------------------- distance

void DistanceJoint::Configure(JointBuild& b) {
  // Overwrites the public field, so a length chosen by the game survives only with
  // autoConfigureDistance off. The connected anchor is already resolved here.
  if (autoConfigureDistance) distance = glm::distance(b.WorldAnchorA(), b.WorldAnchorB());
}

void DistanceJoint::Make(JointBuild& b) {
  b2DistanceJointDef def;
  b.Fill(def);
  def.localAnchorA = b.localAnchorA;
  def.localAnchorB = b.localAnchorB;
  def.length = std::max(NonNegative(distance, 1, "distance"), b2_linearSlop);
  // At distance 3 a rod gets the range 3 to 3, a rope the range from the slop to 3.
  def.minLength = maxDistanceOnly ? b2_linearSlop : def.length;
  def.maxLength = def.length;
  b.joint = b.world->CreateJoint(&def);
}

void DistanceJoint::Update(JointBuild& b) {
  auto* j = static_cast<b2DistanceJoint*>(b.joint);
  float length = std::max(Finite(distance, j->GetLength()), b2_linearSlop);
  if (length != j->GetLength()) {
    j->SetLength(length);
    j->SetMaxLength(length);
  }
  j->SetMinLength(maxDistanceOnly ? b2_linearSlop : length);
}

// ---------------------------------------------------------------- fixed

void FixedJoint::Configure(JointBuild& b) {
  // Stored as if unmirrored; Make applies the mirror of its own moment. A mirrored body at 30
  // degrees stores -30, is welded at 30, and at -30 if remade after flipping back.
  b.state->referenceAngle = RelativeAngle(b) * b.mirror;
}

void FixedJoint::Make(JointBuild& b) {
  b2WeldJointDef def;
  b.Fill(def);
  def.localAnchorA = b.localAnchorA;
  def.localAnchorB = b.localAnchorB;
  def.referenceAngle = Rad(b.state->referenceAngle * b.mirror);
  float f = NonNegative(frequency, 0, "weld frequency");
  // Zero stiffness is the solver's rigid weld. With no Update here, a new frequency or damping
  // ratio takes hold only at a remake.
  if (f > 0)
    b2AngularStiffness(def.stiffness, def.damping, f, NonNegative(dampingRatio, 0, "damping ratio"), b.bodyA,
                       b.bodyB);
  b.joint = b.world->CreateJoint(&def);
}

// ---------------------------------------------------------------- hinge

void HingeJoint::Configure(JointBuild& b) {
  // This pose becomes the zero of JointAngle and of the limits, and stays so through remakes.
  b.state->referenceAngle = RelativeAngle(b) * b.mirror;
}

void HingeJoint::Make(JointBuild& b) {
  b2RevoluteJointDef def;
  b.Fill(def);
  def.localAnchorA = b.localAnchorA;
  def.localAnchorB = b.localAnchorB;
  def.referenceAngle = Rad(b.state->referenceAngle * b.mirror);
  b.joint = b.world->CreateJoint(&def);
  Update(b);
}

void HingeJoint::Update(JointBuild& b) {
  auto* j = static_cast<b2RevoluteJoint*>(b.joint);
  // A mirrored body turns the other way: its limits and motor mirror with the picture.
  auto [lower, upper] = Limits(lowerAngle, upperAngle);
  // Negating also swaps the ends: -10 to 45 becomes -45 to 10.
  if (b.mirror < 0) std::tie(lower, upper) = std::pair(-upper, -lower);
  if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
  // Compared in radians, as the joint holds them, so unchanged degrees match exactly.
  if (j->GetLowerLimit() != Rad(lower) || j->GetUpperLimit() != Rad(upper))
    j->SetLimits(Rad(lower), Rad(upper));
  if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
  j->SetMotorSpeed(Rad(Finite(motorSpeed) * b.mirror));
  // With the default maximum of 0 an enabled motor has no effect.
  j->SetMaxMotorTorque(NonNegative(maxMotorTorque, 0, "max motor torque"));
}

float HingeJoint::JointAngle() const {
  if (!IsMade()) return 0;
  // Undoes the sign applied in Update, so the reading compares directly with lowerAngle and
  // upperAngle.
  return MirrorOf(state_.value.get()) *
         Deg(static_cast<b2RevoluteJoint*>(state_.value->joint)->GetJointAngle());
}

float HingeJoint::JointSpeed() const {
  if (!IsMade()) return 0;
  return MirrorOf(state_.value.get()) *
         Deg(static_cast<b2RevoluteJoint*>(state_.value->joint)->GetJointSpeed());
}

// ---------------------------------------------------------------- spring

void SpringJoint::Configure(JointBuild& b) {
  if (autoConfigureDistance) distance = glm::distance(b.WorldAnchorA(), b.WorldAnchorB());
}

void SpringJoint::Make(JointBuild& b) {
  b2DistanceJointDef def;
  b.Fill(def);
  def.localAnchorA = b.localAnchorA;
  def.localAnchorB = b.localAnchorB;
  def.length = std::max(NonNegative(distance, 1, "distance"), b2_linearSlop);
  // The wide range leaves the length to the spring; equal bounds would make the joint a rigid rod.
  def.minLength = b2_linearSlop;
  def.maxLength = FLT_MAX;
  b.joint = b.world->CreateJoint(&def);
  Update(b);
}

void SpringJoint::Update(JointBuild& b) {
  auto* j = static_cast<b2DistanceJoint*>(b.joint);
  float length = std::max(Finite(distance, j->GetLength()), b2_linearSlop);
  if (length != j->GetLength()) j->SetLength(length);
  float stiffness = 0, damping = 0;
  // A frequency of zero or less, or a non-finite one, leaves the spring slack, whereas zero makes
  // a weld rigid.
  float f = std::isfinite(frequency) && frequency > 0 ? frequency : 0;
  if (f > 0) b2LinearStiffness(stiffness, damping, f, Finite(std::max(dampingRatio, 0.0f)), b.bodyA, b.bodyB);
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

// ---------------------------------------------------------------- slider

void SliderJoint::Configure(JointBuild& b) {
  b.state->referenceAngle = RelativeAngle(b) * b.mirror;
}

void SliderJoint::Make(JointBuild& b) {
  b2PrismaticJointDef def;
  b.Fill(def);
  def.localAnchorA = b.localAnchorA;
  def.localAnchorB = b.localAnchorB;
  // The axis is in the own object's local space; scale and mirror it into the body's frame.
  Vec2 scale(b.own->Object().WorldScale());
  // Only the signs of the scale count: at 30 degrees and scale (-2, 1) the axis (0.87, 0.5)
  // becomes (-0.87, 0.5).
  Vec2 axis = Vec2(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1) * Rotate(Vec2(1, 0), Finite(angle));
  def.localAxisA = ToB2(glm::normalize(axis));
  def.referenceAngle = Rad(b.state->referenceAngle * b.mirror);
  b.joint = b.world->CreateJoint(&def);
  // A made joint's axis is fixed, so NeedsRemake compares against this to have the joint rebuilt.
  madeAngle_ = angle;
  Update(b);
}

void SliderJoint::Update(JointBuild& b) {
  auto* j = static_cast<b2PrismaticJoint*>(b.joint);
  // No mirroring is needed as for the hinge: the axis itself is already mirrored.
  auto [lower, upper] = Limits(lowerTranslation, upperTranslation);
  if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
  if (j->GetLowerLimit() != lower || j->GetUpperLimit() != upper) j->SetLimits(lower, upper);
  if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
  j->SetMotorSpeed(Finite(motorSpeed));
  j->SetMaxMotorForce(NonNegative(maxMotorForce, 0, "max motor force"));
}

float SliderJoint::JointTranslation() const {
  if (!IsMade()) return 0;
  // Distance from the own anchor to the connected one along the axis, zero where they coincide.
  return static_cast<b2PrismaticJoint*>(state_.value->joint)->GetJointTranslation();
}

float SliderJoint::JointSpeed() const {
  if (!IsMade()) return 0;
  return static_cast<b2PrismaticJoint*>(state_.value->joint)->GetJointSpeed();
}

// ---------------------------------------------------------------- friction

void FrictionJoint::Make(JointBuild& b) {
  // Friction resists velocity alone, so there is no pose to remember in Configure.
  b2FrictionJointDef def;
  b.Fill(def);
  def.localAnchorA = b.localAnchorA;
  def.localAnchorB = b.localAnchorB;
  b.joint = b.world->CreateJoint(&def);
  Update(b);
}

void FrictionJoint::Update(JointBuild& b) {
  auto* j = static_cast<b2FrictionJoint*>(b.joint);
  j->SetMaxForce(NonNegative(maxForce, 0, "max force"));
  j->SetMaxTorque(NonNegative(maxTorque, 0, "max torque"));
}

// ---------------------------------------------------------------- target

namespace {
// The mass of the dynamic bodies jointed (through any chain of joints) to `start`, its own included;
// other target joints do not link bodies.
float MassJointedTo(b2Body* start) {
  // The seen list keeps loops of joints from counting a body twice. Bodies of 2, 3 and 5 kg in a
  // chain give 10.
  std::vector<b2Body*> seen{start}, open{start};
  float mass = 0;
  while (!open.empty()) {
    b2Body* b = open.back();
    open.pop_back();
    if (b->GetType() == b2_dynamicBody) mass += b->GetMass();
    for (b2JointEdge* e = b->GetJointList(); e; e = e->next) {
      // Stopping at static and kinematic bodies keeps separate objects pinned to the same ground
      // from counting as one.
      if (e->joint->GetType() == e_mouseJoint || e->other->GetType() != b2_dynamicBody) continue;
      if (std::find(seen.begin(), seen.end(), e->other) != seen.end()) continue;
      seen.push_back(e->other);
      open.push_back(e->other);
    }
  }
  return mass;
}
}  // namespace

void TargetJoint::Make(JointBuild& b) {
  if (b.connected) Log::Warningf("Physics: TargetJoint on \"{}\" ignores its connected body", Object().name);
  b2MouseJointDef def;
  def.bodyA = b.ground;  // a target joint always pulls against the world
  // The solver moves body B of a mouse joint, so the own body goes there, the reverse of Fill.
  // Reactions are therefore those on the own body.
  def.bodyB = b.bodyA;
  def.collideConnected = true;
  // The solver fixes its grip from this first target; Update then sets the real one.
  def.target = b.bodyA->GetWorldPoint(b.localAnchorA);  // the anchor: the body is dragged by this point
  def.maxForce = 0;
  b.joint = b.world->CreateJoint(&def);
  Update(b);
}

void TargetJoint::Update(JointBuild& b) {
  auto* j = static_cast<b2MouseJoint*>(b.joint);
  // Measured on every sync, before the force and spring that depend on it: 10 kg at the default
  // 100 N per kg allows 1000 N.
  movedMass_ = MassJointedTo(b.bodyA);
  float force = std::isfinite(maxForce) && maxForce >= 0
                    ? maxForce
                    : NonNegative(forcePerMass, 0, "force per mass") * movedMass_;
  j->SetMaxForce(force);
  float f = std::isfinite(frequency) && frequency > 0 ? frequency : 5;
  // Uses the whole chain's mass, since the own body's alone would make the spring too weak for
  // what hangs on it.
  auto [stiffness, damping] = Spring(movedMass_, f, Finite(std::max(dampingRatio, 0.0f)));
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  if (IsFinite(target))
    j->SetTarget(ToB2(target));
  else
    Log::Warningf("Physics: TargetJoint on \"{}\" has a non-finite target; kept the last", Object().name);
}

}  // namespace kb
