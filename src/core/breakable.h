// Breakable: lets an object break into loose pieces (gibs) when it is struck hard enough, loses its
// health or has burnt out. Breaking plays a break sound and a break effect, replaces the object by
// the pieces of its gibs template (they inherit its motion, charring and temperature and never
// collide with each other), records the pieces in the undo group that spawned the object, and
// destroys the object.
//
// GibsDisableCollision: a component of small gib pieces that takes them out of every collision
// (layer 31) shortly after they appear, so that they fall out of the world instead of piling up.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Properties;
struct UndoContainer;

class Breakable : public Component {
 public:
  using breakDelegate = Event<>;

  static constexpr float kDefaultHealth = 50;
  static constexpr float kDefaultBreakForce = 50;  // world units per second of relative speed
  static constexpr int kWaterLayer = 9;
  static constexpr float kThrowImpulseMin = 0.3f, kThrowImpulseMax = 0.6f;  // N s, outwards
  static constexpr float kThrowSpinMax = 0.01f;                             // N m s, either way
  static constexpr float kPaintRadius = 0.2f;                               // world units
  static constexpr float kPaintScale = 0.3f;
  static constexpr float kPaintAlphaRaise = 0.3f;

  breakDelegate OnBreak;  // raised at the start of a break, before anything is destroyed

  // ---- template values ----
  Template gibsContainer;                // a container whose direct children are the pieces
  std::vector<Template> gibsContainers;  // used, one at random, when gibsContainer is empty
  Template soundEmitter;                 // taken from the hub before the first frame
  Template onDestroyEffect;              // particle effect in air
  Template onDestroyEffectUnderWater;    // in water; empty: the air effect everywhere
  std::vector<AudioClip> breakSounds;    // one at random; empty: breaking is silent
  float health = kDefaultHealth;
  float breakForce = kDefaultBreakForce;  // a contact faster than this breaks the object
  bool paintOnBreak = false;
  Color paintColor = Color::White();
  bool breakable = true;        // breaking is switched on
  bool useTextureColor = true;  // the break effect emits from the object's sprite, in its colours
  bool savableGibs = false;     // the pieces get their template's catalogue identity

  // ---- state ----
  bool spawned = false;  // set at the break; contacts break the object only while false
  bool breaked = false;  // set at the break; later requests are ignored
  Ref<Properties> properties;
  float maxHealth = kDefaultHealth;  // `health` as it was before the first frame

  // Takes `damage` off the health; at 0 or below, breaks and throws the pieces outwards. Loses
  // health even while breaking is switched off.
  void Hit(float damage);
  // Breaks now; `breakExp` throws the pieces outwards. Does nothing once broken or while switched off.
  void Break(bool breakExp);
  // Switches breaking on and restores the health.
  void MakeBreakable();
  // Splashes `paintColor` on the objects within kPaintRadius of this object's edge (around `position`,
  // world units), itself excepted, through the decal service.
  void PaintCloseObjects(Vec2 position);

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  void ReleaseChildren();
  void PlayBreakSound();
  void PlayBreakEffect();
  void SpawnGibs(bool breakExp);
  UndoContainer* FindUndoContainer() const;
  bool IsUnderWater(Vec2 position) const;
  // True for this object and everything below it in the tree.
  bool IsOwnPart(const SceneObject& other) const;
};

class GibsDisableCollision : public Component {
 public:
  static constexpr float kDelay = 0.2f;  // seconds of scaled time
  static constexpr int kNoCollisionLayer = 31;

  void OnStart() override;

 private:
  Routine DisableAfterDelay();
};

}  // namespace kb
