/*
 * Carries one component through its life in the scene. Creation gathers colliders, body and
 * material, then measures the colliders' outer sizes before shrinking them, since those sizes are
 * the base a resize works from. Frames apply gravity and run the thermal model's frame share,
 * while physics steps track velocity and run its step share. Freezing and unfreezing act on the
 * component's own body, or pass to the root's component when it has none. Pasting parks the object
 * on an isolated layer, and a routine later restores the recorded one.
 */
#include "core/properties.h"

#include <algorithm>

#include "core/global_setting.h"
#include "core/resize_frames.h"
#include "core/splash.h"
#include "interaction/constraint_controller.h"
#include "interaction/handles/rotate_object.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {
constexpr float kMaxRandomSeed = 1000;  // "_RandomSeed" lies in [0, kMaxRandomSeed]
}  // namespace

// ---------------------------------------------------------------- lifecycle

void Properties::OnCreate() {
  // A list that already has entries is kept; GetJoints fills only an empty one.
  if (joints.empty()) GetJoints();
  splash = Get<Splash>();
  // Has to precede GetOriginalSizes and ResizeColliders, which read this list through
  // CollectColliders.
  GetCollidersInChildrenWithoutProperties();
  spriteRenderer = Get<SpriteRenderer>();
  if (!grabTransform) grabTransform = ObjectRef();
  temperature = GlobalSetting::envorimentTemperature;
  SetMaterial();
  humanController = Get<HumanController>();
  wearScript = Get<Wear>();
  GetRigidBody();
  if (rb) rb->SetContinuous(true);
  // Takes the current sizes as the outer ones, so it must run before ResizeColliders. The other
  // way round, shrunk sizes would be stored as outer and the next resize would shrink them again.
  GetOriginalSizes();
  ResizeColliders();
  // Every object with a body starts dynamic unless frozen, whatever its template's body type. A
  // part without a body leaves its top-most ancestor as that ancestor's own creation set it.
  if (rb) {
    if (freezed)
      Freeze();
    else
      Unfreeze();
  }
  // Gives the first physics step a starting point; otherwise a part without a body would measure
  // its movement from the world origin.
  lastPos = Object().Position();
}

void Properties::OnEnable() {
  ResetCollidersIgnores();
}

void Properties::OnStart() {
  GetLayer();
  if (humanController) InvokeRepeating("SlowUpdate", kLimbFireTick, kLimbFireTick);
}

void Properties::OnFrame() {
  // Clamped ahead of ThermalFrame, so the thermal model starts from a valid value: -300 becomes
  // -273.
  temperature = std::max(temperature, kAbsoluteZero);
  if (!thisMaterial) {
    Log::Info("Set material");
    SetMaterial();
  }
  // A mirrored object has a negative x scale, and tiling needs only its size: a scale of (-2, 3)
  // tiles as (2, 3).
  if (resizable) {
    Vec3 scale = Object().WorldScale();
    thisMaterial->SetVector("_Tiling", Vec4(std::abs(scale.x), scale.y, 0, 0));
  }
  if (rb) ApplyGravity();
  // Empty references go before ThermalFrame, whose heat exchange walks this list.
  std::erase_if(propertiesInCollision, [](const Ref<Properties>& p) { return !p; });
  ThermalFrame(World::Get().time.deltaTime);
}

void Properties::OnPhysicsStep() {
  lastVelocity = velocity;
  Vec3 position = Object().Position();
  // Without a body, speed comes from displacement: 0.1 units moved in a step of 0.02 s would give
  // 5 units per second.
  if (!rb)
    velocity = (position - lastPos) / Time::kPhysicsStep;
  else if (rb->Type() != BodyType::Static)
    velocity = Vec3(rb->Velocity(), 0);
  lastPos = position;
  ThermalPhysicsStep(Time::kPhysicsStep);
}

void Properties::OnJointBreak(Joint& joint) {
  RemoveConstraint(joint);
}

// ---------------------------------------------------------------- gravity and levitation

