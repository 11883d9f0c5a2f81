// BladeScript: a stab-in blade (knives, swords, spears). A body that enters the blade's trigger
// point first sticks on it: a slider joint along the blade and a friction joint (5 N) hold it, the
// blade's solid colliders stop colliding with what they touch so the body slides along the blade,
// and a human is cut each time it slides deeper by more than kCutStep. A body comes off when its
// collider leaves the trigger.
//
// All joints of a blade live on one host: the blade's root when the blade is a part of a rigid
// root, else the blade's own object. The needle derives from this class and replaces the frame,
// physics-step and contact behaviour.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class AudioSource;
class Body;
class Collider;
class FrictionJoint;
class Properties;
class SliderJoint;
class SoundController;

// One body stuck on a blade.
struct HitObject {
  Ref<Body> rigBody;
  float startDist = 0;  // world units from the slider's connected anchor to the blade at the stab
  float lastDist = 0;   // the same at the last cut
  Vec2 hitPos{0};       // the last contact point with the body; the entry point until a contact
};

class BladeScript : public Component {
 public:
  static constexpr float kStabAlignment = 0.2f;           // |cos| of the angle between blade and motion
  static constexpr float kStabPush = 200;                 // N along the blade, on the body and the blade
  static constexpr float kFrictionForce = 5;              // N: how hard a stuck body is braked
  static constexpr float kCutStep = 0.1f;                 // world units deeper between two cuts
  static constexpr float kMinCut = 0.1f, kMaxCut = 0.3f;  // share of `damage` a cut costs
  static constexpr float kContactDamageShare = 0.1f;      // share of `damage` a touching limb takes

  // ---- data, in declaration order ("template": the template sets it) ----
  std::vector<HitObject> hitObjects;
  Ref<SceneObject> hitPos;               // template: the blade's reference point; its angle orients the blade
  std::vector<Ref<Collider>> blades;     // template: the solid colliders
  Ref<Collider> trigger;                 // template, optional: the stab trigger
  Ref<SoundController> soundController;  // the main camera's, taken before the first frame
  Ref<AudioSource> source;               // template: plays the stab sounds
  Vec3 velocity{0};                      // read by the needle
  float damage = 100;                    // template: cutting damage scale
  float rotation = 0;                    // template: degrees, relative to hitPos's angle + 90
  Vec3 lastPos{0};                       // read by the needle
  std::string materialFilter = "mcado";  // material letters the blade can enter
  Ref<Properties> propertiesBlade;

  // The blade's direction D in the world, a unit vector.
  Vec2 Direction() const;
  // The object that carries every joint of this blade.
  SceneObject& JointHost() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

 protected:
  // Removes the joints and records of bodies that are gone.
  void DropGoneBodies();
  HitObject* Record(const Body& body);
  bool IsStuck(const Body& body) const;

 private:
  Body* OwnBody() const;
  bool MovesPointFirst(const Body* own, const Collider& other) const;
  bool CanEnter(const Collider& other) const;
  void Stab(Collider& other, Body& body);
  void AddSlider(Collider& other, Body& body);
  void CutDeeper(const SliderJoint& slider, HitObject& record) const;
  void Release(Collider& other, Body& body);
};

}  // namespace kb
