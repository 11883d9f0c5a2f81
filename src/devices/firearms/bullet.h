// Bullet: the fast projectile of firearms. The physics engine does not move it: each physics step
// it jumps `speed` units along `angle` and casts a ray over the jump, so nothing in between is
// missed. The ray's hits decide, in order, whether it ricochets off metal, how much of its
// penetration budget each material costs per unit of thickness, what each body it enters gets
// (an impulse, damage to breakables, wounds to limbs) and which impact effect shows. A tracer
// line follows it and bends at ricochet corners.
//
// What it is made of is the first letter of a collider's physics material (core/material_code.h);
// the map's "Ground" counts as ground ('f'), which stops it.
#pragma once

#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Collider;
class LineRenderer;

class Bullet : public Component {
 public:
  static constexpr float kRadiansPerDegree = 0.0175f;  // the flight's own factor, close to pi/180
  static constexpr float kMinSpeed = 0.08f;            // units per step; slower bullets are removed
  static constexpr int kLastHitLayer = 9;              // untagged colliders above it are not hit
  static constexpr float kExitSwerve = 4;              // degrees either way on leaving a collider
  static constexpr float kRicochetNoise = 2;           // degrees either way on a ricochet
  static constexpr float kRicochetVolume = 0.4f;
  static constexpr char kGroundLetter = 'f';
  static constexpr char kMetalLetter = 'h';
  static constexpr char kWaterLetter = 'k';
  // Budget spent per unit of thickness, by material letter from 'a' to 'n'.
  static constexpr std::array<float, 14> kMaterialPenetrations = {10,  15, 12, 1, 45, 1,  200,
                                                                  180, 32, 18, 0, 35, 30, 145};

  float damage = 40;
  float penetration = 10;       // the budget is penetration / 20
  float angle = 0;              // degrees
  float speed = 10;             // world units per physics step
  float force = 2;              // impulse given to each body entered
  float maxRicochetAngle = 45;  // grazing angle (degrees from the surface) below which it may bounce
  Template MetalSpark, WoodGib, HitSmoke, DefaultHit, GroundHit, WaterHit, RicochetEffect;
  std::vector<AudioClip> ricochetSounds;
  std::vector<Ref<SceneObject>> gameObjectIngores;  // roots whose "Weapon" colliders it passes
  float thisPenetration = 0;                        // budget left
  float endLineSpeed = 10;                          // units per step of the tracer's tail
  float startTicker = 0.01f;                        // seconds before the tail moves
  Ref<LineRenderer> line;
  std::vector<Vec3> cornerPositions;  // ricochet points the tail has not passed, oldest first
  Vec3 endLinePos{0};
  Vec2 lastBulletPos{0};
  std::vector<Ref<Collider>> hitColliders;  // entered at the last step that had hits
  std::array<float, 14> materialPenetrations = kMaterialPenetrations;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // Whether the bullet has been told to go (it goes after the current step).
  bool Destroyed() const { return destroyed_; }

 private:
  std::vector<RayHit> KeptHits(Vec2 from, Vec2 to) const;
  // True when the bullet bounced off H0 this step.
  bool TryRicochet(const RayHit& first);
  void Ricochet(const RayHit& first, float s);
  void Penetrate(const std::vector<RayHit>& hits);
  void SpendBudget(const Collider& collider, float thickness);
  void Enter(const RayHit& hit);
  void ImpactEffect(const Collider& collider, bool reversed, Vec2 point);
  void SpriteBurst(const Collider& collider, Quat rotation, Vec2 point);
  void DrawLine();
  void Destroy();
  Vec2 Direction() const;

  bool destroyed_ = false;
};

}  // namespace kb
