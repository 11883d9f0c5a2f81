// The touch controller's selection: the long press that opens the selection box, the box that
// follows the finger and rebuilds the selection, the tint that shows it, and the selection group
// that moves and turns the whole selection as one while the world is paused.
#include <algorithm>

#include "core/rigid_body_data.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tag.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

bool Selectable(const SceneObject& object) {
  static const Tag kEasterEgg("EasterEgg"), kBound("Bound");
  if (object.tag == kEasterEgg || object.tag == kBound) return false;
  if (object.Position().z <= CameraMovementForPhone::kMinSelectableZ) return false;
  const Body* body = object.Get<Body>();
  return (body && body->Type() != BodyType::Kinematic) || object.Get<RigidBodyData>();
}

// Every sprite of the object and its children that shows (alpha not 0) and is not a decal.
template <typename F>
void ForShownSprites(SceneObject& object, F&& f) {
  static const Tag kDecal("Decal");
  for (SpriteRenderer* sprite : object.GetAllInChildren<SpriteRenderer>(true))
    if (sprite->color.a != 0 && sprite->Object().tag != kDecal) f(*sprite);
}

template <typename F>
void ForEachActiveObject(SceneObject& object, F&& f) {
  if (!object.ActiveInHierarchy() || object.IsDormant()) return;
  f(object);
  for (const Ref<SceneObject>& child : object.Children()) ForEachActiveObject(*child, f);
}

}  // namespace

void CameraMovementForPhone::DeclareMessages(Messages<CameraMovementForPhone>& m) {
  m.On("SelectZoneOpen", &CameraMovementForPhone::SelectZoneOpen);
}

bool CameraMovementForPhone::IsInRange(Vec2 a, Vec2 b, Vec2 p) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

bool CameraMovementForPhone::IsSelected(const SceneObject* object) const {
  if (!object) return false;
  return std::any_of(selectedObjects.begin(), selectedObjects.end(),
                     [&](const Ref<SceneObject>& s) { return s.Get() == object; });
}

Routine CameraMovementForPhone::DelayRoutine(std::string func, float delay, Vec3 pos) {
  co_await Wait::RealSeconds(delay);
  if (!ToolLetsGrab()) co_return;
  float drift = glm::distance(PointerWorld(), pos);
  // A long press means a finger held exactly still: the input holds a resting finger's position.
  // While following, the camera itself moves the world under the finger a little.
  if ((!follow && drift == 0) || (follow && drift < kFollowDrift)) Object().Send(func);
}

Vec2 CameraMovementForPhone::ScreenToCanvas(Vec2 screen) const {
  const RectTransform* canvas = mainCanvas ? mainCanvas->Get<RectTransform>() : nullptr;
  Vec2 size = canvas ? canvas->Size() : Vec2(Canvas::ScreenSize());
  Vec2 screenSize(Canvas::ScreenSize());
  return (screen / screenSize - Vec2(0.5f)) * size;
}

void CameraMovementForPhone::SelectZoneOpen() {
  if (!canDrag || wasDragged) return;
  std::erase_if(selectedObjects, [](const Ref<SceneObject>& o) { return !o; });
  canDrag = false;
  if (!selectZone || !mainCanvas || Input::Get().TouchCount() == 0) return;
  if (capturedSelectZone) World::Get().Destroy(capturedSelectZone);
  Vec2 at = Input::Get().GetTouch(0).position;
  capturedSelectZone = World::Get().Instantiate(selectZone.Root(), mainCanvas);
  capturedSelectZone->SetAsFirstSibling();  // beneath the other controls
  capturedSelectZone->SetLocalScale(Vec3(kSelectZoneScale));
  if (RectTransform* rect = capturedSelectZone->Get<RectTransform>()) {
    rect->anchorMin = rect->anchorMax = Vec2(0.5f);
    rect->pivot = Vec2(0);
    rect->sizeDelta = Vec2(0);
    rect->anchoredPosition = ScreenToCanvas(at);
    rect->Place();
  }
  capturedSelectZonePos = at;
}

void CameraMovementForPhone::StretchSelectZone() {
  RectTransform* rect = capturedSelectZone ? capturedSelectZone->Get<RectTransform>() : nullptr;
  if (!rect || Input::Get().TouchCount() == 0) return;
  Vec2 pointer = Input::Get().GetTouch(0).position;
  // Grows from the opening corner towards the finger.
  rect->pivot =
      Vec2(pointer.x > capturedSelectZonePos.x ? 0 : 1, pointer.y > capturedSelectZonePos.y ? 0 : 1);
  rect->anchoredPosition = ScreenToCanvas(capturedSelectZonePos);
  Vec2 span = ScreenToCanvas(pointer) - ScreenToCanvas(capturedSelectZonePos);
  rect->sizeDelta = glm::abs(span) / kSelectZoneScale;
  rect->Place();
  GetObjectsInSelectZone();
}

