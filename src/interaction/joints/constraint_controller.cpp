// The joint tool's state and its per-frame gesture; the tools themselves are in joint_tools.cpp.
#include "interaction/constraint_controller.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

const Tag kConstraintTag("Constraint");

// Tool numbers whose gesture draws a line behind the finger. The numbers in MakesPinPreview show a
// pin instead, and the remaining ones show no preview.
bool MakesRopePreview(int tool) {
  return (tool >= 2 && tool <= 7) || tool == 9 || tool == 13;
}

bool MakesPinPreview(int tool) {
  return tool == 10 || tool == 11;
}

}  // namespace

// ---------------------------------------------------------------- helpers

Vec3 ConstraintController::Snap(Vec3 v) const {
  // snapScale is the number of grid steps per unit, and 0 turns snapping off, which also keeps the
  // division below from dividing by zero. With 4, a coordinate of 0.3 becomes 1.2, rounds to 1 and
  // returns 0.25.
  if (snapScale == 0) return v;
  auto one = [&](float c) { return RoundHalfEven(c * snapScale) / snapScale; };
  return Vec3(one(v.x), one(v.y), one(v.z));
}

bool ConstraintController::IsPointerOverUIObject() {
  const Input& input = Input::Get();
  // With no finger down the last known position is kept, so the query still has a point to test.
  if (input.TouchCount() > 0) lastTouchPos = input.GetTouch(0).position;
  return EventSystem::Get().IsPointerOverUI(lastTouchPos);
}

// Reads pointer_, so the touch loops must store the touch's position before calling anything that
// comes through here, PointQuery included.
Vec3 ConstraintController::PointerWorld() const {
  const Camera* camera = mainCamera.Get();
  if (!camera) camera = GlobalSetting::mainCamera.Get();
  return camera ? camera->ScreenToWorld(pointer_) : Vec3(pointer_, 0);
}

// Looks at the collider's own object first and then at its root, which covers a collider on a
// child of the object that carries the body. Parents in between are not examined; null means that
// neither has a body.
SceneObject* ConstraintController::BodyOf(const Collider& collider) {
  SceneObject& own = collider.Object();
  if (HasBody(own)) return &own;
  SceneObject& root = own.Root();
  return HasBody(root) ? &root : nullptr;
}

bool ConstraintController::HasBody(const SceneObject& o) {
  return o.Get<Body>() != nullptr;
}

Collider* ConstraintController::PointQuery() {
  // A ray of length 0 tests the single point under the pointer.
  std::vector<RayHit> hits = Physics::Get().Raycast(Vec2(PointerWorld()), Vec2(1, 0), 0);
  // Where colliders overlap: a joint's pick object first, so that the eraser takes the joint and
  // not the body behind it; then solid colliders before sensors such as water.
  auto rank = [](const RayHit& h) {
    const Collider* c = h.collider.Get();
    if (!c) return 3;
    if (c->Object().tag == kConstraintTag) return 0;
    return c->isTrigger ? 2 : 1;
  };
  // The sort is stable, so hits of equal rank keep the order in which the raycast returned them.
  std::stable_sort(hits.begin(), hits.end(),
                   [&](const RayHit& a, const RayHit& b) { return rank(a) < rank(b); });
  // `hit` is replaced even when nothing was found, so that no earlier result lingers in it.
  hit = hits.empty() ? RayHit{} : hits.front();
  return hit.collider.Get();
}

// Snaps in the object's own frame and converts back, so the grid turns, moves and scales with the
// object.
Vec3 ConstraintController::SnappedIn(const SceneObject& frame, Vec3 world) const {
  return frame.TransformPoint(Snap(frame.InverseTransformPoint(world)));
}

// Only the colour channels change; the sprite keeps its own alpha.
void ConstraintController::Tint(SceneObject* o, Color c) {
  if (!o) return;
  if (auto* sprite = o->Get<SpriteRenderer>()) sprite->color = Color(c.r, c.g, c.b, sprite->color.a);
}

void ConstraintController::Highlight(SceneObject& o) {
  Tint(&o, selectedID == ConstraintToolId::Erase ? EraseTint() : ToolTint());
}

// ---------------------------------------------------------------- the frame

void ConstraintController::OnStart() {
  mainCamera = GlobalSetting::mainCamera;
  // The scene may share the touch controller's snap switch with this tool.
  if (!snapToggle && mainCamera)
    if (auto* touch = mainCamera->Get<CameraMovementForPhone>()) snapToggle = touch->snapToggle;
  // Without this the first frame could take the initial tool for a change of tool.
  lastTool_ = selectedID;
}

