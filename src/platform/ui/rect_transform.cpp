/*
 * Turns anchors, pivot, size delta and anchored position into sizes, local positions and world
 * corners. Size() recurses up the parents, Rect() hangs that size on the pivot, and Place()
 * combines the parent's Rect() with this object's fields to write its local position. Only the
 * last placed position is remembered, so a size read between layouts already follows the current
 * fields, while corners and point tests also depend on Place() having run since the last change.
 */
#include "platform/ui/rect_transform.h"

#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace kb {
namespace {

// Repairs one non-finite vector field to its default, with a warning naming it.
void RepairField(Vec2& v, Vec2 fallback, const char* field, const SceneObject& o) {
  if (IsFinite(v)) return;
  Log::Warningf("RectTransform on {}: {} is not finite, reset", o.name, field);
  v = fallback;
}

}  // namespace

void RectTransform::Stretch() {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(0);
  anchoredPosition = Vec2(0);
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 pivotPoint, Vec2 size, Vec2 position) {
  AnchorAt(anchor, size, position);
  // Set last, because the call above has just put the pivot on the anchor.
  pivot = pivotPoint;
}

RectTransform* RectTransform::ParentRect() const {
  // Only the direct parent is asked: a parent object without a rectangle counts as none.
  SceneObject* parent = Object().ParentPtr();
  return parent ? parent->Get<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const {
  Vec2 size = sizeDelta;
  // A parent 200 wide, anchors 0 to 1 and a size delta of -20 give 180. With both anchors at one
  // point the span is 0 and the size delta is the whole size.
  if (const RectTransform* parent = ParentRect()) size += parent->Size() * (anchorMax - anchorMin);
  return IsFinite(size) ? size : Vec2(0);
}

UiRect RectTransform::Rect() const {
  Vec2 size = Size();
  Vec2 p = IsFinite(pivot) ? pivot : Vec2(0.5f);
  return {-p * size, (Vec2(1) - p) * size};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  UiRect r = Rect();
  const SceneObject& o = Object();
  return {o.TransformPoint(Vec3(r.min, 0)), o.TransformPoint(Vec3(r.max.x, r.min.y, 0)),
          o.TransformPoint(Vec3(r.max, 0)), o.TransformPoint(Vec3(r.min.x, r.max.y, 0))};
}

Canvas* RectTransform::GetCanvas() const {
  return Object().GetInParent<Canvas>();
}

bool RectTransform::ScreenPointToLocalPoint(const Camera* camera, Vec2 screenPoint, Vec2* local) const {
  if (!IsFinite(screenPoint)) return false;
  const Canvas* canvas = GetCanvas();
  Vec3 world;
  if (canvas && canvas->IsOnScreen()) {
    world = Vec3(screenPoint, Object().Position().z);  // a screen canvas's world space is pixels
  } else {
    if (!camera) camera = canvas ? canvas->EventCamera() : Camera::Main();
    if (!camera) return false;
    world = Vec3(Vec2(camera->ScreenToWorld(screenPoint)), Object().Position().z);
  }
  Vec3 p = Object().InverseTransformPoint(world);
  // A transform that cannot be inverted can give a non-finite point; `local` is then left
  // unwritten.
  if (!IsFinite(p)) return false;
  *local = Vec2(p);
  return true;
}

bool RectTransform::ContainsScreenPoint(const Camera* camera, Vec2 screenPoint) const {
  Vec2 local;
  return ScreenPointToLocalPoint(camera, screenPoint, &local) && Rect().Contains(local);
}

// Only fields change here; the object moves at its next Place(). For y, inset 10, size 40 and
// pivot 0.5 give -10 - 20 = -30, so the rectangle covers 10 to 50 below the parent's top.
void RectTransform::SetInsetAndSize(int axis, float inset, float size) {
  // Anchored at the parent's left (x) or top (y) edge.
  anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  sizeDelta[axis] = size;
  if (axis == 0)
    anchoredPosition.x = inset + size * pivot.x;
  else
    anchoredPosition.y = -inset - size * (1 - pivot.y);
}

void RectTransform::Repair() {
  const SceneObject& o = Object();
  RepairField(anchorMin, Vec2(0.5f), "anchorMin", o);
  RepairField(anchorMax, Vec2(0.5f), "anchorMax", o);
  RepairField(pivot, Vec2(0.5f), "pivot", o);
  RepairField(anchoredPosition, Vec2(0), "anchoredPosition", o);
  RepairField(sizeDelta, Vec2(0), "sizeDelta", o);
}

void RectTransform::Place() {
  // Comes first, since adding a move to a non-finite anchored position would leave it non-finite.
  Repair();
  SceneObject& o = Object();
  Vec3 now = o.LocalPosition();
  // Someone moved the object since the last layout: that move is the new anchored position.
  if (placed_ && IsFinite(now) && !NearlyEqual(Vec2(now), Vec2(placedAt_)))
    anchoredPosition += Vec2(now) - Vec2(placedAt_);
  const RectTransform* parent = ParentRect();
  if (!parent) {
    placed_ = false;  // a root rectangle (a canvas) is placed by its canvas
    return;
  }
  UiRect pr = parent->Rect();
  // In a 200 by 100 parent with a centred pivot, anchors at {0, 1} give the point (-100, 50); an
  // anchored position of (10, -5) then places the object at (-90, 45).
  Vec2 anchorPoint = pr.min + pr.Size() * glm::mix(anchorMin, anchorMax, pivot);
  Vec3 at(anchorPoint + anchoredPosition, IsFinite(now.z) ? now.z : 0);
  if (!NearlyEqual(at, now)) o.SetLocalPosition(at);
  placedAt_ = at;
  placed_ = true;
}

}  // namespace kb
