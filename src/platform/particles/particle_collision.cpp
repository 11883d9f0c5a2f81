// Collisions with the physics world. All of a system's moves of one frame go to the physics world as
// one batch (Physics::CastMoves): one sync and one broad-phase query over their joint bounds, then each
// move against the few shapes found. A ray or point query per particle would sync the whole world
// each time; sampling a subset would let particles through walls. Hits are delivered once a frame,
// grouped by the object struck.
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kSurfaceGap = 0.002f;  // world units a bounced particle is put off the surface

// The hits of one frame for one receiving object.
struct HitGroup {
  Ref<SceneObject> object;
  std::vector<ParticleHit> hits;
  bool struck = false;  // the object struck (body's, else collider's), which the event reports
};

HitGroup& GroupOf(std::vector<HitGroup>& groups, SceneObject& object) {
  for (HitGroup& g : groups)
    if (g.object == &object) return g;
  groups.push_back({Ref<SceneObject>(&object), {}, false});
  return groups.back();
}

}  // namespace

void ParticleSystem::Collide(const std::vector<Vec2>& before) {
  std::vector<Particle>& ps = particles_.value;
  std::vector<Vec2> from(ps.size()), to(ps.size());
  for (size_t i = 0; i < ps.size(); i++) {
    from[i] = ToWorld(before[i]);
    to[i] = ToWorld(ps[i].position);
  }
  std::vector<MoveHit> found;
  Physics::Get().CastMoves(from, to, collision.collidesWith, collision.collideWithTriggers, found);
  float bounce = Clamp01(std::isfinite(collision.bounce) ? collision.bounce : 0);
  float dampen = Clamp01(std::isfinite(collision.dampen) ? collision.dampen : 0);
  float loss = Clamp01(std::isfinite(collision.lifetimeLoss) ? collision.lifetimeLoss : 0);
  for (const MoveHit& hit : found) {
    Particle& p = ps[size_t(hit.move)];
    Vec2 velocity =
        main.simulationSpace == SimulationSpace::World ? p.velocity : Rotate(p.velocity, Object().Angle());
    if (collision.sendCollisionMessages)
      hits_.value.push_back({hit.point, hit.normal, velocity, hit.collider});
    float into = glm::dot(velocity, hit.normal);
    Vec2 along = velocity - hit.normal * into;
    Vec2 bounced = along * (1 - dampen) - hit.normal * (into * bounce);
    p.velocity =
        main.simulationSpace == SimulationSpace::World ? bounced : Rotate(bounced, -Object().Angle());
    p.position = FromWorld(hit.point + hit.normal * kSurfaceGap);
    p.remainingLifetime -= loss * p.startLifetime;
    if (glm::length(bounced) < collision.minKillSpeed) p.remainingLifetime = 0;
    if (subEmitters.enabled) SubEmit(SubEmitterTrigger::Collision, p);
  }
}

void ParticleSystem::DeliverHits() {
  std::vector<ParticleHit> all = std::move(hits_.value);
  hits_.value.clear();
  std::vector<HitGroup> groups;
  for (const ParticleHit& hit : all) {
    Collider* collider = hit.collider.Get();
    if (!collider) continue;
    Body* body = collider->AttachedBody();
    SceneObject& struck = body ? body->Object() : collider->Object();
    HitGroup& g = GroupOf(groups, struck);
    g.struck = true;
    g.hits.push_back(hit);
    if (&collider->Object() != &struck) GroupOf(groups, collider->Object()).hits.push_back(hit);
  }
  for (HitGroup& g : groups) {
    SceneObject* object = g.object.Get();
    if (!object) continue;
    std::vector<Ref<Component>> components(object->Components().begin(), object->Components().end());
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (!c || !c->Overrides(kOnParticleCollision) || !c->IsActiveAndEnabled()) continue;
      try {
        c->OnParticleCollision(*this, g.hits);
      } catch (const std::exception& e) {
        LogCallbackException(*c, "OnParticleCollision", e.what());
      }
    }
    if (g.struck && g.object) onCollision.Raise(*object, g.hits);
  }
}

}  // namespace kb