void ConstraintController::OnFrame() {
  snap = snapToggle && snapToggle->IsOn();
  // Changing the tool ends a running gesture: no preview is left behind and no old first object
  // is joined by the new tool.
  if (selectedID != lastTool_) {
    EndGesture();
    lastTool_ = selectedID;
  }
  if (Tool() != 12 && thisBall) {
    World::Get().Destroy(thisBall);
    thisBall = {};
  }
  if (Tool() < 1) {
    // Runs on every frame without a tool, which works because EndGesture tests its previews before
    // destroying them and then clears the references.
    EndGesture();
    return;
  }
  if (Tool() == 12)
    RotationHandleTouches();
  else
    ToolTouches();
}

// Drops the gesture without making a joint. A fingerId of -1 means that no finger owns a gesture,
// and ToolTouches accepts a new touch only in that state.
void ConstraintController::EndGesture() {
  if (lastRopePreview) World::Get().Destroy(lastRopePreview->ObjectRef());
  if (lastPinPreview) World::Get().Destroy(lastPinPreview);
  lastRopePreview = {};
  lastPinPreview = {};
  Untint(lastHighlighted.Get());
  trg = {};
  fingerId = -1;
}

void ConstraintController::RotationHandleTouches() {
  const Input& input = Input::Get();
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch touch = input.GetTouch(i);
    pointer_ = touch.position;
    if (touch.phase == TouchPhase::Began) {
      // A touch that begins on no body leaves trg as it was.
      Collider* c = PointQuery();
      if (SceneObject* body = c ? BodyOf(*c) : nullptr) trg = body->Self();
    } else if (touch.phase == TouchPhase::Ended) {
      Collider* c = PointQuery();
      if (!c || !trg) continue;
      // trg came from BodyOf, so it may be the touched object or its root; both are compared to
      // tell whether the finger was lifted from the same body.
      if (trg.Get() == &c->Object() || trg.Get() == &c->Object().Root())
        AddConstraint({}, {}, Vec2(0), 12, Vec2(0), Vec2(0), false, 0, true, std::nullopt);
    }
  }
}

