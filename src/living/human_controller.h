// HumanController: the state of one limb of a ragdoll human: health, blood, wounds, pain, bone,
// infection, healing, rot, holding, and the links to its joints and to the head.
//
// A human is one root object whose children are limb trees: child 0 is the head, the top of the
// intact body, and every other limb is a child of the limb it hangs on, joined to it by a distance
// joint (the flesh, which tears) and a hinge (the bone, limited to `boneLimits`). A limb that comes
// off moves under the human root as its last child and it and every limb below it take a fresh
// `rootIndex` of their own; operations on "the whole human" act on the limbs with the caller's index.
//
// Units: health and blood 0..100, angles in degrees, times in seconds, positions in world units.
// The work is split by topic: hits (human_hits.cpp), bones, blood and tearing (human_bones.cpp),
// pose (human_pose.cpp) and holding (human_holding.cpp).
#pragma once

#include <vector>

#include "platform/animation/animatable.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/message.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Animator;
class AnimationController;
class Body;
class Collider;
class DistanceJoint;
class FrictionJoint;
class Head;
class HingeJoint;
class HumanAudio;
class IsOnGround;
class Pixel;
class Properties;

class HumanController : public Component {
 public:
  static constexpr float kFullHealth = 100;
  static constexpr float kFullBlood = 100;
  static constexpr float kSlowUpdatePeriod = 0.01f;    // seconds between SlowUpdate ticks
  static constexpr float kDamageTickerFall = 700;      // per second
  static constexpr float kDismemberDamage = 20000;     // damageTicker above this bursts the limb
  static constexpr float kHeadDrainPerSecond = 10;     // a dead limb on the head drains it
  static constexpr float kBoneBreakSlack = 15;         // degrees past a limit before the bone breaks
  static constexpr float kBoneBreakBrainDamage = 300;  // the shock of a broken bone
  static constexpr float kJointHitDamage = 150;        // a tear or a burst hits the joint point
  static constexpr float kEffectVolume = 0.3f;         // bone breaks, tearing, bursting
  static constexpr float kPuffCooldown = 0.1f;         // seconds between blood puffs of one limb
  static constexpr int kFirstRotSteps = 8000;          // physics steps from death to the first rot stage
  static constexpr int kRotStageSteps = 1000;          // physics steps between rot stages
  static constexpr float kRotStage = 0.01f;
  static constexpr float kMaxRot = 0.4f;
  static constexpr int kMaxWounds = 3;          // blood streams and wound points kept per limb
  static constexpr float kDropDelay = 0.5f;     // seconds a dead hand holds on with DropOnDeath
  static constexpr float kReachRadius = 2;      // a hand picks up within this
  static constexpr float kMaxTakenMass = 3.5f;  // kg; a hand lifts less than this

  // One direct child limb, as the limb connector sees it.
  struct ConnectablePart {
    Vec2 localPos{0};  // the child's hinge connected anchor, in this limb's space
    Vec2 outPos{0};    // the child's hinge anchor, in the child's space
    int ID = 0;        // the child's partIndex
  };

