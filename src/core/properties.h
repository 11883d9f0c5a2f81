// Properties: the component that makes a scene object a simulated thing of the game. Every
// spawnable object carries one on the object that holds its body, every limb of a human carries
// one, and parts of an object may carry their own.
//
// It gives the object its identity in the template catalogue, caches its body, keeps its colliders
// a constant skin of kColliderSkin world units inside the template's outline at any scale,
// remembers collision-ignore pairs and applies them again when enabled, keeps the object's own
// joints and the joint tools' records, freezes and unfreezes the body, applies the gravity switch
// and levitation, lifts a pasted object out of collisions for two physics steps, gives the object
// its own material instance and tracks its velocity each physics step.
//
// The thermal fields (temperature, fire, frost, water) and the decal fields are declared here so
// that the object's data stands in one place; their behaviour belongs to the thermal model and to
// the decal painting.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/collider_sizing.h"
#include "interaction/constraint.h"
#include "platform/math/vec.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class HumanController;
class SortingGroup;
class SpriteMask;
class Splash;
class Texture;
class Wear;

// One collision-ignore pair an object asked for. The order matters: removal looks for the same order.
struct CollidersPair {
  CollidersPair() = default;
  CollidersPair(Ref<Collider> a, Ref<Collider> b) : collider(a), otherCollider(b) {}
  Ref<Collider> collider;
  Ref<Collider> otherCollider;
};

class Properties : public Component {
 public:
  static constexpr float kAbsoluteZero = -273;  // degrees; temperature never goes below
  static constexpr float kWakeForce = 0.0001f;  // N upwards, so that an unfrozen body wakes
  static constexpr int kPasteSteps = 2;         // physics steps a pasted object stays out of collisions

  // ---- data, in declaration order ("template": the template or scene sets it, code only reads) ----
  std::vector<CollidersPair> collidersPairs;
  std::vector<Ref<SpriteRenderer>> materialIgnoreList;  // template: child renderers with their own material
  std::vector<Constraint> constraints;                  // records of the joint tools' joints on this object
  std::vector<Ref<SceneObject>> decals;                 // oldest first
  std::vector<Ref<Joint>> joints;                       // own joints that no joint tool made (GetJoints)
  Ref<HumanController> humanController;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<SortingGroup> sortingGroup;        // added on first paint
  Ref<SpriteMask> spriteMask;            // added on first paint
  Ref<SceneObject> takenBy;              // the hand that holds this object, or empty
  Ref<SceneObject> grabTransform;        // template; the object itself when empty at creation
  std::optional<Material> thisMaterial;  // the object's own instance; empty until SetMaterial
  std::shared_ptr<Texture> meltMap;      // template: glow map of hot parts, texture "_MeltMap"
  Sprite decalMask;                      // template: mask shape used when painted
  Ref<Splash> splash;
  Vec3 lastVelocity{0};  // `velocity` of the previous physics step
  Vec3 velocity{0};      // world units per second
  int decalsCount = 0;
  int objectId = -1;          // index of the template in the save system's catalogue; -1 when not in it
  float temperature = 0;      // degrees
  float fireTicker = 0;       // seconds of fire immunity left after being put out
  bool resizable = false;     // template: the texture tiles with the object's world scale
  bool ignoreDecals = false;  // template
  bool canBeTaken = false;    // template: a human hand may pick the object up
  bool isOnFire = false;
  bool levitate = false;  // held in the air by the rotation handle; cleared when the handle lets go
  bool canGlow = true;
  bool canBurn = true;
  bool gravity = true;  // gravity acts on the body
  bool freezed = false;
  Ref<Body> rb;  // the object's body, or empty for a part without one
  std::vector<Ref<Collider>> collidersInChildrenWithoutProperties;
  Ref<SceneObject> thisFire;  // the attached fire effect
  std::vector<Ref<SpriteRenderer>> spriteRenderersInChildren;
  std::vector<Ref<Properties>> propertiesInCollision;  // objects touching this one
  Ref<Wear> wearScript;
  std::vector<Vec2> originalBoxCollidersSizes;                    // outer sizes, colliders' local units
  std::vector<std::vector<Vec2>> originalPolygonCollidersPoints;  // outer points, local units
  Vec3 lastPos{0};  // world position at the previous physics step
  int layer = -1;   // the layer when the object started; -1 until GetLayer
  float lastTemperature = 0;
  bool isUnderWater = false;
  // Template: the object answers "Active" (a device, a weapon, a hand), so the touch controller
  // shows its activation buttons while it is held.
  bool canBeActivated = false;