void Properties::ApplyGravity() {
  // The scale is written anew every frame, so flipping `gravity` takes effect without any further
  // call.
  if (!levitate) {
    rb->SetGravityScale(gravity ? 1.0f : 0.0f);
    return;
  }
  // Repeated each frame while levitating, so the body hangs still whatever has pushed it since the
  // last frame.
  rb->SetGravityScale(0);
  rb->SetVelocity(Vec2(0));
  rb->SetAngularVelocity(0);
  // Tested after the zeroing, so the frame that finds the handle gone still holds the body, and
  // the gravity switch rules again from the next.
  if (!HeldByRotationHandle()) levitate = false;
}

// Walks from the default constraint controller to its `thisBall` and that object's RotateObject,
// then compares the target with this object. Any missing link gives false.
bool Properties::HeldByRotationHandle() const {
  ConstraintController* controller = GlobalSetting::defaultConstraintController.Get();
  SceneObject* handle = controller ? controller->thisBall.Get() : nullptr;
  RotateObject* rotate = handle ? handle->Get<RotateObject>() : nullptr;
  return rotate && rotate->trg.Get() == &Object();
}

// ---------------------------------------------------------------- collider skin

ColliderLists Properties::CollectColliders() const {
  return CollectSizedColliders(Object(), collidersInChildrenWithoutProperties);
}

// Sizes are matched to colliders by index, so a polygon without paths still gets an empty entry to
// keep the later ones aligned. Only path 0 of a polygon is recorded.
void Properties::GetOriginalSizes() {
  ColliderLists lists = CollectColliders();
  originalBoxCollidersSizes.clear();
  originalPolygonCollidersPoints.clear();
  for (BoxCollider* box : lists.boxes) originalBoxCollidersSizes.push_back(box->size);
  for (PolygonCollider* polygon : lists.polygons)
    originalPolygonCollidersPoints.push_back(polygon->paths.empty() ? std::vector<Vec2>{}
                                                                    : polygon->paths[0]);
}

// The reverse of ResizeColliders: present sizes count as already shrunk, and the skin is added
// back. With a local skin of 0.02, a box side of 0.98 is recorded as 1.0.
void Properties::SetOriginalColliderSize() {
  std::optional<Vec2> skin = WorldToLocal(kColliderSkin, Object().WorldScale(), Object());
  // Leaves before anything is cleared, so the earlier records survive when no local skin can be
  // had.
  if (!skin) return;
  ColliderLists lists = CollectColliders();
  originalBoxCollidersSizes.clear();
  originalPolygonCollidersPoints.clear();
  for (BoxCollider* box : lists.boxes) originalBoxCollidersSizes.push_back(box->size + *skin);
  for (PolygonCollider* polygon : lists.polygons) {
    std::vector<Vec2> outer;
    if (!polygon->paths.empty())
      for (Vec2 p : polygon->paths[0]) outer.push_back(AlongDirection(p, *skin));
    originalPolygonCollidersPoints.push_back(std::move(outer));
  }
}