  // ---- data, in declaration order ("template": the template sets it, code only reads) ----
  int partIndex = 0;  // template: which body part this limb is
  float health = kFullHealth;
  float blood = kFullBlood;
  float restRotation = 0;  // template, animated: rest angle relative to the main limb, degrees
  float force = 0.2f;      // template, animated: pose gain
  std::vector<int> clothesIds;
  Ref<Animator> animator;
  Ref<HingeJoint> hinge;  // the bone joint to the parent limb; none on the top limb
  Ref<IsOnGround> grounded, grounded2;
  std::vector<Ref<SceneObject>> woundsObjects;  // live blood streams parented to this limb
  Ref<SceneObject> mainObj;                     // the limb whose rotation the pose follows
  Ref<SceneObject> head;
  Ref<Head> headScript;
  Template BloodPuff, Flesh, PartBreak, BoneBreak, BiteEffect, FreezedBiteEffect;
  Ref<DistanceJoint> distJoint;  // the tearable joint to the parent limb
  bool rememberPos = false;      // template: holds its pose loosely
  bool isHead = false;           // template: this limb is the head, which keeps the body's heat even
  bool hand = false;             // template: can hold objects
  bool isFlashed = false;
  bool isOnEffect = false;  // a heal, an infection or a burn runs on this limb
  bool isImmortal = false;
  bool infected = false;
  bool isBoneBreak = false;
  float damageMultiply = 1;  // grows with every hit; scales wound painting
  float healMultiply = 0;
  float onInfectMultiply = 0;
  float damageTicker = 0;  // recent damage
  float rottenScale = 0;   // rot stage 0..0.4
  // Index, among the human root's children, of the tree this limb belongs to: 0 is the main body;
  // a limb that comes off moves under the human root as its last child and takes that index.
  int rootIndex = 0;
  Vec2 boneLimits{0};    // template: hinge limits (min, max) in the limb's own (picture) frame
  Vec2 localPartPos{0};  // the hinge's connected anchor: the joint point in the parent's space
  Template bloodEffect;  // template: the blood stream
  Ref<SceneObject> takenObj;
  Ref<SceneObject> grabTransform;  // template: the hold point of a hand
  Ref<Body> rb;
  Ref<HumanAudio> fxAudio;
  Ref<AnimationController> animController;
  std::vector<ConnectablePart> connectableParts;
  Ref<Properties> properties;
  Ref<HingeJoint> takenHinge2, takenHinge1;
  Ref<FrictionJoint> frictionJoint;  // stiffens the bone while frozen
  Ref<HumanController> humanControllerMainObj;
  Ref<SceneObject> originTransform;
  std::vector<Vec2> healPositions;
  std::vector<Vec2> woundsPositions;  // in the limb's space, oldest first
  std::vector<Ref<SceneObject>> lastTakenObjects;
  Ref<Pixel> pixel;
  Color color{0.55f, 0.03f, 0.04f, 1};
  Vec2 localDistJointPos{0};
  float restRotationAddition = 0;
  float painRotationAddition = 0;
  float panicRotationAddition = 0;
  float hitPower = 0;
  int infectedWounds = 2;
  bool isGoreOn = true;
  bool boneIsHealing = false;
  bool woundsStopped = false;
  int painScaler = 35;
  int rottenTicker = kFirstRotSteps;
  float lastHealth = kFullHealth;
  float lastTemperature = 0;
  float particleSpawnTicker = 0;
  bool canRot = false;
  int woundCount = 0;
  float waterTicker = 0.05f;

  // ---- hits (human_hits.cpp); positions are world points ----
  void Hit(Vec3 position, float damage);                                 // area
  void Hit(Vec3 position, float damage, Quat rotation);                  // bullet
  void Hit(Vec3 position, float damage, Quat rotation, bool bloodPuff);  // blade
  void HitCustomColor(Vec3 position, float damage, Color color);         // laser
  void Hit(Vec3 position);                                               // impact, after hitPower
  void Burn(float damage);

  // ---- bones, blood and tearing (human_bones.cpp) ----
  void BreakBone();
  void StopBleeding();
  Routine BoneHeal();
  // Starts the bone heal unless one runs.
  void StartBoneHeal();
  // Sets the hinge limits from boneLimits. The engine mirrors a hinge's limits with a mirrored own
  // body, so the unmirrored limits are right for both facings.
  void ResolveBones();
  void PlaySound(const AudioClip& clip, float volume);

  // ---- heals, infections and delivered effects (human_healing.cpp) ----
  // Points are in this limb's own space. A heal or an infection runs over many SlowUpdate ticks:
  // each tick adds its step to the progress value, which is also the power and radius of the
  // picture's repair, and the effect passes on to the neighbouring limbs once on its way.
  static constexpr float kEffectStart = 0.1f;                   // progress a message adds
  static constexpr float kHealStep = 0.7f;                      // heal progress per tick: 43 ticks in all
  static constexpr float kInfectStep = 0.4f;                    // infection progress per tick: 75 ticks
  static constexpr float kSpreadFrom = 10, kSpreadTo = 11;      // progress at which it passes on
  static constexpr float kEffectDone = 30;                      // progress past which it ends
  static constexpr float kHealThickness = 0.3f;                 // texture pixels
  static constexpr float kInfectRefill = 14;                    // health and blood per infection tick
  static constexpr float kInfectBrainRefill = 32;               // brain integrity per infection tick
  static constexpr int kFreshRotTicker = 15000;                 // physics steps before a healed limb rots
  static constexpr int kInfectedBites = 2;                      // bites an infected limb opens on itself
  static constexpr float kBiteDelayMin = 1, kBiteDelayMax = 3;  // seconds of game time
  static constexpr float kBitePower = 4, kBiteRadius = 10, kBiteThickness = 2;
  static constexpr int kBiteKick = 35;  // degrees: a bite twitches the limb by up to this
  // The blood of an infected human.
  static constexpr Color kInfectionColor{0.1764f, 0, 0.349f, 1};

