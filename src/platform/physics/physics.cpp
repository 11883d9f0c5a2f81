#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/physics/physics_detail.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

using namespace physics_detail;

namespace {
// Teleport tolerances: an object whose pose differs from what physics wrote by more than this was
// moved by game code. Writing a pose through scaled parents and reading it back loses a few ulps.
constexpr float kTeleportDistance = 1e-4f;  // world units
constexpr float kTeleportAngle = 1e-3f;     // degrees
// Continuous collision is worth its cost only for a body that moves more than about its own
// thickness in a step; below this speed the ordinary solver stops tunnelling (world units/s).
constexpr float kBulletSpeed = 15;
// The smallest rotational inertia, as a multiple of the mass (kg m^2 per kg): keeps it positive.
constexpr float kMinInertiaPerMass = 1e-4f;

Pose2D ObjectPose(const SceneObject& o) {
  return {Vec2(o.Position()), o.Angle()};
}

int TreeDepth(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.ParentPtr(); p; p = p->ParentPtr()) depth++;
  return depth;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);  // keeps order: the order of creation decides the solver's
}
}  // namespace

float physics_detail::NonNegative(float value, float fallback, const char* what) {
  if (std::isfinite(value) && value >= 0) return value;
  Log::Warningf("Physics: {} must be finite and >= 0 (got {}); using {}", what, value, fallback);
  return fallback;
}

void JointBuild::Fill(b2JointDef& def) const {
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.collideConnected = state->owner->enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(state);
}

void StateDeleter::operator()(BodyState* s) const {
  delete s;
}
void StateDeleter::operator()(ColliderState* s) const {
  delete s;
}
void StateDeleter::operator()(JointState* s) const {
  delete s;
}

// ---------------------------------------------------------------- the singleton

Physics& Physics::Get() {
  static Physics physics;
  return physics;
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {
  World::Get().AddSystem(Phase::PhysicsStep, [this] { impl_->Step(); });
  World::Get().AddSystem(Phase::SceneLoaded, [this] { impl_->OnSceneLoaded(); });
}

Physics::~Physics() = default;

Physics::Impl::Impl() {
  world = std::make_unique<b2World>(ToB2(gravity));
  world->SetContactListener(this);
  world->SetContactFilter(this);
  world->SetDestructionListener(this);
  b2BodyDef def;
  ground = world->CreateBody(&def);
  layerMatrix.fill(kAllLayers & ~LayerBit(kIsolatedLayer));
  layerMatrix[kIsolatedLayer] = 0;
}

Physics::Impl::~Impl() {
  // The components may outlive the world at exit: their states only forget it.
  for (BodyState* s : bodies) s->body = nullptr;
  for (ColliderState* s : colliders) s->fixtures.clear();
  for (JointState* s : joints) s->joint = nullptr;
}

Vec2 Physics::Gravity() const {
  return impl_->gravity;
}

void Physics::SetGravity(Vec2 gravity) {
  if (!IsFinite(gravity)) {
    Log::Warning("Physics: gravity must be finite; ignored");
    return;
  }
  impl_->gravity = gravity;
  impl_->world->SetGravity(ToB2(gravity));
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= SceneObject::kLayerCount || b >= SceneObject::kLayerCount) {
    Log::Warningf("Physics: no layer pair ({}, {}); ignored", a, b);
    return;
  }
  auto& m = impl_->layerMatrix;
  if (collide) {
    m[a] |= LayerBit(b);
    m[b] |= LayerBit(a);
  } else {
    m[a] &= ~LayerBit(b);
    m[b] &= ~LayerBit(a);
  }
  for (ColliderState* s : impl_->colliders)
    if (s->layer == a || s->layer == b) impl_->Refilter(*s);
}

bool Physics::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= SceneObject::kLayerCount || b >= SceneObject::kLayerCount) return false;
  return (impl_->layerMatrix[a] & LayerBit(b)) != 0;
}

