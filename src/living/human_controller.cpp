/*
 * Runs one limb of a ragdoll human from frame to frame and finds its place among the other limbs
 * by climbing the scene tree. OnStart caches the joint points, sibling components and temperature
 * that the later steps compare against. OnFrame then applies immortality, temperature changes,
 * bone and joint checks and bleeding, in that order, and saves health and temperature last so that
 * the next frame can detect a change. OnPhysicsStep handles posing, wearing-off pain and what
 * follows death. When the flesh joint tears, OnJointBreak opens the wounds, moves the limb under
 * the human root and drops the hinge, which sends later frames into CutLooseCheck.
 */
#include "living/human_controller.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "living/animation_controller.h"
#include "living/body_companions.h"
#include "living/head.h"
#include "living/pixel.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

constexpr float kResolveNudge = 0.0001f;  // world units the hold joints move to be made again

// The first collider that yields a letter decides for the whole limb; colliders without one are
// passed over, and a limb with none does not rot.
bool HasRottingMaterial(const SceneObject& limb) {
  for (Collider* collider : limb.GetAll<Collider>()) {
    std::optional<char> letter = MaterialLetter(*collider);
    if (letter) return *letter == 'c' || *letter == 'd';
  }
  return false;
}

// Gore counts as on while no settings object exists.
bool GoreSetting() {
  return !GlobalSetting::settings || GlobalSetting::settings->Gore;
}

}  // namespace

void HumanController::DeclareMessages(Messages<HumanController>& m) {
  // OnStart schedules the repeating tick by this same string, so the two must stay equal.
  m.On("SlowUpdate", &HumanController::SlowUpdate);
  m.On("Active", &HumanController::Active);
  m.On("BreakBone", &HumanController::BreakBone);
  m.On("StopBleeding", &HumanController::StopBleeding);
  m.On("ResolveBones", &HumanController::ResolveBones);
  // What syringes and sprays deliver; a point argument is in the limb's own space.
  m.On("HealPx", static_cast<void (HumanController::*)(Vec3)>(&HumanController::HealPx));
  m.On("InfectPx", static_cast<void (HumanController::*)(Vec3)>(&HumanController::InfectPx));
  m.On("Regen", &HumanController::Regen);
  m.On("MakeImmortal", &HumanController::MakeImmortal);
  m.On("UnderWaterBreath", &HumanController::UnderWaterBreath);
  m.On("MakeFireProof", &HumanController::MakeFireProof);
  m.On("HealBone", &HumanController::HealBone);
  m.On("MakeImmortal", &HumanController::MakeImmortalAt);
  m.On("UnderWaterBreath", &HumanController::UnderWaterBreathAt);
  m.On("MakeFireProof", &HumanController::MakeFireProofAt);
  m.On("HealBone", &HumanController::HealBoneAt);
}

void HumanController::DeclareAnimatable(Animatable<HumanController>& a) {
  a.Float("restRotation", &HumanController::restRotation);
  a.Float("force", &HumanController::force);
}

// ---------------------------------------------------------------- the whole human

SceneObject* HumanController::HumanRoot() const {
  // Climbs until the parent carries no HumanController; that parent is the root. A limb that
  // already came off sits directly under the root and returns on the first pass. A limb tree with
  // no parent above it gives nullptr.
  SceneObject* top = &Object();
  while (SceneObject* parent = top->ParentPtr()) {
    if (!parent->Get<HumanController>()) return parent;
    top = parent;
  }
  return nullptr;
}

std::vector<HumanController*> HumanController::LimbsBelow() const {
  return Object().GetAllInChildren<HumanController>(true);
}

HumanController* HumanController::ParentLimb() const {
  SceneObject* parent = Object().ParentPtr();
  return parent ? parent->Get<HumanController>() : nullptr;
}

// headScript stays set on limbs that were separated from the head, so the comparison of rootIndex
// is what tells whether the two still belong to one piece.
Head* HumanController::HeadOfTree() const {
  if (!head || !headScript) return nullptr;
  HumanController* headLimb = head->Get<HumanController>();
  if (!headLimb || headLimb->rootIndex != rootIndex) return nullptr;
  return headScript.Get();
}

Color HumanController::BloodColor() const {
  return headScript ? headScript->color : color;
}

// ---------------------------------------------------------------- lifecycle

