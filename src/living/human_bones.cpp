// Bones, blood, death and dismemberment of a limb: bones break when bent too far and heal by
// rebuilding the hinge; blood runs out of open wounds and its loss spreads through the body; a limb
// comes off when its flesh joint tears or its hinge is gone, and bursts when its damage counter
// passes kDismemberDamage; cold stops the bleeding and stiffens the joints; dead flesh rots.
#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "living/body_companions.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

const Tag kParticleTag("Particle");

void StopParticles(SceneObject& object, bool withDescendants) {
  auto stop = [](SceneObject& o) {
    if (o.tag != kParticleTag) return;
    if (ParticleSystem* p = o.Get<ParticleSystem>()) p->Stop();
  };
  for (const Ref<SceneObject>& child : object.Children()) {
    if (!child) continue;
    if (withDescendants) {
      std::vector<SceneObject*> stack{child.Get()};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        stop(*o);
        for (const Ref<SceneObject>& c : o->Children())
          if (c) stack.push_back(c.Get());
      }
    } else {
      stop(*child);
    }
  }
}

// A fresh piece identity: one above every identity in use under the root, so no two pieces of one
// human ever share one, whatever came off or was destroyed before.
int FreshRootIndex(SceneObject& root) {
  int highest = 0;
  for (HumanController* limb : root.GetAllInChildren<HumanController>(true))
    highest = std::max(highest, limb->rootIndex);
  return highest + 1;
}

// Moves `piece` under the human root as its last child, with an identity of its own for it and
// every limb below it. A piece that already left the main body keeps its identity.
void MakePiece(SceneObject& root, SceneObject& piece, bool fromMainBody) {
  int index = fromMainBody ? FreshRootIndex(root) : -1;
  piece.SetParent(root.Self());
  piece.SetAsLastSibling();
  if (index < 0) return;
  for (HumanController* limb : piece.GetAllInChildren<HumanController>(true)) limb->rootIndex = index;
}

}  // namespace

void HumanController::PlayRandom(const std::vector<AudioClip>& clips) {
  if (clips.empty()) return;
  PlaySound(clips[Rng().Range(0, int(clips.size()))], kEffectVolume);
}

Vec3 HumanController::JointPointInParent() const {
  SceneObject* parent = Object().ParentPtr();
  if (!parent) return Object().Position();
  return parent->TransformPoint(Vec3(localPartPos, 0));
}

// ---------------------------------------------------------------- bones

void HumanController::BreakBone() {
  if (!hinge || isImmortal) return;
  if (isGoreOn) {
    PlayEffect(BoneBreak, Object().Position(), Quat(1, 0, 0, 0), BloodColor());
    if (fxAudio) PlayRandom(fxAudio->breakSounds);
  }
  hinge->useLimits = false;
  health = 0;
  if (headScript)
    headScript->integrity =
        std::clamp(headScript->integrity - kBoneBreakBrainDamage, 0.0f, Head::kFullIntegrity);
  isBoneBreak = true;
}

void HumanController::BoneBreakCheck() {
  if (isHead || !hinge || isBoneBreak || World::Get().time.timeScale == 0) return;
  if (!hinge->IsMade()) return;
  float angle = hinge->JointAngle();
  if (angle > hinge->upperAngle + kBoneBreakSlack || angle < hinge->lowerAngle - kBoneBreakSlack) BreakBone();
}

void HumanController::StartBoneHeal() {
  if (boneIsHealing) return;  // one heal per limb at a time
  boneIsHealing = true;
  StartRoutine(BoneHeal());
}