uint64_t Physics::Impl::PairKey(const Collider& a, const Collider& b) {
  uint64_t x = a.GetHandle().index, y = b.GetHandle().index;
  return x < y ? (x << 32) | y : (y << 32) | x;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  uint64_t key = Impl::PairKey(a, b);
  if (ignore) {
    if (!impl_->ignored.insert(key).second) return;
    impl_->ignoredRefs.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
  } else {
    if (impl_->ignored.erase(key) == 0) return;
    std::erase_if(impl_->ignoredRefs, [key](const auto& p) {
      return p.first && p.second && Impl::PairKey(*p.first, *p.second) == key;
    });
  }
  if (ColliderState* s = impl_->StateOf(a)) impl_->Refilter(*s);
  if (ColliderState* s = impl_->StateOf(b)) impl_->Refilter(*s);
}

bool Physics::IsIgnoring(const Collider& a, const Collider& b) const {
  return impl_->ignored.count(Impl::PairKey(a, b)) != 0;
}

void Physics::Sync() {
  impl_->SyncAll();
}

Physics::Stats Physics::LastStepStats() const {
  return impl_->stats;
}

uint64_t Physics::PlacementPasses() const {
  return impl_->placementPasses;
}

Physics::Impl::ColliderState* Physics::Impl::StateOf(const Collider& c) const {
  return c.state_.value.get();
}
Physics::Impl::BodyState* Physics::Impl::StateOf(const Body& b) const {
  return b.state_.value.get();
}
Physics::Impl::JointState* Physics::Impl::StateOf(const Joint& j) const {
  return j.state_.value.get();
}

// ---------------------------------------------------------------- scene loads

void Physics::Impl::OnSceneLoaded() {
  gravity = kDefaultGravity;
  world->SetGravity(ToB2(gravity));
  std::erase_if(ignoredRefs, [this](const auto& p) {
    if (p.first && p.second) return false;
    // A dead collider's key is made of its old handle index: rebuild the key from the handles.
    Handle x = p.first.GetHandle(), y = p.second.GetHandle();
    uint64_t a = x.index, b = y.index;
    ignored.erase(a < b ? (a << 32) | b : (b << 32) | a);
    return true;
  });
  triggerEvents.clear();
  contactEvents.clear();
  breakEvents.clear();
  RecreateWorldIfEmpty();
}

// A fresh solver world after a full reset, so that the same seed and input give bit-identical runs:
// the old world's allocators and broad-phase tree would otherwise order the new scene differently.
void Physics::Impl::RecreateWorldIfEmpty() {
  if (world->GetBodyCount() != 1 || world->GetJointCount() != 0 || !colliders.empty()) return;
  world.reset();
  world = std::make_unique<b2World>(ToB2(gravity));
  world->SetContactListener(this);
  world->SetContactFilter(this);
  world->SetDestructionListener(this);
  b2BodyDef def;
  ground = world->CreateBody(&def);
  pairs = {};
}

// ---------------------------------------------------------------- bodies