void HumanController::ResolveBones() {
  // Switching the limits back on also ends a broken bone, because OnFrame derives isBoneBreak from
  // useLimits.
  if (!hinge || isHead) return;
  hinge->useLimits = true;
  hinge->lowerAngle = boneLimits.x;
  hinge->upperAngle = boneLimits.y;
}

void HumanController::PlaySound(const AudioClip& clip, float volume) {
  if (!GlobalSetting::soundEmmiter || !clip) return;
  Ref<SceneObject> emitter = World::Get().Instantiate(GlobalSetting::soundEmmiter.Root(), ObjectRef(),
                                                      Object().Position(), Quat(1, 0, 0, 0));
  if (AudioSource* source = emitter->GetInChildren<AudioSource>()) {
    source->clip = clip;
    source->volume = volume;
    source->Play();
  }
}

void HumanController::OnEnable() {
  ResolveBones();
  if (takenHinge1 && takenHinge2) {
    // ResolveTaken takes this shift back after one physics step, so the grip ends where it began.
    for (HingeJoint* j : {takenHinge1.Get(), takenHinge2.Get()}) j->anchor += Vec2(kResolveNudge);
    StartRoutine(ResolveTaken());
  }
}

Routine HumanController::ResolveTaken() {
  co_await Wait::PhysicsStep();
  // Tested again because a hold joint may have gone during the wait.
  for (HingeJoint* j : {takenHinge1.Get(), takenHinge2.Get()})
    if (j) j->anchor -= Vec2(kResolveNudge);
}

void HumanController::OnStart() {
  SceneObject& self = Object();
  // Kept as a copy because the joint point is still needed for hits when the hinge itself may be
  // gone.
  if (hinge) localPartPos = hinge->connectedAnchor;
  color = BloodColor();
  properties = Get<Properties>();
  if (distJoint) localDistJointPos = distJoint->anchor;
  isGoreOn = GoreSetting();
  rb = Get<Body>();
  ResolveBones();
  InvokeRepeating("SlowUpdate", kSlowUpdatePeriod, kSlowUpdatePeriod);
  pixel = Get<Pixel>();
  lastHealth = health;
  humanControllerMainObj =
      mainObj ? Ref<HumanController>(mainObj->Get<HumanController>()) : Ref<HumanController>();
  if (isImmortal && distJoint) {
    MakeFireProof();
    MakeUntearable();
  }
  canRot = HasRottingMaterial(self);
  connectableParts.clear();
  for (const Ref<SceneObject>& child : self.Children()) {
    if (!child) continue;
    HumanController* limb = child->Get<HumanController>();
    if (!limb || !limb->hinge) continue;
    connectableParts.push_back({limb->hinge->connectedAnchor, limb->hinge->anchor, limb->partIndex});
  }
  // Starting from the present value keeps the first OnFrame from seeing a temperature change.
  if (properties) lastTemperature = properties->temperature;
}

void HumanController::OnFrame() {
  const float dt = World::Get().time.deltaTime;
  // Refilled before the checks below, so damage taken since the last frame cannot count as a death
  // in them.
  if (isImmortal) {
    health = kFullHealth;
    blood = kFullBlood;
    if (headScript) headScript->integrity = Head::kFullIntegrity;
  }
  const float temperature = properties ? properties->temperature : 0;
  if (temperature != lastTemperature) TemperatureChanged(temperature);
  if (hinge) {
    isBoneBreak = !hinge->useLimits;
  } else if (frictionJoint) {
    // Without a hinge there is no bone left to stiffen, so the frost joint to the old parent must
    // go too.
    World::Get().Destroy(Ref<Component>(frictionJoint.Get()));
    frictionJoint = {};
  }
  // Affects a limb hanging directly on the head: once dead, it takes a full head from 100 to 0 in
  // ten seconds.
  if (head && Object().ParentPtr() == head.Get() && health == 0)
    if (HumanController* headLimb = head->Get<HumanController>())
      headLimb->health = std::max(0.0f, headLimb->health - kHeadDrainPerSecond * dt);
  // Damage has to arrive faster than this fades to burst a limb: a counter of 14000 is back at 0
  // after 20 seconds.
  damageTicker = std::max(0.0f, damageTicker - kDamageTickerFall * dt);

  if (isHead) {
    if (health == 0 && headScript) {
      // A full brain of 1500 is gone 1.5 seconds after the head's health reaches 0.
      headScript->integrity -= 1000 * dt;
      if (headScript->integrity <= 0) headScript->integrity = 0;
    }
  } else if (!hinge && rb) {  // a part without a body of its own hangs by no joint
    // Repeats each frame while the hinge is missing: it zeroes the health of this limb and those
    // below, but moves the limb only if it is not yet directly under the root. The head is handled
    // above because the top limb has no hinge even when intact.
    CutLooseCheck();
  } else {
    BoneBreakCheck();
  }
  Bleed(dt);
  ReleaseOnceHeld();
  // Counted at the end of the frame, so that a head that dies during its own frame (bleeding out,
  // say) is counted as well as one killed from outside.
  if (isHead && health == 0 && lastHealth != 0 && GlobalSetting::settings) {
    // Needs the step from non-zero to 0, so a dead head is not counted again on later frames,
    // while one revived and killed anew is.
    GlobalSetting::settings->KillCount++;
    Log::Info(std::to_string(GlobalSetting::settings->KillCount));
  }
  lastHealth = health;
  lastTemperature = temperature;
}

