/*
 * Decides when a body is stabbed, holds it with a pair of joints and wounds it as it slides. A
 * trigger entry that passes the direction and material tests adds the joints and a record in
 * hitObjects. That list then steers the rest: contacts switch off collisions only for recorded
 * bodies, and the physics step compares slide distances with the record. Leaving the trigger
 * undoes joints, ignore pairs and record together, so the three must be changed together.
 */
#include "devices/blades/blade_script.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "core/sound_controller.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

const Tag kBound("Bound");
const Tag kRagdoll("Ragdoll");

constexpr float kDegToRad = 3.14159265358979f / 180;

Vec2 UnitAt(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

// The direction of a velocity; none for a body at rest. The solver leaves resting bodies with
// speeds of a few billionths, whose direction means nothing.
constexpr float kRestSpeed = 1e-5f;  // world units per second

// The zero vector for a resting body gives a dot product of 0, which fails both alignment tests in
// MovesPointFirst.
Vec2 Normalized(Vec2 v) {
  float length = glm::length(v);
  return length > kRestSpeed ? v / length : Vec2(0);
}

Collider* FirstCollider(const SceneObject& object) {
  return object.Get<Collider>();
}

template <class J>
J* FirstJointTo(const SceneObject& host, const Body& body) {
  for (J* joint : host.GetAll<J>())
    if (joint->connectedBody.Get() == &body) return joint;
  return nullptr;
}

}  // namespace

// With the reference at 0 degrees and rotation 0 this is 90 degrees, (0, 1). Rotation 30 gives 120
// degrees, or 60 when the object's x scale is negative, because mirroring reverses the sense of
// the turn.
Vec2 BladeScript::Direction() const {
  const SceneObject& reference = hitPos ? *hitPos : Object();
  float side = Object().LocalScale().x >= 0 ? 1.f : -1.f;
  return UnitAt(reference.Angle() + 90 + side * rotation);
}

SceneObject& BladeScript::JointHost() const {
  SceneObject& root = Object().Root();
  if (&root != &Object() && root.Get<Body>()) return root;
  return Object();
}

// A blade without a body of its own is judged by the motion of its root.
Body* BladeScript::OwnBody() const {
  if (Body* own = Object().Get<Body>()) return own;
  return Object().Root().Get<Body>();
}

void BladeScript::OnCreate() {
  // A blade that is a part of its object (the energy blade) keeps its ignore pairs on the whole.
  propertiesBlade = Ref<Properties>(Object().GetInParent<Properties>());
}

// Without a main camera soundController stays empty, and Stab then plays no sound.
void BladeScript::OnStart() {
  if (Camera* camera = GlobalSetting::mainCamera.Get())
    soundController = Ref<SoundController>(camera->Object().Get<SoundController>());
}

// Pitch follows the time scale, so at half speed the stab sounds play at half pitch.
void BladeScript::OnFrame() {
  if (AudioSource* s = source.Get()) s->pitch = World::Get().time.timeScale;
}

bool BladeScript::IsStuck(const Body& body) const {
  for (const HitObject& record : hitObjects)
    if (record.rigBody.Get() == &body) return true;
  return false;
}

// The pointer leads into hitObjects, so it must not be kept across a stab or a release: push_back
// and erase_if can move the records.
HitObject* BladeScript::Record(const Body& body) {
  for (HitObject& record : hitObjects)
    if (record.rigBody.Get() == &body) return &record;
  return nullptr;
}

void BladeScript::DropGoneBodies() {
  SceneObject& host = JointHost();
  for (FrictionJoint* friction : host.GetAll<FrictionJoint>())
    if (!friction->connectedBody) World::Get().Destroy(Ref<Component>(friction));
  for (SliderJoint* slider : host.GetAll<SliderJoint>()) {
    if (slider->connectedBody) continue;
    // Takes out every dead record at once, so a further slider without a body finds none left to
    // erase.
    std::erase_if(hitObjects, [](const HitObject& r) { return !r.rigBody; });
    World::Get().Destroy(Ref<Component>(slider));
  }
}

void BladeScript::OnPhysicsStep() {
  DropGoneBodies();
  for (SliderJoint* slider : JointHost().GetAll<SliderJoint>()) {
    Body* body = slider->connectedBody.Get();
    if (!body || !body->Object().Get<HumanController>()) continue;
    if (HitObject* record = Record(*body)) CutDeeper(*slider, *record);
  }
}

// Deeper means a smaller distance d. With startDist and lastDist 1.0 and damage 100, d = 0.95 does
// nothing, while d = 0.88 costs 0.12 * 2 = 0.24 of the damage, 24. The next cut then waits until d
// falls below 0.78. The share counts from startDist, so it grows with total depth up to kMaxCut.
// The caller must have checked that the body exists and has a HumanController, as both are used
// here untested.
void BladeScript::CutDeeper(const SliderJoint& slider, HitObject& record) const {
  Body& body = *slider.connectedBody;
  Vec3 anchor = body.Object().TransformPoint(Vec3(slider.connectedAnchor, 0));
  float d = glm::distance(Vec2(anchor), Vec2(Object().Position()));
  if (record.lastDist - d <= kCutStep) return;
  float share = std::clamp(std::abs(record.startDist - d) * 2, kMinCut, kMaxCut);
  body.Object().Get<HumanController>()->Hit(Vec3(record.hitPos, 0), damage * share);
  record.lastDist = d;
}