void Physics::Impl::AddBody(Body& b) {
  auto state = StatePtr<BodyState>(new BodyState);
  BodyState& s = *state;
  s.owner = &b;
  const Body::Settings& k = b.settings_;
  Pose2D pose = ObjectPose(b.Object());
  if (!IsFinite(pose.position) || !IsFinite(pose.angle)) {
    Log::Warningf("Physics: body \"{}\" has a non-finite pose; placed at the origin", b.Object().name);
    pose = {};
    b.Object().SetWorldPose2D(pose.position, pose.angle);
  }
  b2BodyDef def;
  def.type = k.type == BodyType::Static ? b2_staticBody
                                        : (k.type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
  def.position = ToB2(pose.position);
  def.angle = Rad(pose.angle);
  def.linearVelocity = ToB2(k.velocity);
  def.angularVelocity = Rad(k.angularVelocity);
  def.linearDamping = k.linearDrag;
  def.angularDamping = k.angularDrag;
  def.fixedRotation = k.fixedRotation;
  def.gravityScale = k.gravityScale;
  def.enabled = k.simulated;
  def.allowSleep = k.sleepingAllowed;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  s.body = world->CreateBody(&def);
  s.written = s.previous = pose;
  bodies.push_back(&s);
  b.state_.value = std::move(state);
  placementStale = true;
}

void Physics::Impl::RemoveBody(Body& b) {
  BodyState* s = StateOf(b);
  if (!s) return;
  if (s->body) {
    // A collider homed here whose shape made no fixture hears no goodbye from the solver: it must
    // forget the body all the same, or its next rebuild would reach into freed memory.
    for (ColliderState* c : colliders)
      if (c->home == s->body && c->fixtures.empty()) {
        c->home = nullptr;
        c->built = false;
      }
    b.settings_.velocity = FromB2(s->body->GetLinearVelocity());
    b.settings_.angularVelocity = Deg(s->body->GetAngularVelocity());
    // Its colliders leave the body for good: their contacts end now, while they still exist.
    endsAreFinal = true;
    world->DestroyBody(s->body);
    endsAreFinal = false;
  }
  SwapRemove(bodies, s);
  b.state_.value.reset();
  placementStale = true;
  Deliver();
}

void Physics::Impl::SyncBody(BodyState& s) {
  const SceneObject& o = s.owner->Object();
  Pose2D now = ObjectPose(o);
  s.depth = TreeDepth(o);
  if (!IsFinite(now.position) || !IsFinite(now.angle)) {
    Log::Warningf("Physics: body \"{}\" was moved to a non-finite pose; put back", o.name);
    s.owner->Object().SetWorldPose2D(s.written.position, s.written.angle);
    return;
  }
  Vec2 d = now.position - s.written.position;
  float turn = WrapAngle(now.angle - s.written.angle);
  if (glm::dot(d, d) <= kTeleportDistance * kTeleportDistance && std::abs(turn) <= kTeleportAngle) return;
  // Keep the solver's angle continuous (not wrapped), so that hinge angles do not jump by 360.
  float angle = Deg(s.body->GetAngle()) + WrapAngle(now.angle - Deg(s.body->GetAngle()));
  s.body->SetTransform(ToB2(now.position), Rad(angle));
  s.body->SetAwake(true);
  s.written = s.previous = {now.position, angle};
}

// Mass is explicit: the colliders' areas (at unit density) only distribute the inertia.
void Physics::Impl::ApplyMass(BodyState& s) {
  s.massDirty = false;
  b2Body* b = s.body;
  if (b->GetType() != b2_dynamicBody) return;
  const Body::Settings& k = s.owner->settings_;
  b->ResetMassData();
  b2MassData unit;
  b->GetMassData(&unit);
  Vec2 centroid = unit.mass > 0 ? FromB2(unit.center) : Vec2(0);
  float inertia = 0;  // about the chosen centre
  if (unit.mass > 0) inertia = (unit.I - unit.mass * glm::dot(centroid, centroid)) * (k.mass / unit.mass);
  Vec2 center = k.explicitCenter ? k.centerOfMass : centroid;
  inertia += k.mass * glm::dot(center - centroid, center - centroid);
  float floor = k.mass * std::max(kMinInertiaPerMass, 1e-5f * glm::dot(center, center));
  if (!(inertia > floor)) inertia = floor;
  b2MassData data;
  data.mass = k.mass;
  data.center = ToB2(center);
  data.I = inertia + k.mass * glm::dot(center, center);
  b->SetMassData(&data);
}

// ---------------------------------------------------------------- joints

void Physics::Impl::AddJoint(Joint& j) {
  auto state = StatePtr<JointState>(new JointState);
  state->owner = &j;
  joints.push_back(state.get());
  j.state_.value = std::move(state);
}

void Physics::Impl::RemoveJoint(Joint& j) {
  JointState* s = StateOf(j);
  if (!s) return;
  DestroyJoint(*s);
  SwapRemove(joints, s);
  // The resolved values stay with the component (in its fields) for when it is enabled again.
  j.state_.value.reset();
}

void Physics::Impl::DestroyJoint(JointState& s) {
  if (!s.joint) return;
  world->DestroyJoint(s.joint);
  s.joint = nullptr;
}

void Physics::Impl::SyncJoint(JointState& s) {
  Joint& j = *s.owner;
  if (s.inert || s.broken) return;
  // A joint on its way out holds nothing: a loaded save destroys the joints that were broken in it,
  // whose ends lie apart, and one step of such a joint flings them off the map.
  if (j.IsDestroyPending()) {
    DestroyJoint(s);
    return;
  }
  auto warnOnce = [&](const char* why) {
    if (!s.warned) Log::Warningf("Physics: joint on \"{}\" {}", j.Object().name, why);
    s.warned = true;
  };
  Body* own = s.ownBody.Get();
  if (!own || own->IsDestroyPending()) {
    own = j.OwnBody();
    s.ownBody = own ? Ref<Body>(own) : Ref<Body>();
  }
  BodyState* ownState = own ? StateOf(*own) : nullptr;
  if (!ownState || !ownState->body) {
    if (!j.Object().Get<Body>()) warnOnce("has no body on its object; it does nothing");
    DestroyJoint(s);
    return;
  }
  Body* connected = nullptr;
  b2Body* bodyB = ground;
  if (!j.connectedBody.IsEmpty()) {
    connected = j.connectedBody.Get();
    if (!connected) {  // the connected body died: the joint goes inert
      DestroyJoint(s);
      s.inert = true;
      return;
    }
    if (connected == own) {
      warnOnce("connects its body to itself; refused");
      DestroyJoint(s);
      s.inert = true;
      return;
    }
    BodyState* cs = StateOf(*connected);
    if (!cs || !cs->body) {
      DestroyJoint(s);
      return;
    }
    bodyB = cs->body;
  }
  Vec2 scaleA(own->Object().WorldScale());
  Vec2 scaleB = connected ? Vec2(connected->Object().WorldScale()) : Vec2(1);
  if (s.joint &&
      (s.madeA != ownState->body || s.madeB != bodyB || s.madeScaleA != scaleA || s.madeScaleB != scaleB ||
       s.madeAnchor != j.anchor || s.madeConnectedAnchor != j.connectedAnchor ||
       s.madeCollide != j.enableCollision || j.NeedsRemake()))
    DestroyJoint(s);

  JointBuild build;
  build.world = world.get();
  build.bodyA = ownState->body;
  build.bodyB = bodyB;
  build.ground = ground;
  build.own = own;
  build.connected = connected;
  build.state = &s;
  build.mirror = scaleA.x * scaleA.y < 0 ? -1.0f : 1.0f;
  build.joint = s.joint;
  if (!s.joint) {
    if (!IsFinite(j.anchor) || !IsFinite(j.connectedAnchor)) {
      warnOnce("has a non-finite anchor; refused");
      s.inert = true;
      return;
    }
    if (!s.configured) {
      if (j.autoConfigureConnectedAnchor) {
        Vec2 worldAnchor = Vec2(j.Object().TransformPoint(Vec3(j.anchor, 0)));
        j.connectedAnchor =
            connected ? Vec2(connected->Object().InverseTransformPoint(Vec3(worldAnchor, 0))) : worldAnchor;
      }
    }
    build.localAnchorA = ToB2(scaleA * j.anchor);
    build.localAnchorB = ToB2(scaleB * j.connectedAnchor);
    if (!s.configured) {
      j.Configure(build);
      s.configured = true;
    }
    j.Make(build);
    s.joint = build.joint;
    // How the library's goodbyes and a held body's remaking find the joint's state.
    if (s.joint) s.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&s);
    s.madeA = build.bodyA;
    s.madeB = bodyB;
    s.madeScaleA = scaleA;
    s.madeScaleB = scaleB;
    s.madeAnchor = j.anchor;
    s.madeConnectedAnchor = j.connectedAnchor;
    s.madeCollide = j.enableCollision;
  } else {
    build.localAnchorA = ToB2(scaleA * j.anchor);
    build.localAnchorB = ToB2(scaleB * j.connectedAnchor);
  }
  if (s.joint) j.Update(build);
}

