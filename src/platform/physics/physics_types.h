// Small value types shared by the physics components and queries.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/ref.h"

namespace kb {

class Collider;

// A world-space axis-aligned box, world units.
struct Aabb {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// What a surface is made of. The game reads `name` (sounds, sparks, damage); the solver uses the rest.
struct PhysicsMaterial {
  std::string name = "Default";
  float friction = 0.4f;
  float bounciness = 0;  // restitution, 0..1
  bool operator==(const PhysicsMaterial&) const = default;
};

// Bit n selects layer n (SceneObject::Layer()).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) {
  return 1u << static_cast<unsigned>(layer);
}

struct RayHit {
  Ref<Collider> collider;
  Vec2 point{0};
  Vec2 normal{0};      // unit, facing the ray; opposite the ray for a hit from inside
  float distance = 0;  // world units from the origin
  float fraction = 0;  // distance / the ray's length (0 for a point query)
};

// Where one of a batch of moves (see Physics::CastMoves) first enters a collider.
struct MoveHit {
  int move = 0;  // index into the batch
  Ref<Collider> collider;
  Vec2 point{0};
  Vec2 normal{0};      // unit, the surface's, facing the move
  float fraction = 0;  // along the move, 0..1
};

// A body's pose in the plane: position in world units, angle in degrees.
struct Pose2D {
  Vec2 position{0};
  float angle = 0;
};

}  // namespace kb
