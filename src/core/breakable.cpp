/*
 * Breaks an object into gibs when it burns out, is hit too hard or runs out of health. These paths
 * meet in Break, which runs once: it raises the event, paints the surroundings, frees the
 * children, starts the sound and effect, spawns the gibs and destroys the object. Gibs inherit
 * motion, burn and temperature from the object's Properties where there is one.
 * GibsDisableCollision later takes a piece out of collisions.
 */
#include "core/breakable.h"

#include <algorithm>
#include <cmath>

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "interaction/undo_behaviour.h"
#include "persistence/save_system.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

const Tag kEditorTag("Editor");
const Tag kParticleTag("Particle");
const Tag kEffectParticleTag("EffectParticle");
const Tag kBulletTag("Bullet");
const Tag kRagdollTag("Ragdoll");

constexpr float kBurntOut = 1;  // "_BurnScale" of an object that has burnt away

float BurnScale(const Properties& p) {
  // Without a material the scale reads 0, so such an object never counts as burnt out.
  return p.thisMaterial ? p.thisMaterial->GetFloat("_BurnScale") : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Breakable::OnStart() {
  properties = Get<Properties>();
  if (!properties)
    Log::Warning("Breakable on " + Object().name + " without Properties: its gibs keep no motion");
  soundEmitter = GlobalSetting::soundEmmiter;
  // Kept for MakeBreakable, which restores health to this value.
  maxHealth = health;
}

void Breakable::OnFrame() {
  if (properties && BurnScale(*properties) == kBurntOut) Break(false);
  // Hit breaks at once, so this catches health that was lowered without going through it.
  if (health < 0) Break(true);
}

void Breakable::OnContactBegin(const Contact& contact) {
  if (spawned) return;
  // The negated comparison makes a NaN speed count as too weak.
  if (!(glm::length(contact.relativeVelocity) > breakForce)) return;
  // A bullet never breaks the object by the speed of its contact.
  if (contact.otherCollider && contact.otherCollider->Object().tag == kBulletTag) return;
  Break(false);
}

// ---------------------------------------------------------------- interface

void Breakable::Hit(float damage) {
  // A NaN would stick in `health` and make both health checks false until it was reset.
  if (!std::isfinite(damage)) {
    Log::Warning("Breakable::Hit: the damage is not finite; ignored");
    return;
  }
  health -= damage;
  if (health <= 0) Break(true);
}

// Hits lower health even while `breakable` is false. Restoring it here keeps that earlier damage
// from breaking the object on its next frame.
void Breakable::MakeBreakable() {
  breakable = true;
  health = maxHealth;
}

// With breakExp the gibs are thrown outwards; without it they only keep the object's velocity.
void Breakable::Break(bool breakExp) {
  if (breaked || !breakable) return;
  breaked = true;  // first, so that a handler of OnBreak that breaks us again does nothing
  OnBreak.Raise();
  // Needs the children still attached: once released, they would no longer pass as own parts and
  // could be painted.
  if (paintOnBreak) PaintCloseObjects(Vec2(Object().Position()));
  ReleaseChildren();
  PlayBreakSound();
  PlayBreakEffect();
  SpawnGibs(breakExp);
  spawned = true;
  World::Get().Destroy(Object().Self());
}

void Breakable::PaintCloseObjects(Vec2 position) {
  if (!GlobalSetting::decalManager) return;
  const Color color(paintColor.r, paintColor.g, paintColor.b, paintColor.a + kPaintAlphaRaise);
  // The splash reaches kPaintRadius past the object's own edge, not its centre: a round fruit
  // resting on the ground has its centre a whole radius above it. Its own colliders are skipped:
  // a stain on the breaking object would outlive it as a loose sprite in mid-air.
  float ownReach = 0;
  // The farthest corner of the bounds gives the reach: a circle of radius 0.5 centred on
  // `position` has corners about 0.71 away, a little past its edge.
  for (const Collider* own : Object().GetAllInChildren<Collider>()) {
    const Aabb bounds = own->Bounds();
    for (Vec2 corner :
         {bounds.min, bounds.max, Vec2(bounds.min.x, bounds.max.y), Vec2(bounds.max.x, bounds.min.y)})
      ownReach = std::max(ownReach, glm::length(corner - position));
  }
  // An infinite reach would take in colliders however far away, so only the plain radius is used
  // then.
  if (!std::isfinite(ownReach)) ownReach = 0;
  for (const Ref<Collider>& collider : Physics::Get().OverlapCircle(position, ownReach + kPaintRadius)) {
    if (!collider || collider->Object().tag == kRagdollTag || IsOwnPart(collider->Object())) continue;
    GlobalSetting::decalManager->AddDecal(collider->Object().Self(), DecalManager::kBlood,
                                          Vec3(collider->ClosestPoint(position), 0), Vec3(kPaintScale),
                                          color);
  }
}

// Climbs from `other` through its parents, so it is true for the object itself and for descendants
// at any depth.
bool Breakable::IsOwnPart(const SceneObject& other) const {
  for (const SceneObject* o = &other; o; o = o->Parent().Get())
    if (o == &Object()) return true;
  return false;
}

// ---------------------------------------------------------------- break steps

void Breakable::ReleaseChildren() {
  // Copy first: detaching changes the list.
  std::vector<Ref<SceneObject>> children(Object().Children().begin(), Object().Children().end());
  for (const Ref<SceneObject>& child : children) {
    if (!child) continue;
    // Stains die with what they were painted on: released, they would hang in mid-air.
    bool dies = child->tag == kEditorTag || child->tag == kParticleTag || child->tag == kEffectParticleTag ||
                child->tag == DecalManager::DecalTag() || child->Get<RigidBodyData>() != nullptr;
    if (dies)
      World::Get().Destroy(child);
    else
      child->SetParent({});
  }
}

void Breakable::PlayBreakSound() {
  if (breakSounds.empty() || !soundEmitter) return;  // a silent break, never a fault
  // Relies on Range leaving out its upper end for integers: three sounds give index 0, 1 or 2.
  const AudioClip& clip = breakSounds[Rng().Range(0, int(breakSounds.size()))];
  // The sound plays on an object of its own because this one is about to be destroyed.
  Ref<SceneObject> emitter = World::Get().Instantiate(soundEmitter, Object().Position());
  AudioSource* source = emitter->Get<AudioSource>();
  if (!source) return;
  source->clip = clip;
  source->output = GlobalSetting::effectsAudioMixerGroup;
  source->pitch = World::Get().time.timeScale;
  source->Play();
}

bool Breakable::IsUnderWater(Vec2 position) const {
  for (const Ref<Collider>& collider : Physics::Get().OverlapPoint(position))
    if (collider && collider->Object().Layer() == kWaterLayer) return true;
  return false;
}

void Breakable::PlayBreakEffect() {
  // This template decides for both effects: while it is empty, the underwater one is not played
  // either.
  if (!onDestroyEffect) return;
  Vec3 position = Object().Position();
  const Template& chosen =
      onDestroyEffectUnderWater && IsUnderWater(Vec2(position)) ? onDestroyEffectUnderWater : onDestroyEffect;
  Ref<SceneObject> effect = World::Get().Instantiate(chosen, position, Object().Rotation());
  effect->SetLocalScale(Object().WorldScale());
  ParticleSystem* particles = effect->Get<ParticleSystem>();
  if (!particles) return;
  // The particles start from the shape of the object's picture and take its colours; this has to
  // be set before Play.
  if (useTextureColor) {
    if (const SpriteRenderer* picture = Get<SpriteRenderer>(); picture && picture->sprite) {
      particles->shape.type = ShapeType::Sprite;
      particles->shape.sprite = picture->sprite;
      particles->shape.useSpriteColor = true;
    }
  }
  particles->Play();
}

UndoContainer* Breakable::FindUndoContainer() const {
  if (!GlobalSetting::undoBehaviour) return nullptr;
  // Only a group whose first entry is this object matches. The result points into the history
  // itself, so use it before the history changes.
  for (UndoContainer& group : GlobalSetting::undoBehaviour->history)
    if (!group.obj.empty() && group.obj.front() == &Object()) return &group;
  return nullptr;
}

namespace {

// Gibs that are a catalogue object of their own carry its identity, so that a save keeps them.
void GiveCatalogueIdentity(SceneObject& gibs, const Template& from) {
  Properties* own = gibs.Get<Properties>();
  if (!own) return;
  const SaveSystem* catalogue = GlobalSetting::saveSystem.Get();
  // Without a save system the identity becomes -1.
  own->objectId = catalogue ? catalogue->IndexOf(from.Root().Self()) : -1;
}

}  // namespace

// A set gibsContainer wins over the list; otherwise one entry is drawn at random, and drawing an
// empty one means no gibs.
void Breakable::SpawnGibs(bool breakExp) {
  if (!gibsContainer && gibsContainers.empty()) return;
  SceneObject& self = Object();
  const Template* chosen = &gibsContainer;
  if (!gibsContainer) {
    chosen = &gibsContainers[Rng().Range(0, int(gibsContainers.size()))];
    if (!*chosen) return;
    Log::Info("Spawn gibs " + chosen->Root().name);
  }
  Ref<SceneObject> container = World::Get().Instantiate(*chosen, self.Position(), self.Rotation());
  if (savableGibs) GiveCatalogueIdentity(*container, *chosen);
  // Counted before the pieces are detached. A container that came with children is only a wrapper
  // and is destroyed at the end; one without children is itself the gib and stays.
  const int pieceCount = container->ChildCount();
  UndoContainer* group = FindUndoContainer();
  // Set while the pieces are still attached, so that they take on the scale too.
  container->SetLocalScale(self.LocalScale());

  // The pieces never collide with each other.
  std::vector<Collider*> colliders = container->GetAllInChildren<Collider>();
  // Starting j after i visits each pair once: 4 colliders make 6 pairs.
  if (properties)
    for (size_t i = 0; i < colliders.size(); i++)
      for (size_t j = i + 1; j < colliders.size(); j++)
        properties->AddCollidersIgnore(*colliders[i], *colliders[j]);

  const Vec2 velocity = properties ? Vec2(properties->lastVelocity) : Vec2(0);
  const float burn = properties ? BurnScale(*properties) : 0.0f;
  for (Body* body : container->GetAllInChildren<Body>()) {
    body->SetVelocity(velocity);
    if (breakExp) {
      Vec2 out = Vec2(body->Object().LocalPosition());
      // A piece at (3, 4) is pushed along (0.6, 0.8). One at the very centre has no direction, and
      // normalising it would divide by zero, so it only spins.
      if (glm::length(out) > 0) out = glm::normalize(out);
      body->AddImpulse(out * Rng().Range(kThrowImpulseMin, kThrowImpulseMax));
      body->AddAngularImpulse(Rng().Range(-kThrowSpinMax, kThrowSpinMax));
    }
    Properties* piece = body->Get<Properties>();
    if (!piece) continue;
    if (piece->thisMaterial) piece->thisMaterial->SetFloat("_BurnScale", burn);
    if (properties) piece->temperature = properties->temperature;
  }

  // Copied because detaching changes the list. Each piece also joins the object's undo group, if
  // there is one.
  std::vector<Ref<SceneObject>> pieces(container->Children().begin(), container->Children().end());
  for (const Ref<SceneObject>& piece : pieces) {
    piece->SetParent({});
    if (group) group->obj.push_back(piece);
  }
  if (pieceCount > 0) World::Get().Destroy(container);
}

// ---------------------------------------------------------------- gib pieces

void GibsDisableCollision::OnStart() {
  StartRoutine(DisableAfterDelay());
}

Routine GibsDisableCollision::DisableAfterDelay() {
  // Game time, so the piece keeps its layer while the world is paused.
  co_await Wait::Seconds(kDelay);
  Object().SetLayer(kNoCollisionLayer);
}

}  // namespace kb
