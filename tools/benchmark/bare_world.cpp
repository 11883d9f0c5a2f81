/*
 * Rebuilds the engine's live Box2D world as a separate one that can be stepped alone. The
 * constructor copies bodies with their fixtures, then joints, then asks the engine's filter about
 * each fixture pair and keeps the refusals. During a step Box2D calls back into ShouldCollide,
 * which looks those refusals up by the numbers stored in the fixtures' user data. Later changes in
 * the engine's world or its filter do not reach the copy.
 */
#include "benchmark/bare_world.h"

#include <unordered_map>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/physics_detail.h"
#include "platform/scene/time.h"

namespace kb::bench {

namespace {

// The smaller number goes into the high half, so the order of the arguments does not matter: (3,
// 1) and (1, 3) both give (1 << 32) | 3. Both numbers must fit in 32 bits, or different pairs
// could share a key.
uint64_t PairKey(uintptr_t a, uintptr_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | uint64_t(b);
}

// A body definition has no room for mass, so the constructor copies that separately. User data
// stays unset.
b2BodyDef BodyDefOf(const b2Body& b) {
  b2BodyDef def;
  def.type = b.GetType();
  def.position = b.GetPosition();
  def.angle = b.GetAngle();
  def.linearVelocity = b.GetLinearVelocity();
  def.angularVelocity = b.GetAngularVelocity();
  def.linearDamping = b.GetLinearDamping();
  def.angularDamping = b.GetAngularDamping();
  def.allowSleep = b.IsSleepingAllowed();
  def.awake = b.IsAwake();
  def.fixedRotation = b.IsFixedRotation();
  def.bullet = b.IsBullet();
  def.enabled = b.IsEnabled();
  def.gravityScale = b.GetGravityScale();
  return def;
}

// The definition only borrows the source's shape; CreateFixture clones it, so the two worlds share
// no geometry. The source fixture must live until that call.
b2FixtureDef FixtureDefOf(const b2Fixture& f) {
  b2FixtureDef def;
  def.shape = f.GetShape();
  def.friction = f.GetFriction();
  def.restitution = f.GetRestitution();
  def.restitutionThreshold = f.GetRestitutionThreshold();
  def.density = f.GetDensity();
  def.isSensor = f.IsSensor();
  def.filter = f.GetFilterData();
  return def;
}

// The same joint between the copies of its bodies; nullptr for a kind the game does not make.
b2Joint* CopyJoint(b2World& world, b2Joint* j, b2Body* a, b2Body* b) {
  // Fills what all joint kinds share. It must run before CreateJoint, which needs both bodies.
  auto base = [&](b2JointDef& def) {
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = j->GetCollideConnected();
  };
  switch (j->GetType()) {
    case e_revoluteJoint: {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef def;
      base(def);
      def.localAnchorA = r->GetLocalAnchorA();
      def.localAnchorB = r->GetLocalAnchorB();
      // Taken from the joint and not from the present pose, which would move the limits. With
      // reference 0, an upper limit of 1 and a joint now bent by 0.5, using the pose as reference
      // would let it reach 1.5.
      def.referenceAngle = r->GetReferenceAngle();
      def.enableLimit = r->IsLimitEnabled();
      def.lowerAngle = r->GetLowerLimit();
      def.upperAngle = r->GetUpperLimit();
      def.enableMotor = r->IsMotorEnabled();
      def.motorSpeed = r->GetMotorSpeed();
      def.maxMotorTorque = r->GetMaxMotorTorque();
      return world.CreateJoint(&def);
    }
    case e_weldJoint: {
      auto* w = static_cast<b2WeldJoint*>(j);
      b2WeldJointDef def;
      base(def);
      def.localAnchorA = w->GetLocalAnchorA();
      def.localAnchorB = w->GetLocalAnchorB();
      def.referenceAngle = w->GetReferenceAngle();
      def.stiffness = w->GetStiffness();
      def.damping = w->GetDamping();
      return world.CreateJoint(&def);
    }
    case e_distanceJoint: {
      auto* d = static_cast<b2DistanceJoint*>(j);
      b2DistanceJointDef def;
      base(def);
      def.localAnchorA = d->GetLocalAnchorA();
      def.localAnchorB = d->GetLocalAnchorB();
      def.length = d->GetLength();
      def.minLength = d->GetMinLength();
      def.maxLength = d->GetMaxLength();
      def.stiffness = d->GetStiffness();
      def.damping = d->GetDamping();
      return world.CreateJoint(&def);
    }
    case e_prismaticJoint: {
      auto* p = static_cast<b2PrismaticJoint*>(j);
      b2PrismaticJointDef def;
      base(def);
      def.localAnchorA = p->GetLocalAnchorA();
      def.localAnchorB = p->GetLocalAnchorB();
      def.localAxisA = p->GetLocalAxisA();
      def.referenceAngle = p->GetReferenceAngle();
      def.enableLimit = p->IsLimitEnabled();
      def.lowerTranslation = p->GetLowerLimit();
      def.upperTranslation = p->GetUpperLimit();
      def.enableMotor = p->IsMotorEnabled();
      def.motorSpeed = p->GetMotorSpeed();
      def.maxMotorForce = p->GetMaxMotorForce();
      return world.CreateJoint(&def);
    }
    case e_frictionJoint: {
      auto* f = static_cast<b2FrictionJoint*>(j);
      b2FrictionJointDef def;
      base(def);
      def.localAnchorA = f->GetLocalAnchorA();
      def.localAnchorB = f->GetLocalAnchorB();
      def.maxForce = f->GetMaxForce();
      def.maxTorque = f->GetMaxTorque();
      return world.CreateJoint(&def);
    }
    default:
      return nullptr;
  }
}

}  // namespace

BareWorld::BareWorld() {
  Physics& physics = Physics::Get();
  physics.Sync();
  b2World& source = *physics.GetImpl().world;
  world_ = std::make_unique<b2World>(source.GetGravity());
  // The world keeps this raw pointer, so the object must stay at its address; its unique_ptr
  // member already rules out copying. Box2D asks the filter only while stepping, by which time
  // refused_ is filled.
  world_->SetContactFilter(this);
  std::unordered_map<b2Body*, b2Body*> copies;
  std::vector<std::pair<b2Fixture*, b2Fixture*>> fixtures;  // engine's, copy's
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def = BodyDefOf(*b);
    b2Body* copy = world_->CreateBody(&def);
    copies[b] = copy;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd = FixtureDefOf(*f);
      // Numbers start at 1 and are one more than the index in `fixtures`, as the size is read
      // before the push. The pair loop below adds the same 1.
      fd.userData.pointer = fixtures.size() + 1;
      fixtures.push_back({f, copy->CreateFixture(&fd)});
    }
    // Has to follow the fixtures: creating one with density makes Box2D recompute the body's mass
    // and would overwrite this. Only dynamic bodies take mass data.
    b2MassData mass;
    b->GetMassData(&mass);
    if (b->GetType() == b2_dynamicBody) copy->SetMassData(&mass);
  }
  // Joints wait until all bodies are copied, so both ends are found in the map. A kind CopyJoint
  // does not handle is left out.
  for (b2Joint* j = source.GetJointList(); j; j = j->GetNext())
    CopyJoint(*world_, j, copies[j->GetBodyA()], copies[j->GetBodyB()]);
  // The engine's filter, asked once for every pair of fixtures.
  auto& impl = physics.GetImpl();
  // Visits each unordered pair once, n(n-1)/2 in all, so 4 fixtures mean 6 questions. The cost
  // falls here and not in Step, and only refusals are stored. If fixtures 0 and 2 must not touch,
  // the key is PairKey(1, 3).
  for (size_t i = 0; i < fixtures.size(); i++)
    for (size_t k = i + 1; k < fixtures.size(); k++)
      if (!impl.ShouldCollide(fixtures[i].first, fixtures[k].first)) refused_.insert(PairKey(i + 1, k + 1));
}

BareWorld::~BareWorld() = default;

// Advances the copy alone. Contacts and accumulated impulses were not copied, so the first call
// finds the contacts anew and starts without warm impulses.
void BareWorld::Step() {
  world_->Step(Time::kPhysicsStep, Physics::kVelocityIterations, Physics::kPositionIterations);
}

// Box2D's own category, mask and group test comes first and spares the lookup when it refuses. The
// two fixtures may arrive in either order, which PairKey evens out.
bool BareWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  return !refused_.count(PairKey(a->GetUserData().pointer, b->GetUserData().pointer));
}

}  // namespace kb::bench
