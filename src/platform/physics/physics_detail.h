// Private to the physics module: the solver's headers, the per-instance state of the components and
// the world's implementation. Nothing outside src/platform/physics/ includes this.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/effectors.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb::physics_detail {

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// The smallest extent and area the solver accepts without degenerate maths, world units.
inline constexpr float kMinExtent = 2 * b2_linearSlop;
inline constexpr float kMinArea = kMinExtent * kMinExtent;

struct BodyState {
  Body* owner = nullptr;
  b2Body* body = nullptr;
  Pose2D written;   // what the last step wrote to the object (or the pose at creation / teleport)
  Pose2D previous;  // the pose one step earlier, for drawing interpolated
  bool massDirty = true;
  bool hasMove = false;
  Vec2 moveTarget{0};
  Vec2 velocityBeforeMove{0};
  int depth = 0;            // in the object tree, for writing poses back parents first
  b2Vec2 beforeStep{0, 0};  // the solver's position as the current step began
  float angleBeforeStep = 0;
  bool runawayTold = false;  // the log has said once that its joints threw it
  int blowUpsInARow = 0;     // steps in a row that left it non-finite
};

struct ColliderState {
  Collider* owner = nullptr;
  std::vector<b2Fixture*> fixtures;
  b2Body* home = nullptr;  // the solver body the fixtures are on (the world's ground for none)
  Ref<Body> homeBody;      // empty for static world geometry
  bool built = false;
  // The key of the last build: rebuilt when any of these changes.
  Vec2 relativePosition{0};  // of the collider's object in the home body's frame
  float relativeAngle = 0;   // degrees
  Vec2 scale{1};             // the object's world scale
  bool isTrigger = false;
  // Applied in place.
  int layer = 0;
  float friction = 0, bounciness = 0;
  uint32_t receivers = 0;  // callbacks overridden on the collider's and its body's objects
};

struct JointState {
  Joint* owner = nullptr;
  b2Joint* joint = nullptr;
  // The body on the joint's own object, kept between steps: looking it up among the object's
  // components costs a cast per component, for every joint at every step.
  Ref<Body> ownBody;
  bool configured = false;
  bool inert = false;
  bool broken = false;
  bool warned = false;
  // What the joint was made from: made again when any of these changes.
  b2Body* madeA = nullptr;
  b2Body* madeB = nullptr;
  Vec2 madeScaleA{1}, madeScaleB{1};
  Vec2 madeAnchor{0}, madeConnectedAnchor{0};
  bool madeCollide = false;
  // Values resolved from the pose when first made. Angles are in the unmirrored sense: multiplied by
  // the own body's mirror sign when the joint is made.
  float referenceAngle = 0;
};

// What a joint type needs to make or update its solver joint.
struct JointBuild {
  b2World* world = nullptr;
  b2Body* bodyA = nullptr;  // the own body
  b2Body* bodyB = nullptr;  // the connected body or the world's ground
  b2Body* ground = nullptr;
  Body* own = nullptr;
  Body* connected = nullptr;
  JointState* state = nullptr;
  b2Vec2 localAnchorA{0, 0}, localAnchorB{0, 0};  // in the solver bodies' frames
  float mirror = 1;                               // -1 when the own body's object is mirrored
  b2Joint* joint = nullptr;                       // the made joint
  // The anchors' current world points.
  Vec2 WorldAnchorA() const { return FromB2(bodyA->GetWorldPoint(localAnchorA)); }
  Vec2 WorldAnchorB() const { return FromB2(bodyB->GetWorldPoint(localAnchorB)); }
  // Fills the common fields of a definition.
  void Fill(b2JointDef& def) const;
};

// Degrees to radians and back for the solver.
inline float Rad(float degrees) {
  return degrees * kDegToRad;
}
inline float Deg(float radians) {
  return radians * kRadToDeg;
}
// A finite value >= 0, else the fallback (with a warning naming the field).
float NonNegative(float value, float fallback, const char* what);

enum class EventKind : uint8_t { Begin, Stay, End };

struct PairData {
  Vec2 point{0};
  Vec2 normal{0};            // from A towards B
  Vec2 relativeVelocity{0};  // A's minus B's
  float normalImpulse = 0;
  int pointCount = 0;
};

struct Pair {
  Ref<Collider> a, b;  // a has the lower handle index
  ColliderState* stateA = nullptr;
  ColliderState* stateB = nullptr;
  Ref<Body> bodyA, bodyB;
  int touching = 0;  // solver contacts of the two colliders' fixtures that touch
  bool sensor = false;
  uint64_t beganStep = 0;
  uint64_t impulseStep = 0;
  PairData data;
};