void Physics::Impl::SayGoodbye(b2Joint* joint) {
  if (auto* s = reinterpret_cast<JointState*>(joint->GetUserData().pointer)) s->joint = nullptr;
}

void Physics::Impl::SayGoodbye(b2Fixture* fixture) {
  ColliderState* s = StateOf(fixture);
  if (!s) return;
  std::erase(s->fixtures, fixture);
  if (s->fixtures.empty()) {
    s->built = false;
    s->home = nullptr;
  }
}

// ---------------------------------------------------------------- the step

bool Physics::Impl::PlacementCurrent() const {
  return !placementStale && SceneObject::ChangeStamp() == placedStamp;
}

// Teleports moved bodies and re-homes, re-places and re-filters colliders. Reading every pose costs
// time in proportion to the world, so it runs only when the scene's change stamp moved.
void Physics::Impl::SyncPlacement() {
  placementPasses++;
  for (BodyState* s : bodies) SyncBody(*s);
  for (ColliderState* s : colliders) SyncColliderPlacement(*s);
  for (BodyState* s : bodies)
    if (s->massDirty) ApplyMass(*s);
  // Putting back a non-finite pose above is a change of our own: it is already placed.
  placedStamp = SceneObject::ChangeStamp();
  placementStale = false;
}

void Physics::Impl::SyncForQuery() {
  if (stepping || PlacementCurrent()) return;
  SyncPlacement();
}