  // ---- collider skin ----
  void ResizeColliders();
  void GetOriginalSizes();
  void SetOriginalColliderSize();

  // ---- collision-ignore pairs ----
  void AddCollidersIgnore(Collider& collider, Collider& otherCollider);
  void RemoveCollidersIgnore(Collider& collider, Collider& otherCollider);
  void UpdateIgnores();
  void ResetCollidersIgnores();

  // ---- body ----
  void Freeze();
  void Unfreeze();
  bool GetFreeze() const { return freezed; }
  void GetRigidBody();
  void GetLayer();
  int GetStartLayer() const { return layer; }
  void GetJoints();
  void RemoveConstraint(const Joint& joint);
  void PasteCollisions();

  // ---- material ----
  void SetMaterial();
  void SetGlowMap();

  void GetCollidersInChildrenWithoutProperties();
  void debugActivate();  // sends "Active" to the object
  static Vec3 Abs(Vec3 v) { return glm::abs(v); }

  // ---- temperature, fire and frost (code in properties_thermal.cpp) ----
  // Sets the object on fire if it can burn and is not immune; spreads over a human and to the hand
  // that holds it. Also the message "Ignite".
  void Ignite();
  // Puts the fire out and makes the object immune for kFireImmunity seconds; spreads over a human.
  // Also the message "Extinguish".
  void Extinguish();
  // Chars the object: "_BurnScale" += scale, kept in [0, 1].
  void Burn(float scale);
  // The reactions to a changed temperature: glow, frost, ignition by a jump, the dying fire, the
  // exchange with touching objects, fire immunity and a human's shared body heat.
  void OnTemperatureChanged();
  float BurnScale() const;
  static void DeclareMessages(Messages<Properties>& m);
  void OnContactBegin(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;
  void OnTriggerBegin(Collider& trigger) override;
  void OnTriggerEnd(Collider& trigger) override;

  static constexpr float kFireImmunity = 5;       // seconds after being put out
  static constexpr float kLimbFireTick = 1;       // seconds between the fire damages of a burning limb
  static constexpr float kLimbFireDamage = 0.3f;  // each costs the limb 8 health and 8 blood
  // Every kLimbFireTick on a limb of a human: a burning limb takes its fire damage.
  void SlowUpdate();

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnJointBreak(Joint& joint) override;

  // ---- decals (properties_decals.cpp): the object's side of the decal service ----
  static constexpr int kMaxDecals = 10;  // decal children kept; past it the oldest listed one fades
  // Masks the object to its shape (`decalMask`, else its own sprite) and sorts it as one unit, the
  // first time; then lists `localDecal` (which is not yet a child) and enforces the limit.
  void Paint(Ref<SceneObject> localDecal);
  // Counts the decal children; past kMaxDecals the oldest listed decal starts fading (one a call).
  void CheckDecals();
  // Destroys at once this object's listed decals within DecalManager::kCloseDistance of `position`.
  void CheckCloseDecals(Vec3 position);
  // Fades out and forgets every listed decal; the mask and sorting group stay.
  void ClearDecals();

 private:
  ColliderLists CollectColliders() const;
  bool HasBody() const { return static_cast<bool>(rb); }
  // The Properties of the top-most ancestor, when it is another component than this one.
  Properties* RootProperties() const;
  bool HeldByRotationHandle() const;
  void ApplyGravity();
  void PutChildrenAndSelfOnLayer(int newLayer);
  Routine DelayedApplyCollisions();
  // The thermal model's share of each frame and physics step.
  void ThermalFrame(float dt);
  void ThermalPhysicsStep(float dt);
  // A hot object entering water: one of the burn hisses and the hub's puff of steam, where it is.
  void Quench();
  float frameTime_ = 0;  // seconds of the frame being run, for OnTemperatureChanged
};

}  // namespace kb