// Shrinks from the stored outer sizes rather than the present ones, so repeated calls at one scale
// do not shrink a box further.
void Properties::ResizeColliders() {
  ColliderLists lists = CollectColliders();
  std::optional<Vec2> skin = WorldToLocal(kColliderSkin, Object().WorldScale(), Object());
  if (skin) {
    if (!lists.boxes.empty() && originalBoxCollidersSizes.empty()) GetOriginalSizes();
    // A collider added since the outer sizes were taken has none; its current size serves as one.
    for (size_t i = originalBoxCollidersSizes.size(); i < lists.boxes.size(); i++)
      originalBoxCollidersSizes.push_back(lists.boxes[i]->size);
    // The skin is kColliderSkin expressed in local units, so this ratio turns kMinColliderSide
    // into local units too. It keeps a box thinner than the skin from getting a negative side.
    Vec2 floor = *skin * (kMinColliderSide / kColliderSkin);
    for (size_t i = 0; i < lists.boxes.size(); i++)
      lists.boxes[i]->size = glm::max(originalBoxCollidersSizes[i] - *skin, floor);

    if (!lists.polygons.empty() && originalPolygonCollidersPoints.empty()) GetOriginalSizes();
    for (size_t i = originalPolygonCollidersPoints.size(); i < lists.polygons.size(); i++)
      originalPolygonCollidersPoints.push_back(
          lists.polygons[i]->paths.empty() ? std::vector<Vec2>{} : lists.polygons[i]->paths[0]);
    for (size_t i = 0; i < lists.polygons.size(); i++) {
      const std::vector<Vec2>& outer = originalPolygonCollidersPoints[i];
      // No outline is known for this polygon, so its collider stays as it is.
      if (outer.empty()) continue;
      std::vector<Vec2> inner;
      inner.reserve(outer.size());
      for (Vec2 p : outer) inner.push_back(AlongDirection(p, -*skin));
      if (lists.polygons[i]->paths.empty()) lists.polygons[i]->paths.emplace_back();
      lists.polygons[i]->paths[0] = std::move(inner);
    }
  }
  // Stands outside the skin test, so the frames follow the object even when the colliders could
  // not be resized.
  if (ResizeFrames* frames = Get<ResizeFrames>()) frames->Resize();
}

void Properties::GetCollidersInChildrenWithoutProperties() {
  // Collected afresh: a copy of a live object arrives with its source's list already remapped.
  collidersInChildrenWithoutProperties.clear();
  // Goes one level deep. A child with its own Properties is skipped because that component sizes
  // its own colliders.
  for (const Ref<SceneObject>& child : Object().Children()) {
    if (!child || child->Get<Properties>()) continue;
    for (Collider* c : child->GetAll<Collider>()) collidersInChildrenWithoutProperties.emplace_back(c);
  }
}

// ---------------------------------------------------------------- collision-ignore pairs

void Properties::AddCollidersIgnore(Collider& collider, Collider& otherCollider) {
  Physics::Get().IgnoreCollision(collider, otherCollider, true);
  collidersPairs.emplace_back(Ref<Collider>(collider), Ref<Collider>(otherCollider));
}

// Erases at most one record, so a pair added twice needs two removals before ResetCollidersIgnores
// stops applying it.
void Properties::RemoveCollidersIgnore(Collider& collider, Collider& otherCollider) {
  Physics::Get().IgnoreCollision(collider, otherCollider, false);
  auto same = [&](const CollidersPair& p) {
    return p.collider == &collider && p.otherCollider == &otherCollider;
  };
  if (auto it = std::find_if(collidersPairs.begin(), collidersPairs.end(), same); it != collidersPairs.end())
    collidersPairs.erase(it);
}

void Properties::UpdateIgnores() {
  std::erase_if(collidersPairs, [](const CollidersPair& p) { return !p.collider || !p.otherCollider; });
}

void Properties::ResetCollidersIgnores() {
  for (const CollidersPair& p : collidersPairs)
    if (p.collider && p.otherCollider) Physics::Get().IgnoreCollision(*p.collider, *p.otherCollider, true);
}

// ---------------------------------------------------------------- body

Properties* Properties::RootProperties() const {
  // Null for the root's own component, which keeps Freeze and Unfreeze from calling themselves
  // endlessly on a root without a body.
  Properties* root = Object().Root().Get<Properties>();
  return root == this ? nullptr : root;
}

// `freezed` changes on the component that owns the body; a part that passes the call on keeps its
// own flag.
void Properties::Freeze() {
  if (!rb) {
    if (Properties* root = RootProperties()) root->Freeze();
    return;
  }
  if (rb->Type() != BodyType::Static) {
    rb->SetAngularVelocity(0);
    rb->SetVelocity(Vec2(0));
  }
  rb->SetType(BodyType::Static);
  freezed = true;
}