struct PairEvent {
  EventKind kind;
  uint64_t key;
  Ref<Collider> a, b;
  Ref<Body> bodyA, bodyB;
  PairData data;  // as of queuing; begin and stay read the live pair instead
};

}  // namespace kb::physics_detail

namespace kb {

struct Physics::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  using BodyState = physics_detail::BodyState;
  using ColliderState = physics_detail::ColliderState;
  using JointState = physics_detail::JointState;
  using Pair = physics_detail::Pair;
  using PairEvent = physics_detail::PairEvent;

  Impl();
  ~Impl() override;

  std::unique_ptr<b2World> world;
  b2Body* ground = nullptr;
  Vec2 gravity = kDefaultGravity;
  std::array<uint32_t, 32> layerMatrix{};  // bit b of row a: layers a and b collide
  std::unordered_set<uint64_t> ignored;    // keys of collider pairs
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignoredRefs;

  std::vector<BodyState*> bodies;
  std::vector<BodyState*> writeOrder;
  std::vector<ColliderState*> colliders;
  std::vector<JointState*> joints;
  std::vector<Effector*> effectors;
  std::vector<BodyState*> effectorTouched;  // the bodies one effector acted on this step
  std::vector<std::pair<b2Fixture*, b2Fixture*>> effectorCandidates;

  std::unordered_map<uint64_t, Pair> pairs;
  std::vector<PairEvent> triggerEvents, contactEvents;
  std::vector<Ref<Joint>> breakEvents;
  std::vector<b2Contact*> disabledContacts;
  // The bodies this step held back, in the order held, and which of their joints break instead of
  // being made afresh.
  enum class LetGo { None, HoldsToTheWorld, All };
  static constexpr int kBlowUpsBeforeLettingGo = 3;  // non-finite steps in a row
  std::vector<std::pair<b2Body*, LetGo>> held;
  uint64_t stepIndex = 0;
  // The scene's change stamp when bodies and colliders were last placed from it; placement is stale
  // too when physics components came or went (their OnEnable and OnDisable say so).
  uint64_t placedStamp = 0;
  bool placementStale = true;
  uint64_t placementPasses = 0;
  bool stepping = false;      // inside the solver's step
  bool endsAreFinal = false;  // fixtures go for good: their ends are delivered at once
  bool delivering = false;
  Stats stats;

  // ---- lifecycle of the components' solver state (physics.cpp, physics_build.cpp) ----
  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void DestroyJoint(JointState& s);

  // ---- the step (physics.cpp) ----
  void Step();
  // What the step threw (physics_runaways.cpp).
  void HoldRunaways();
  void HoldRunaway(BodyState& s);
  void PutBackStatic(b2Body& body, b2Vec2 position, float angle);
  void DropContactsOf(b2Body& body);
  static LetGo LetGoAfter(int blowUpsInARow);
  void RemakeJointsOfHeld();
  // Everything: placement when the scene changed, then collider, body and joint fields (each step).
  void SyncAll();
  // Placement only, and only when the scene changed: what queries need.
  void SyncForQuery();
  bool PlacementCurrent() const;
  void SyncPlacement();
  void SyncBody(BodyState& s);
  // Home, pose relative to it, scale, layer: rebuilt when any changed.
  void SyncColliderPlacement(ColliderState& s);
  // Shape fields, trigger flag and material: rebuilt or updated when any changed.
  void SyncColliderFields(ColliderState& s);
  void SyncJoint(JointState& s);
  void ApplyMass(BodyState& s);
  void ApplyEffectors();
  void WritePoses();
  void KeepPose(BodyState& s);
  void UpdateContinuous();
  void PollBreaks();
  void QueueStaysAndEnds();
  void Deliver();
  void DeliverPair(const PairEvent& e, bool trigger);
  void OnSceneLoaded();
  void RecreateWorldIfEmpty();

  // ---- colliders (physics_build.cpp) ----
  Body* FindHome(const Collider& c) const;
  void BuildFixtures(ColliderState& s, Body* home, b2Body* homeBody);
  void DestroyFixtures(ColliderState& s);
  void Refilter(ColliderState& s);
  uint32_t Receivers(const Collider& c, const Body* home) const;

  // ---- filter and listener ----
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
  void ReadContact(b2Contact* contact, Pair& pair);

  static uint64_t PairKey(const Collider& a, const Collider& b);
  static ColliderState* StateOf(const b2Fixture* f) {
    // GetUserData is not const in this solver version, though it only reads.
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }
  static Physics::Impl& Get() { return Physics::Get().GetImpl(); }
  ColliderState* StateOf(const Collider& c) const;
  BodyState* StateOf(const Body& b) const;
  JointState* StateOf(const Joint& j) const;
};

}  // namespace kb