void CameraMovementForPhone::GetObjectsInSelectZone() {
  CleanSelected();
  selectedObjects.clear();
  Camera* camera = Cam();
  if (!camera || Input::Get().TouchCount() == 0) return;
  Vec2 pointer = Input::Get().GetTouch(0).position;
  // Roots() is copied: nothing here changes the tree, but a span would not survive if it did.
  std::vector<Ref<SceneObject>> roots(World::Get().Roots().begin(), World::Get().Roots().end());
  for (const Ref<SceneObject>& root : roots)
    ForEachActiveObject(*root, [&](SceneObject& object) {
      if (Selectable(object) &&
          IsInRange(capturedSelectZonePos, pointer, camera->WorldToScreen(object.Position())))
        selectedObjects.push_back(object.Self());
    });
  TintSelection(kSelectedAlpha);
}

void CameraMovementForPhone::TintSelection(float alpha) {
  for (const Ref<SceneObject>& selected : selectedObjects)
    if (SceneObject* object = selected.Get())
      ForShownSprites(*object, [&](SpriteRenderer& sprite) { sprite.color.a = alpha; });
}

void CameraMovementForPhone::CleanSelected() {
  TintSelection(1);
}

void CameraMovementForPhone::PaintSelected() {
  static const Tag kDecal("Decal");
  for (const Ref<SceneObject>& selected : selectedObjects) {
    SceneObject* object = selected.Get();
    SpriteRenderer* sprite = object ? object->Get<SpriteRenderer>() : nullptr;
    if (sprite && object->tag != kDecal) sprite->color = Color(1, 1, 1, kSelectedAlpha);
  }
}

// ---- the group ----

void CameraMovementForPhone::FormGroup(Vec3 at) {
  at.z = 0;  // the group lies in the world's plane: members keep their own depth inside it
  if (selectedContainer) {
    thisSelectContainer = World::Get().Instantiate(selectedContainer, at);
  } else {
    thisSelectContainer = World::Get().Create("Selection group");
    thisSelectContainer->SetPosition(at);
  }
  ReformGroup(at);
}

void CameraMovementForPhone::ReformGroup(Vec3 at) {
  SceneObject* group = thisSelectContainer.Get();
  if (!group) return;
  std::vector<Ref<SceneObject>> members(group->Children().begin(), group->Children().end());
  for (const Ref<SceneObject>& member : members) member->SetParent({}, true);
  group->SetRotation(Quat(1, 0, 0, 0));
  group->SetPosition(Vec3(Vec2(at), 0));
  for (const Ref<SceneObject>& selected : selectedObjects) {
    SceneObject* object = selected.Get();
    if (!object) continue;
    SceneObject& root = object->Root();
    if (&root != group && root.ParentPtr() != group) root.SetParent(thisSelectContainer, true);
  }
  grabTarget = thisSelectContainer;
}

void CameraMovementForPhone::FormGroupIfHeldIsSelected(Vec3 at) {
  // The held object may already be the group (a later frame of the same gesture).
  if (thisSelectContainer && grabTarget == thisSelectContainer) return;
  if (selectedObjects.empty() || !IsSelected(grabTarget.Get())) return;
  if (thisSelectContainer)
    grabTarget = thisSelectContainer;
  else
    FormGroup(at);
}

void CameraMovementForPhone::DissolveGroup() {
  SceneObject* group = thisSelectContainer.Get();
  if (!group) return;
  std::vector<Ref<SceneObject>> members(group->Children().begin(), group->Children().end());
  for (const Ref<SceneObject>& member : members) member->SetParent({}, true);
  if (grabTarget == thisSelectContainer)
    grabTarget = targetBody ? targetBody->ObjectRef() : Ref<SceneObject>();
  World::Get().Destroy(thisSelectContainer);
  thisSelectContainer = {};
}

void CameraMovementForPhone::SelectionUpkeep() {
  if (selectedObjects.empty() && thisSelectContainer) DissolveGroup();
  std::erase_if(selectedObjects, [](const Ref<SceneObject>& o) { return !o; });
}

}  // namespace kb