void HumanController::OnPhysicsStep() {
  const Time& time = World::Get().time;
  particleSpawnTicker = std::max(0.0f, particleSpawnTicker - time.deltaTime);
  // A random walk of up to 0.4 per physics step, held within 2 either way and reset once the panic
  // clip stops.
  if (animController && PlayingClip(animController->panic.get()))
    panicRotationAddition = std::clamp(panicRotationAddition + Rng().Range(-0.4f, 0.4f), -2.0f, 2.0f);
  else
    panicRotationAddition = 0;

  if (health > 0 && rb && rb->Type() != BodyType::Static) {
    // Any living limb can pass its flash to the head; the head's own flag keeps Blind from running
    // again while it is set.
    if (headScript && !headScript->isFlashed && isFlashed) {
      headScript->isFlashed = true;
      if (Pixel* headPixel = head ? head->Get<Pixel>() : nullptr) headPixel->Blind();
    }
    if (time.timeScale > 0) Pose(time.deltaTime);
  }
  // Moves towards 0 by at most 1 per physics step without overshooting: 35 takes 35 steps, and 0.6
  // lands on 0 in one.
  painRotationAddition -= std::clamp(painRotationAddition, -1.0f, 1.0f);
  if (health == 0) {
    if (hand && takenObj && !dropping_ && GlobalSetting::settings && GlobalSetting::settings->DropOnDeath)
      StartRoutine(DropOnDeath());
    Rot();
  }
}

void HumanController::OnJointBreak(Joint& joint) {
  // Other joints, such as the hinge, are ignored here; only the flesh joint tears the limb off.
  if (&joint != distJoint.Get()) return;
  HumanController* parentLimb = ParentLimb();
  if (blood > 0 && isGoreOn) {
    Collider* own = Get<Collider>();
    Vec2 anchorWorld = Vec2(Object().TransformPoint(Vec3(localDistJointPos, 0)));
    Vec3 tear(own ? own->ClosestPoint(anchorWorld) : anchorWorld, Object().Position().z);
    if (fxAudio) PlayRandom(fxAudio->splatSounds);
    const Quat tearRotation = FromEuler(Vec3(-180, -180, 90));
    if (properties && properties->temperature > 0) {
      if (Ref<SceneObject> bite = PlayEffect(BiteEffect, tear, tearRotation, BloodColor())) {
        bite->SetParent(ObjectRef());
        woundsObjects.push_back(bite);
        CheckWoundsAndPossitionsCount();
      }
      if (particleSpawnTicker == 0) SpawnPuff(tear, tearRotation);
    }
    // Worked out before Detach, which changes the parent this point is measured from.
    Vec3 joint3 = JointPointInParent();
    Hit(joint3, kJointHitDamage, Quat(1, 0, 0, 0), false);
    if (parentLimb) parentLimb->Hit(joint3, kJointHitDamage, Quat(1, 0, 0, 0), false);
  }
  Detach();
  // The bone cannot outlast the flesh. With the hinge cleared, the next OnFrame goes to
  // CutLooseCheck, which sets the health of the torn part to 0.
  if (hinge) {
    World::Get().Destroy(Ref<Component>(hinge.Get()));
    hinge = {};
  }
  distJoint = {};
}

}  // namespace kb
