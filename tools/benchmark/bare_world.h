// A copy of the engine's solver world in bare Box2D, for figures that set the game against the
// solver alone with the very same bodies, fixtures and joints.
//
// The copy is made directly through Box2D's own definitions from the engine's live world: body types,
// poses, velocities, damping, sleep settings and mass; every fixture's shape and material; every
// joint with its anchors, limits and motors. Collision filtering is the engine's (its layer matrix and
// ignore pairs), resolved once per fixture pair at copy time, so both worlds make the same contacts.
// Nothing of the game runs in the copy: no balancing, no posing, no callbacks.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_set>

namespace kb::bench {

class BareWorld : public b2ContactFilter {
 public:
  // Copies the engine's current solver world (Physics must have been synced).
  BareWorld();
  ~BareWorld() override;

  // One solver step with the engine's step length and iterations.
  void Step();

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  std::unique_ptr<b2World> world_;
  std::unordered_set<uint64_t> refused_;  // fixture index pairs the engine keeps apart
};

}  // namespace kb::bench
