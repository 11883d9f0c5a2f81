// The physics world: steps the solver inside the frame's physics phase, owns gravity, the layer
// collision matrix and ignore pairs, answers queries and delivers contact callbacks.
//
// Each step: moved transforms teleport their bodies (when the scene changed at all), colliders and
// joints are (re)built as their fields, layers, homes and scales require, effectors push, the solver steps
// (0.005 s, 4 velocity and 2 position iterations), poses are written back parents first, then the queued
// callbacks go out: triggers, then contacts, then joint breaks. Nothing changes the solver inside its own
// callbacks.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/physics_types.h"

namespace kb {

class Body;
class Collider;
class Joint;
class Effector;

class Physics {
 public:
  static constexpr int kVelocityIterations = 4;
  static constexpr int kPositionIterations = 2;
  static constexpr Vec2 kDefaultGravity{0, -9.8f};
  static constexpr int kIsolatedLayer = 31;  // collides with nothing by default, yet is queryable
  static constexpr float kMaxRayDistance = 1e5f;

  // Installs itself into the world's phases on first use.
  static Physics& Get();

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // The layer collision matrix (symmetric).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Ignore pairs silence both contacts and triggers between two colliders.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnoring(const Collider& a, const Collider& b) const;

  // Queries. Triggers are included. What a query sees:
  //  - the scene as it is now: transforms (teleports while paused too), parents, layers, activity and
  //    which bodies and colliders exist. This costs nothing while the scene's change stamp
  //    (SceneObject::ChangeStamp) has not moved since the last step or query, and a pass over every
  //    body and collider once after it moved;
  //  - collider fields (size, radius, offset, points, paths, trigger flag, material) and body and
  //    joint fields as of the last step: edits take effect at the next step, or at once through
  //    Sync(). A collider re-placed because its object moved or was scaled is rebuilt from its
  //    current fields, and a new one is built from them.
  // The same holds for Collider::Bounds, OverlapPoint and ClosestPoint.
  // Every collider along the segment, one hit per collider, nearest first. A collider around the
  // origin is hit at distance 0; a zero-length ray is a point query.
  std::vector<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                              LayerMask mask = kAllLayers);
  std::optional<RayHit> RaycastFirst(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                                     LayerMask mask = kAllLayers);
  std::vector<Ref<Collider>> OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  std::vector<Ref<Collider>> OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  // Colliders overlapping this one (itself excluded).
  std::vector<Ref<Collider>> OverlapCollider(const Collider& collider, LayerMask mask = kAllLayers);
  // Many short moves at once (particles over one frame): one sync and one broad-phase query over
  // their joint bounds, then each move against the shapes found, so thousands cost little more than
  // the shapes near them. Appends the nearest hit of each move that enters a collider; a move that
  // starts inside one leaves it freely (particles born inside an object get out), and a move of no
  // length hits nothing. Non-finite moves are skipped. Triggers only when asked.
  void CastMoves(std::span<const Vec2> from, std::span<const Vec2> to, LayerMask mask, bool includeTriggers,
                 std::vector<MoveHit>& hits);

  // Brings the solver up to date with the scene and every component field (teleports, colliders,
  // joints) without stepping; each step begins with it.
  void Sync();

  // Counters of the last step, for tests and benchmarks.
  struct Stats {
    int bodies = 0, colliders = 0, joints = 0, contactPairs = 0, callbacks = 0;
  };
  Stats LastStepStats() const;
  // Passes that read every body's and collider's pose from the scene, since the start: one after each
  // change of the scene, none for a query while the scene is unchanged.
  uint64_t PlacementPasses() const;

  struct Impl;
  Impl& GetImpl() { return *impl_; }

  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

 private:
  friend class Body;
  friend class Collider;
  friend class Joint;
  friend class Effector;
  Physics();
  ~Physics();

  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