void BladeScript::OnContactBegin(const Contact& contact) {
  Body* other = contact.otherBody.Get();
  Collider* touching = contact.otherCollider.Get();
  // Only a body already recorded by a stab goes on to the ignore pairs; for others nothing changes
  // and the blade stays solid.
  if (!other || !touching || !Record(*other)) return;
  if (!propertiesBlade) return;
  for (const Ref<Collider>& blade : blades)
    if (blade) propertiesBlade->AddCollidersIgnore(*blade, *touching);
  if (!(touching->Object().tag == kRagdoll)) return;
  if (HumanController* limb = touching->Object().Get<HumanController>()) {
    // Later cuts by CutDeeper wound at this point instead of the entry point. The touch itself
    // costs 10 at damage 100.
    Record(*other)->hitPos = contact.point;
    limb->Hit(Vec3(contact.point, 0), damage * kContactDamageShare, RotationZ(rotation), false);
  }
}

// Either the blade moves along its direction or the body moves against it. For direction (0, 1), a
// blade moving at (3, 4) normalises to (0.6, 0.8), and 0.8 passes the limit of 0.2; one moving at
// (5, 0) gives 0 and does not. The body's motion is looked at only when the blade's own fails.
bool BladeScript::MovesPointFirst(const Body* own, const Collider& other) const {
  Vec2 d = Direction();
  if (own && glm::dot(d, Normalized(own->Velocity())) > kStabAlignment) return true;
  Body* body = other.AttachedBody();
  if (!body || glm::dot(d, Normalized(body->Velocity())) >= -kStabAlignment) return false;
  return !trigger || FirstCollider(other.Object()) == trigger.Get();
}

// Refusing a body that is already stuck keeps its second collider from adding another pair of
// joints. A kinematic body is accepted only while the blade holds nothing. A collider without a
// body is refused too, which lets OnTriggerBegin dereference AttachedBody.
bool BladeScript::CanEnter(const Collider& other) const {
  Body* body = other.AttachedBody();
  if (other.Object().tag == kBound || !body) return false;
  if (!hitObjects.empty() && (IsStuck(*body) || body->Type() == BodyType::Kinematic)) return false;
  return MaterialInFilter(other, materialFilter);
}

void BladeScript::OnTriggerBegin(Collider& other) {
  // A trigger (water, a sensor) is nothing to stab.
  if (other.isTrigger) return;
  if (!MovesPointFirst(OwnBody(), other) || !CanEnter(other)) return;
  Stab(other, *other.AttachedBody());
}

void BladeScript::Stab(Collider& other, Body& body) {
  if (AudioSource* s = source.Get(); s && soundController && !soundController->stabPack.empty()) {
    const auto& pack = soundController->stabPack;
    s->PlayOneShot(pack[Rng().Range(0, int(pack.size()))]);
  }
  AddSlider(other, body);
  // Equal and opposite forces drive the two together: the blade forward along its direction, the
  // body back onto it. A blade without its own body pushes only the other side.
  Vec2 push = Direction() * kStabPush;
  body.AddForce(-push);
  if (Body* own = Object().Get<Body>()) own->AddForce(push);
}

void BladeScript::AddSlider(Collider& other, Body& body) {
  SceneObject& host = JointHost();
  FrictionJoint& friction = host.Add<FrictionJoint>();
  friction.maxForce = kFrictionForce;
  friction.enableCollision = true;
  friction.connectedBody = Ref<Body>(&body);

  SliderJoint& slider = host.Add<SliderJoint>();
  slider.connectedBody = Ref<Body>(&body);
  slider.angle = rotation - 90;
  slider.enableCollision = true;
  slider.anchor = Vec2(host.InverseTransformPoint(Object().Position()));
  // The anchor is a point one local unit along the blade, turned into world space and then into
  // the body's space, so it travels with the body. At rotation 0 and scale 1 the starting distance
  // is 1.
  Vec3 along = Object().TransformPoint(Vec3(UnitAt(rotation + 90), 0));
  slider.autoConfigureConnectedAnchor = false;
  slider.connectedAnchor = Vec2(body.Object().InverseTransformPoint(along));

  HitObject record;
  record.rigBody = Ref<Body>(&body);
  record.startDist = record.lastDist = glm::distance(Vec2(along), Vec2(Object().Position()));
  // Until the blade's colliders touch it, a cut wounds where the blade went in.
  Vec2 tip = hitPos ? Vec2(hitPos->Position()) : Vec2(along);
  record.hitPos = other.ClosestPoint(tip);
  hitObjects.push_back(record);
}

void BladeScript::OnTriggerEnd(Collider& other) {
  Body* body = other.AttachedBody();
  if (!body || !Record(*body)) return;
  Release(other, *body);
}

void BladeScript::Release(Collider& other, Body& body) {
  SceneObject& host = JointHost();
  if (FrictionJoint* friction = FirstJointTo<FrictionJoint>(host, body))
    World::Get().Destroy(Ref<Component>(friction));
  SliderJoint* slider = FirstJointTo<SliderJoint>(host, body);
  if (!slider) return;
  // Undoes the pairs made in OnContactBegin. Several limbs of a ragdoll may have touched the
  // blade, so the colliders under the body's whole root are gone through.
  if (propertiesBlade) {
    if (other.Object().tag == kRagdoll)
      for (Collider* limb : body.Object().Root().GetAllInChildren<Collider>(true))
        for (const Ref<Collider>& blade : blades)
          if (blade) propertiesBlade->RemoveCollidersIgnore(*blade, *limb);
    if (Collider* first = FirstCollider(other.Object()))
      for (const Ref<Collider>& blade : blades)
        if (blade) propertiesBlade->RemoveCollidersIgnore(*blade, *first);
  }
  // CanEnter refuses recorded bodies, so the same body can be stabbed again only after this.
  std::erase_if(hitObjects, [&](const HitObject& r) { return r.rigBody.Get() == &body; });
  World::Get().Destroy(Ref<Component>(slider));
}

}  // namespace kb