void Physics::Impl::SyncAll() {
  if (stepping) return;
  if (!PlacementCurrent()) SyncPlacement();
  for (ColliderState* s : colliders) SyncColliderFields(*s);
  for (BodyState* s : bodies)
    if (s->massDirty) ApplyMass(*s);
  for (size_t i = 0; i < joints.size(); i++) SyncJoint(*joints[i]);
}

void Physics::Impl::Step() {
  SyncAll();
  ApplyEffectors();
  const float dt = Time::kPhysicsStep;
  for (BodyState* s : bodies)
    if (s->hasMove) {
      s->velocityBeforeMove = FromB2(s->body->GetLinearVelocity());
      s->body->SetLinearVelocity(ToB2((s->moveTarget - FromB2(s->body->GetPosition())) / dt));
      s->body->SetAwake(true);
    }
  for (BodyState* s : bodies) {
    s->beforeStep = s->body->GetPosition();
    s->angleBeforeStep = s->body->GetAngle();
  }
  stepIndex++;
  stepping = true;
  world->Step(dt, kVelocityIterations, kPositionIterations);
  stepping = false;
  for (b2Contact* c : disabledContacts) c->SetEnabled(true);
  disabledContacts.clear();
  HoldRunaways();  // after the contacts are back: holding a body may destroy its contacts
  for (BodyState* s : bodies)
    if (s->hasMove) {
      s->hasMove = false;
      s->body->SetLinearVelocity(ToB2(s->velocityBeforeMove));
    }
  WritePoses();
  UpdateContinuous();
  QueueStaysAndEnds();
  PollBreaks();
  stats.bodies = static_cast<int>(bodies.size());
  stats.colliders = static_cast<int>(colliders.size());
  stats.joints = static_cast<int>(joints.size());
  stats.contactPairs = static_cast<int>(pairs.size());
  stats.callbacks = static_cast<int>(triggerEvents.size() + contactEvents.size() + breakEvents.size());
  Deliver();
}

// Parents first: a child body's pose is set after its parent moved, so the parent does not drag it.
// The poses written are the solver's own, so a scene that was placed before stays placed after: the
// next query need not read every pose back.
void Physics::Impl::WritePoses() {
  const bool wasPlaced = PlacementCurrent();
  writeOrder.assign(bodies.begin(), bodies.end());
  auto byDepth = [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; };
  if (!std::is_sorted(writeOrder.begin(), writeOrder.end(), byDepth))
    std::stable_sort(writeOrder.begin(), writeOrder.end(), byDepth);
  for (BodyState* s : writeOrder) {
    s->previous = s->written;
    // A body on its way out holds no pose: its object may already be a part of another body.
    if (s->owner->IsDestroyPending()) continue;
    if (s->body->GetType() == b2_staticBody || !s->body->IsAwake()) {
      // A resting body under a moving body keeps its own world pose: put back what its parent's
      // move dragged along, or the scene and the solver would disagree until it woke.
      if (s->depth > 0) KeepPose(*s);
      continue;
    }
    Pose2D now{FromB2(s->body->GetPosition()), Deg(s->body->GetAngle())};
    s->written = now;
    s->owner->Object().SetWorldPose2D(now.position, now.angle);
  }
  if (wasPlaced) placedStamp = SceneObject::ChangeStamp();
}

