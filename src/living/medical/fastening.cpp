/*
 * Holds the steps by which a medical item stops being a loose object and becomes part of a limb.
 * Bandage runs them as PlaceOn, DrawWithLimb, JoinHuman, DropBody and CountOn; TakeOff later
 * removes the count and the objects. The limb's `clothesIds` is the state they share with saving:
 * CountOn adds to it, UncountFrom takes from it, and CaptureHuman copies it into the record.
 */
#include "living/medical/fastening.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/global_setting.h"
#include "core/properties.h"
#include "interaction/camera_movement_for_phone.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb::medical {

// Looks at the item's box colliders only. A collider that overlaps two of the boxes is listed
// twice, so callers must cope with repeats.
std::vector<Collider*> Overlapping(const SceneObject& item) {
  std::vector<Collider*> found;
  for (BoxCollider* box : item.GetAll<BoxCollider>())
    for (const Ref<Collider>& other : Physics::Get().OverlapCollider(*box))
      if (other) found.push_back(other.Get());
  // What the player sees first comes first: an item dropped on the front leg goes on the front
  // leg, not on the back one hidden behind it.
  auto order = [](const Collider* c) {
    const SpriteRenderer* renderer = c->Object().Get<SpriteRenderer>();
    // Objects without a sprite go last: orders 3, none and 7 come out as 7, 3, none. The stable
    // sort leaves equal orders as the physics query gave them.
    return renderer ? renderer->orderInLayer : std::numeric_limits<int>::min();
  };
  std::stable_sort(found.begin(), found.end(), [&](Collider* a, Collider* b) { return order(a) > order(b); });
  return found;
}

// An item whose body is gone counts as not loose, which is how a fastened one is told apart.
bool IsLoose(const SceneObject& item) {
  const Body* body = item.Get<Body>();
  return body && body->Type() != BodyType::Kinematic;
}

HumanController* LimbOf(const SceneObject& object) {
  return object.Get<HumanController>();
}

void PlaceOn(SceneObject& item, SceneObject& limb, float sortingPos) {
  Vec3 at = limb.Position();
  item.SetPosition(Vec3(at.x, at.y, at.z - sortingPos));
  Vec3 limbScale = limb.WorldScale();
  Vec3 own = item.WorldScale();
  auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
  // Both signs take part, and zero counts as positive: on a limb scaled (2, 2) an item scaled (-1,
  // 1) becomes (-2, 2, 1). Scale and rotation are set in world terms before the item becomes a
  // child.
  item.SetWorldScale(Vec3(limbScale.x * sign(own.x), limbScale.y * sign(own.y), 1));
  item.SetRotation(limb.Rotation());
  item.SetParent(limb.Self(), true);
}

void JoinHuman(SceneObject& item, Properties& itemProperties, const HumanController& limb) {
  // Without a human root, such as for a limb on its own, only the limb's own colliders and those
  // below it are paired.
  SceneObject* root = limb.HumanRoot();
  SceneObject& human = root ? *root : limb.Object();
  for (Collider* own : item.GetAllInChildren<Collider>(true))
    for (Collider* other : human.GetAllInChildren<Collider>(true))
      if (&other->Object() != &item) itemProperties.AddCollidersIgnore(*own, *other);
  // A TargetJoint means the item is being dragged. The camera's grab target is cleared together
  // with the joint, so the touch control does not go on holding the item.
  if (TargetJoint* drag = item.Get<TargetJoint>()) {
    if (Camera* camera = GlobalSetting::mainCamera.Get())
      if (auto* touch = camera->Object().Get<CameraMovementForPhone>()) touch->grabTarget = {};
    World::Get().Destroy(Ref<Component>(drag));
  }
}

void DropBody(SceneObject& item) {
  Body* body = item.Get<Body>();
  if (!body) return;
  // The engine removes it at the end of the step: until then it must not carry the item away.
  body->SetSimulated(false);
  World::Get().Destroy(Ref<Component>(body));
}

void KeepLimbSize(Properties& limbProperties) {
  // Sizes are recorded only while both lists are empty. Later calls resize from that first record,
  // not from colliders that have changed since.
  if (limbProperties.originalBoxCollidersSizes.empty() &&
      limbProperties.originalPolygonCollidersPoints.empty())
    limbProperties.GetOriginalSizes();
  limbProperties.ResizeColliders();
}

float LimbSpriteWidth(const SceneObject& limb) {
  // The limb's world scale is not applied, as PlaceOn has already given the item that scale. A
  // limb without a renderer has width 0.
  const SpriteRenderer* renderer = limb.Get<SpriteRenderer>();
  return renderer ? renderer->sprite.Size().x : 0;
}

void DrawWithLimb(SpriteRenderer& renderer, const SceneObject& limb, Vec2 size) {
  if (const SpriteRenderer* limbRenderer = limb.Get<SpriteRenderer>()) {
    renderer.orderInLayer = limbRenderer->orderInLayer;
    renderer.sortingLayer = limbRenderer->sortingLayer;
  }
  if (renderer.drawMode == SpriteDrawMode::Simple) renderer.drawMode = SpriteDrawMode::Sliced;
  renderer.size = size;
}

void PlayFrom(const AudioClip& clip, float volume, Vec3 at, SceneObject* parent) {
  // With no emitter template or no clip there is simply no sound.
  if (!GlobalSetting::soundEmmiter || !clip) return;
  Ref<SceneObject> emitter = World::Get().Instantiate(
      GlobalSetting::soundEmmiter.Root(), parent ? parent->Self() : Ref<SceneObject>(), at, Quat(1, 0, 0, 0));
  if (AudioSource* source = emitter->GetInChildren<AudioSource>()) {
    source->clip = clip;
    source->volume = volume;
    source->Play();
  }
}

void CountOn(HumanController& limb, const SceneObject& item) {
  const Properties* properties = item.Get<Properties>();
  // A negative id marks an item with no catalogue entry to restore from, so it is not counted.
  // Repeats are kept: two bandages with id 5 put 5 in the list twice.
  if (properties && properties->objectId >= 0) limb.clothesIds.push_back(properties->objectId);
}

void UncountFrom(HumanController& limb, const SceneObject& item) {
  const Properties* properties = item.Get<Properties>();
  if (!properties) return;
  auto it = std::find(limb.clothesIds.begin(), limb.clothesIds.end(), properties->objectId);
  // Erases one entry only: taking off id 5 from 5, 8, 5 leaves 8, 5, so the second item is still
  // saved.
  if (it != limb.clothesIds.end()) limb.clothesIds.erase(it);
}

void TakeOff(SceneObject& item, HumanController* limb, const std::vector<Ref<SceneObject>>& with) {
  if (limb) UncountFrom(*limb, item);
  for (const Ref<SceneObject>& part : with)
    if (part && part.Get() != &item) World::Get().Destroy(part);
  World::Get().Destroy(item.Self());
}

}  // namespace kb::medical