void Properties::Unfreeze() {
  if (!rb) {
    if (Properties* root = RootProperties()) root->Unfreeze();
    return;
  }
  // The type changes first, because a static body does not respond to forces.
  rb->SetType(BodyType::Dynamic);
  rb->AddForce(Vec2(0, kWakeForce));
  freezed = false;
}

void Properties::GetRigidBody() {
  rb = Get<Body>();
}

// Records once. A later call, such as OnStart's after an early paste, cannot overwrite the value
// with the isolated layer.
void Properties::GetLayer() {
  if (layer == -1) layer = Object().Layer();
}

// Lists the object's joints, then strikes out those with a constraint record: joints A, B, C with
// a record for B leave A and C. With no joints at all, the list stays untouched.
void Properties::GetJoints() {
  std::vector<Joint*> own = Object().GetAll<Joint>();
  if (own.empty()) return;
  joints.assign(own.begin(), own.end());
  for (const Constraint& record : constraints)
    if (auto it = std::find(joints.begin(), joints.end(), record.joint); it != joints.end()) joints.erase(it);
}

// Drops the first record of this joint; a joint without one, such as an own joint that breaks,
// changes nothing here.
void Properties::RemoveConstraint(const Joint& joint) {
  auto same = [&](const Constraint& c) { return c.joint.Get() == &joint; };
  if (auto it = std::find_if(constraints.begin(), constraints.end(), same); it != constraints.end())
    constraints.erase(it);
}

// ---------------------------------------------------------------- pasting

void Properties::PasteCollisions() {
  // Already isolated, as during an earlier paste: returning avoids a second routine and keeps
  // GetLayer from recording the isolated layer.
  if (Object().Layer() == Physics::kIsolatedLayer) return;
  GetLayer();  // the layer to return to, should the object be pasted before its first frame
  PutChildrenAndSelfOnLayer(Physics::kIsolatedLayer);
  StartRoutine(DelayedApplyCollisions());
}

// Children with their own Properties keep their layer, as they manage it themselves.
void Properties::PutChildrenAndSelfOnLayer(int newLayer) {
  for (const Ref<SceneObject>& child : Object().Children())
    if (child && !child->Get<Properties>()) child->SetLayer(newLayer);
  Object().SetLayer(newLayer);
}

Routine Properties::DelayedApplyCollisions() {
  for (int i = 0; i < kPasteSteps; i++) co_await Wait::PhysicsStep();
  // Children without a Properties also land on this object's recorded layer.
  PutChildrenAndSelfOnLayer(layer);
}

// ---------------------------------------------------------------- material

void Properties::SetMaterial() {
  thisMaterial = GlobalSetting::defaultMaterial.Instance();
  if (spriteRenderer) spriteRenderer->material = *thisMaterial;
  // Always set, so the shader never samples another object's map: an empty one draws as white,
  // the whole picture glowing alike.
  thisMaterial->SetTexture("_MeltMap", meltMap);
  thisMaterial->SetFloat("_RandomSeed", Rng().Range(0.0f, kMaxRandomSeed));
  spriteRenderersInChildren.clear();
  for (SpriteRenderer* r : Object().GetAllInChildren<SpriteRenderer>()) {
    spriteRenderersInChildren.emplace_back(r);
    // Ignored renderers are still listed in spriteRenderersInChildren; they merely keep their
    // material.
    bool keepsOwn =
        std::find(materialIgnoreList.begin(), materialIgnoreList.end(), r) != materialIgnoreList.end();
    if (!keepsOwn) r->material = *thisMaterial;
  }
}

void Properties::SetGlowMap() {
  if (!meltMap) {
    Log::Warningf("\"{}\" has no glow map to set", Object().name);
    return;
  }
  // Lets the map be set even before SetMaterial has made an instance.
  if (!thisMaterial) thisMaterial = GlobalSetting::defaultMaterial.Instance();
  // Material textures are always sampled point by point, so the glow map's pixels stay sharp.
  thisMaterial->SetTexture("_MeltMap", meltMap);
}

// ---------------------------------------------------------------- messages

void Properties::debugActivate() {
  Object().Send("Active");
}

}  // namespace kb