  void HealPx(Vec3 point);                           // a syringe or spray starts a heal here
  void HealPx(Vec2 point, Ref<SceneObject> origin);  // a neighbour passes its heal on
  void InfectPx(Vec3 point);
  void InfectPx(Vec2 point, Ref<SceneObject> origin);
  // Every limb of the human back to health 100, with blood 1: alive, but with nothing to lose.
  void Regen(Vec3 point);
  void MakeImmortal();    // this piece of the human: immortal, unbreakable, fire-proof
  void MakeUntearable();  // neither the flesh nor the bone joint to the parent gives way
  void MakeFireProof();
  void UnderWaterBreath();
  void HealBone();
  // The same four as they arrive from a needle or a spray, with the point they struck.
  void MakeImmortalAt(Vec3) { MakeImmortal(); }
  void MakeFireProofAt(Vec3) { MakeFireProof(); }
  void UnderWaterBreathAt(Vec3) { UnderWaterBreath(); }
  void HealBoneAt(Vec3) { HealBone(); }
  // Immortal of its own (template, syringe, save), not just shielded while an infection runs: what
  // a save stores as `immortal`.
  bool IsReallyImmortal() const { return isImmortal && !infectionShield_; }
  Routine InfectWound();
  // The spurt of a bite at a world point, in this human's blood colour: `BiteEffect`, or
  // `FreezedBiteEffect` when frozen. A bite's spurt runs its one cycle and ends, where the same
  // stream on a torn limb's end flows on.
  void PlayBite(Vec3 at, bool frozen);

  // ---- holding (human_holding.cpp) ----
  void Active();
  void TakeObject(Ref<SceneObject> obj);

  // ---- the whole human ----
  // The human root above this limb, or nullptr.
  SceneObject* HumanRoot() const;
  // Every HumanController in this limb and below it.
  std::vector<HumanController*> LimbsBelow() const;
  // The parent limb's controller, or nullptr.
  HumanController* ParentLimb() const;
  Head* HeadOfTree() const;  // the head's component when the head is in this limb's tree
  // The head's blood colour, or this limb's copy.
  Color BloodColor() const;

  static void DeclareMessages(Messages<HumanController>& m);
  // The clips drive the rest angle and the pose gain.
  static void DeclareAnimatable(Animatable<HumanController>& a);

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerStay(Collider& other) override;
  void OnJointBreak(Joint& joint) override;

  // Every kSlowUpdatePeriod: heals and infections advance, an infected limb bites itself open, and
  // the rotation kick wears off.
  void SlowUpdate();

 private:
  // hits
  void PaintCloseObjects(Vec3 position);
  void AddBloodStream(Vec3 position, Quat rotation);
  void CheckWoundsAndPossitionsCount();
  void RotationKick();
  void BrainTakes(float damage);
  void DieIfDead();
  void ImpactDecal(const Contact& contact);
  void SpawnPuff(Vec3 position, Quat rotation);
  Ref<SceneObject> PlayEffect(const Template& effect, Vec3 position, Quat rotation, Color tint);
  // bones
  void CheckDamageScale();
  void HitCloseParts();
  void Detach();  // moves this limb's tree under the human root with an index of its own
  void CutLooseCheck();
  void BoneBreakCheck();
  void Bleed(float dt);
  void TemperatureChanged(float temperature);
  void Rot();
  void PlayRandom(const std::vector<AudioClip>& clips);
  Vec3 JointPointInParent() const;  // localPartPos taken to world through the parent
  // pose
  void Pose(float dt);
  bool PlayingClip(const void* clip) const;
  bool PlayingAnyClip() const;
  // holding
  void ReleaseOnceHeld();
  void PinObject(SceneObject& obj, bool secondFirst);
  Routine ResolveTaken();
  Routine DropOnDeath();
  // healing
  void ClearWounds();
  void FreshFromRot();
  bool HealTick();
  bool InfectTick();
  // Passes a heal (infect false) or an infection on to the parent and the children.
  void PassOn(bool infect);
  std::vector<HumanController*> SamePiece() const;  // every limb of this limb's piece
  bool dropping_ = false;
  // Set while the infection's own immortality is on a limb that was mortal before.
  bool infectionShield_ = false;
  bool dismembered_ = false;  // set once the limb bursts, so it bursts once
};

}  // namespace kb