Routine HumanController::BoneHeal() {
  while (boneIsHealing) {
    co_await Wait::EndOfFrame();
    if (!hinge) continue;
    SceneObject* parent = Object().ParentPtr();
    if (!hinge->connectedBody || !parent) {
      boneIsHealing = false;  // nothing left to set the bone against
      break;
    }
    // The bend as the hinge measures it (parent minus limb), in the limb's picture frame and
    // wrapped, so that it compares with boneLimits on either facing and past a full turn.
    float mirror = Object().IsMirrored() ? -1.0f : 1.0f;
    float bend = WrapAngle((parent->Angle() - Object().Angle()) * mirror);
    if (!(bend > boneLimits.x && bend < boneLimits.y)) continue;
    HingeJoint& fresh = Object().Add<HingeJoint>();
    fresh.anchor = hinge->anchor;
    fresh.connectedBody = hinge->connectedBody;
    fresh.autoConfigureConnectedAnchor = false;
    fresh.connectedAnchor = hinge->connectedAnchor;
    fresh.breakForce = hinge->breakForce;
    // The new hinge reads 0 at today's bend: shift the limits by it to keep the same range.
    fresh.lowerAngle = boneLimits.x - bend;
    fresh.upperAngle = boneLimits.y - bend;
    fresh.useLimits = true;
    Ref<Joint> old(hinge.Get());
    if (properties) {
      auto& joints = properties->joints;
      auto it = std::find(joints.begin(), joints.end(), old);
      if (it != joints.end())
        *it = Ref<Joint>(fresh);
      else
        joints.insert(joints.begin() + std::min<size_t>(1, joints.size()), Ref<Joint>(fresh));
    }
    World::Get().Destroy(Ref<Component>(old.Get()));
    hinge = fresh;
    isBoneBreak = false;
    boneIsHealing = false;
  }
}

// ---------------------------------------------------------------- blood

void HumanController::Bleed(float dt) {
  blood = std::clamp(blood - dt * float(woundCount / 2), 0.0f, kFullBlood);
  if (blood != 0) return;
  if (HumanController* parentLimb = ParentLimb()) parentLimb->blood = 0;
  for (const Ref<SceneObject>& child : Object().Children())
    if (child)
      if (HumanController* limb = child->Get<HumanController>()) limb->blood = 0;
  health = 0;
  if (SceneObject* root = HumanRoot())
    for (const Ref<SceneObject>& piece : root->Children())
      if (piece)
        if (HumanController* top = piece->Get<HumanController>(); top && top->rootIndex == rootIndex)
          top->blood = 0;
  StopParticles(Object(), false);
}

void HumanController::StopBleeding() {
  StopParticles(Object(), false);
  woundsStopped = true;
  woundCount = 0;
  woundsObjects.clear();
  woundsPositions.clear();
}

// ---------------------------------------------------------------- coming off

void HumanController::Detach() {
  SceneObject* root = HumanRoot();
  if (!root) return;
  MakePiece(*root, Object(), rootIndex == 0);
  // The head's count of limbs weakens its balance as the body loses them.
  if (headScript) headScript->CountOfControllers();
}

void HumanController::CutLooseCheck() {
  for (HumanController* limb : LimbsBelow()) limb->health = 0;
  SceneObject* parent = Object().ParentPtr();
  SceneObject* root = HumanRoot();
  if (!parent || parent == root) return;  // already a piece of its own
  if (rootIndex == 0) {
    if (Collider* parentCollider = parent->Get<Collider>()) {
      Vec2 anchorWorld = Vec2(Object().TransformPoint(Vec3(localDistJointPos, 0)));
      Vec3 p(parentCollider->ClosestPoint(anchorWorld), Object().Position().z);
      Hit(p, 10);
      if (HumanController* parentLimb = parent->Get<HumanController>()) {
        float bodyAngle = rb ? rb->Pose().angle : Object().Angle();
        parentLimb->Hit(p, 200, RotationZ(bodyAngle - 90));
      }
    }
  }
  Detach();
}