void ConstraintController::ToolTouches() {
  const Input& input = Input::Get();
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch touch = input.GetTouch(i);
    // Stored before the phase is handled, because the handlers reach the position through
    // PointerWorld and PointQuery.
    pointer_ = touch.position;
    switch (touch.phase) {
      case TouchPhase::Began:
        // One finger owns the gesture; further fingers that come down meanwhile cannot start
        // another.
        if (fingerId == -1) TouchBegan(touch.fingerId);
        break;
      case TouchPhase::Moved:
        TouchMoved();
        break;
      case TouchPhase::Ended:
        if (touch.fingerId == fingerId) TouchEnded();
        break;
      case TouchPhase::Canceled:
        // The platform took the finger away (a system gesture): nothing is made.
        if (touch.fingerId == fingerId) EndGesture();
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void ConstraintController::TouchBegan(int finger) {
  // The finger is claimed even if it hits nothing, so its release or cancellation still comes
  // through and frees fingerId.
  fingerId = finger;
  trg = {};  // a gesture that starts on nothing joins nothing, whatever the last one touched
  Collider* c = PointQuery();
  SceneObject* body = c ? BodyOf(*c) : nullptr;
  if (!body || IsPointerOverUIObject()) return;
  lastHighlighted = body->Self();
  trg = body->Self();
  Highlight(*body);
  const Vec3 pointer = PointerWorld();
  // posBegin is kept in the frame of the body, which is the object handed to AddConstraint later.
  // The preview below uses the frame of the touched object, which may be a child of that body.
  Vec3 begin = body->InverseTransformPoint(pointer);
  if (snap) begin = Snap(begin);
  posBegin = Vec2(begin);

  SceneObject& touched = c->Object();
  if (MakesRopePreview(Tool()) && ropePreview) {
    Ref<SceneObject> preview = World::Get().Instantiate(ropePreview, pointer);
    if (auto* render = preview->Get<RopePreviewRender>()) {
      lastRopePreview = Ref<RopePreviewRender>(*render);
      Vec3 local = touched.InverseTransformPoint(pointer);
      if (snap) local = Snap(local);
      render->parent1 = touched.Self();
      render->localPos1 = Vec2(local);
      // Both ends start at the same point, so the line has no length until TouchMoved moves the
      // second.
      render->localPos3 = Vec2(local);
    }
  }
  if (MakesPinPreview(Tool()) && pinPreview) {
    const Vec3 at = snap ? SnappedIn(touched, pointer) : pointer;
    lastPinPreview = World::Get().Instantiate(pinPreview, Vec3(at.x, at.y, 0));
  }
}

void ConstraintController::TouchMoved() {
  Collider* c = PointQuery();
  Vec3 end = PointerWorld();
  // The end snaps to the grid of the object under the finger; over empty space it follows the
  // finger freely.
  if (snap && c) end = SnappedIn(c->Object(), end);
  // Converted to the first object's frame, where RopePreviewRender::Place expects the second end
  // as well.
  if (RopePreviewRender* preview = lastRopePreview.Get())
    if (preview->parent1) preview->localPos3 = Vec2(preview->parent1->InverseTransformPoint(end));
  if (lastPinPreview) lastPinPreview->SetPosition(Vec3(end.x, end.y, 0));
  // The previews are already moved at this point, so they follow the finger over empty space too;
  // what comes after concerns only the tint.
  if (!c) {
    Untint(lastHighlighted.Get());
    return;
  }
  SceneObject& over = c->Object();
  if (!HasBody(over) || IsPointerOverUIObject()) return;
  // A newly entered object is only recorded here, and gets its tint on the next move that still
  // finds it under the finger.
  if (SceneObject* last = lastHighlighted.Get()) {
    if (last == &over)
      Highlight(*last);
    else
      Untint(last);
  }
  lastHighlighted = over.Self();
}

void ConstraintController::TouchEnded() {
  Ref<SceneObject> first = trg;
  EndGesture();  // previews, tint and finger; the first object is kept in `first`
  // The eraser goes by what lies under the finger at release, not by where the gesture began.
  if (selectedID == ConstraintToolId::Erase) {
    Collider* c = PointQuery();
    if (c && HasBody(c->Object()))
      AddConstraint(c->Object().Self(), {}, Vec2(0), 1, Vec2(0), Vec2(0), false, 0, true, std::nullopt);
    return;
  }
  if (!first) return;  // the gesture started on nothing, or its object is gone
  // EndGesture cleared trg. It is set again for the duration of the call because AddConstraintLink
  // falls back on it when given no target.
  trg = first;
  Collider* c = PointQuery();
  // Released over no body, the second object is passed as an empty reference.
  SceneObject* second = c ? BodyOf(*c) : nullptr;
  AddConstraint(first, second ? second->Self() : Ref<SceneObject>(), posBegin, Tool(), Vec2(0), Vec2(0),
                false, 0, true, std::nullopt);
  trg = {};
}

// ---------------------------------------------------------------- records

void ConstraintController::AddConstraintLink(int id, Vec3 start, Vec3 end, Ref<SceneObject> endObject,
                                             Ref<Joint> joint, Ref<SceneObject> target, float dist,
                                             Ref<Joint>,
                                             std::optional<MechanicConnection> mechanicConnection) {
  // The record goes to the target's Properties. Without a target, or on one that has no
  // Properties, nothing is recorded and the caller is not told.
  if (!target) target = trg;
  if (!target) return;
  Properties* properties = target->Get<Properties>();
  if (!properties) return;
  Constraint record;
  record.constraintId = id;
  record.startPoint = start;
  record.endPoint = end;
  record.joint = joint;
  record.endObject = endObject;
  record.mechCon = std::move(mechanicConnection);
  record.distance = dist;
  properties->constraints.push_back(std::move(record));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned:
// its frame holds the copies, where references could dangle. `first` is tested only after the
// wait, since it can disappear during it.
Routine ConstraintController::DelayedAddConstraint(Ref<SceneObject> first, Ref<SceneObject> second,
                                                   Vec2 firstPosBegin, int constraintId, Vec2 endPos,
                                                   Vec2 positionAddition, bool customConstraint, float dist,
                                                   std::optional<MechanicConnection> mechanicConnection) {
  co_await Wait::PhysicsStep();
  if (!first) co_return;  // removed while the save settled
  AddConstraint(first, second, firstPosBegin, constraintId, endPos, positionAddition, customConstraint, dist,
                false, mechanicConnection);
}

}  // namespace kb