void Physics::Impl::KeepPose(BodyState& s) {
  Pose2D now = ObjectPose(s.owner->Object());
  Vec2 d = now.position - s.written.position;
  if (glm::dot(d, d) <= kTeleportDistance * kTeleportDistance &&
      std::abs(WrapAngle(now.angle - s.written.angle)) <= kTeleportAngle)
    return;
  s.owner->Object().SetWorldPose2D(s.written.position, s.written.angle);
}

void Physics::Impl::UpdateContinuous() {
  for (BodyState* s : bodies) {
    b2Body* b = s->body;
    if (!s->owner->settings_.continuous) {
      if (b->IsBullet()) b->SetBullet(false);
      continue;
    }
    bool fast = b->GetLinearVelocity().LengthSquared() > kBulletSpeed * kBulletSpeed;
    bool lone = b->GetJointList() == nullptr;
    bool bullet = fast && lone && b->GetType() == b2_dynamicBody;
    if (b->IsBullet() != bullet) b->SetBullet(bullet);
  }
}

void Physics::Impl::PollBreaks() {
  const float invDt = 1 / Time::kPhysicsStep;
  for (JointState* s : joints) {
    Joint& j = *s->owner;
    if (!s->joint || (std::isinf(j.breakForce) && std::isinf(j.breakTorque))) continue;
    float force = s->joint->GetReactionForce(invDt).Length();
    float torque = std::abs(s->joint->GetReactionTorque(invDt));
    if (!(force > j.breakForce) && !(torque > j.breakTorque)) continue;
    s->broken = true;
    DestroyJoint(*s);
    breakEvents.push_back(Ref<Joint>(&j));
  }
}

// ---------------------------------------------------------------- effectors

void Effector::OnEnable() {
  Physics::Get().GetImpl().effectors.push_back(this);
}

void Effector::OnDisable() {
  SwapRemove(Physics::Get().GetImpl().effectors, this);
}

// Finds the dynamic bodies overlapping each effector's trigger colliders and lets the effector act
// on each once. The lists are members, reused from step to step.
void Physics::Impl::ApplyEffectors() {
  struct Query : b2QueryCallback {
    b2Fixture* self = nullptr;
    LayerMask mask = kAllLayers;
    std::vector<std::pair<b2Fixture*, b2Fixture*>>* out = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      ColliderState* os = StateOf(other);
      if (other->IsSensor() || other->GetBody()->GetType() != b2_dynamicBody || !os) return true;
      if ((mask & LayerBit(os->layer)) == 0) return true;
      out->emplace_back(self, other);
      return true;
    }
  };
  for (Effector* e : effectors) {
    effectorTouched.clear();
    for (const Ref<Component>& ref : e->Object().Components()) {
      auto* trigger = dynamic_cast<Collider*>(ref.Get());
      ColliderState* ts = trigger ? StateOf(*trigger) : nullptr;
      if (!ts || trigger->IsDestroyPending() || !trigger->isTrigger || !trigger->IsActiveAndEnabled())
        continue;
      for (b2Fixture* f : ts->fixtures) {
        effectorCandidates.clear();
        Query q;
        q.self = f;
        q.mask = e->colliderMask;
        q.out = &effectorCandidates;
        for (int child = 0; child < f->GetShape()->GetChildCount(); child++)
          world->QueryAABB(&q, f->GetAABB(child));
        for (auto [mine, other] : effectorCandidates) {
          auto* bs = reinterpret_cast<BodyState*>(other->GetBody()->GetUserData().pointer);
          if (!bs || std::find(effectorTouched.begin(), effectorTouched.end(), bs) != effectorTouched.end())
            continue;
          bool overlap = false;
          for (int i = 0; i < mine->GetShape()->GetChildCount() && !overlap; i++)
            for (int k = 0; k < other->GetShape()->GetChildCount() && !overlap; k++)
              overlap = b2TestOverlap(mine->GetShape(), i, other->GetShape(), k,
                                      mine->GetBody()->GetTransform(), other->GetBody()->GetTransform());
          if (!overlap) continue;
          effectorTouched.push_back(bs);
          Effector& effector = *e;
          GuardCallback(effector, "an effector", [&] { effector.Apply(*bs->owner, *trigger); });
        }
      }
    }
  }
}

}  // namespace kb