void HumanController::HitCloseParts() {
  if (HumanController* parentLimb = ParentLimb())
    parentLimb->Hit(JointPointInParent(), kJointHitDamage, Quat(1, 0, 0, 0), false);
  for (const Ref<SceneObject>& child :
       std::vector<Ref<SceneObject>>(Object().Children().begin(), Object().Children().end())) {
    if (!child) continue;
    HumanController* limb = child->Get<HumanController>();
    if (!limb) continue;
    limb->Hit(Object().TransformPoint(Vec3(limb->localPartPos, 0)), kJointHitDamage, Quat(1, 0, 0, 0), false);
  }
}

void HumanController::CheckDamageScale() {
  if (damageTicker <= kDismemberDamage || isImmortal || dismembered_) return;
  dismembered_ = true;  // a limb bursts once
  SceneObject& self = Object();
  StopParticles(self, true);
  if (self.tag == kParticleTag)
    if (ParticleSystem* p = self.Get<ParticleSystem>()) p->Stop();
  HitCloseParts();
  // The limbs hanging on this one drop off as pieces of their own; objects without a body of their
  // own (streams, hold points) go with the limb.
  if (SceneObject* root = HumanRoot()) {
    std::vector<Ref<SceneObject>> children(self.Children().begin(), self.Children().end());
    for (const Ref<SceneObject>& child : children) {
      if (!child) continue;
      Body* body = child->Get<Body>();
      if (body && body->Type() != BodyType::Kinematic) MakePiece(*root, *child, true);
    }
  }
  Ref<SceneObject> burst;
  if (isGoreOn && blood > 0) {
    if (fxAudio) PlayRandom(fxAudio->splatSounds);
    burst = PlayEffect(Flesh, self.Position(), Quat(1, 0, 0, 0), color);
  } else if (PartBreak) {
    burst = World::Get().Instantiate(PartBreak.Root(), {}, self.Position(), self.Rotation());
    burst->SetWorldScale(self.WorldScale());
    if (ParticleSystem* p = burst->Get<ParticleSystem>()) {
      if (SpriteRenderer* sr = Get<SpriteRenderer>()) {
        p->shape.type = ShapeType::Sprite;
        p->shape.sprite = sr->sprite;
      }
      p->Play();
    }
  }
  if (headScript && headScript->humanController && headScript->humanController.Get() != this) {
    headScript->CountOfControllers();
    headScript->controllersCount--;  // this limb goes at the end of the frame
  }
  World::Get().Destroy(ObjectRef());
}

// ---------------------------------------------------------------- frost and rot

void HumanController::TemperatureChanged(float temperature) {
  if (temperature < 0) {
    if (!woundsStopped) {
      StopParticles(Object(), true);
      woundsStopped = true;
      woundCount = 0;
      woundsObjects.clear();
    }
    if (frictionJoint) {
      frictionJoint->maxTorque = -0.25f * temperature;
    } else if (hinge) {
      FrictionJoint& friction = Object().Add<FrictionJoint>();
      friction.connectedBody = hinge->connectedBody;
      friction.maxForce = 0;
      friction.maxTorque = -0.25f * temperature;
      frictionJoint = friction;
    }
    return;
  }
  if (woundsStopped) {
    // Thawed wounds bleed again, if there is blood to bleed and gore to show it.
    if (isGoreOn && blood > 0)
      for (Vec2 point : std::vector<Vec2>(woundsPositions))
        AddBloodStream(Object().TransformPoint(Vec3(point, 0)), Quat(1, 0, 0, 0));
    woundsStopped = false;
    woundCount = int(woundsPositions.size());
  }
  if (frictionJoint) {
    World::Get().Destroy(Ref<Component>(frictionJoint.Get()));
    frictionJoint = {};
  }
}

void HumanController::Rot() {
  if (!canRot || rottenScale >= kMaxRot || !isGoreOn) return;
  if (rottenTicker > 0) {
    rottenTicker--;
    return;
  }
  rottenScale += kRotStage;
  if (pixel) pixel->Rot(rottenScale);
  rottenTicker = kRotStageSteps;
}

}  // namespace kb
