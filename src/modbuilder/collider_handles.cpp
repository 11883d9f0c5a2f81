/*
 * Lets the finger reshape colliders through rectangles and point handles, and draws their
 * outlines. For boxes, capsules and circles, a grip changes the RectTransform between StartDrag
 * and Up, and WriteIfChanged carries the result to the collider in its object's space. The
 * rectangle is thus the working copy while editing, and the panel is refreshed from the collider.
 * Polygons have no such rectangle: their handles move one by one and the settings panel takes them
 * over when the finger lifts. Conversions go through the hub's world canvas and its selected
 * object of the moment.
 */
#include "modbuilder/collider_handles.h"

#include <cmath>

#include "modbuilder/collider_editing.h"
#include "modbuilder/collider_settings.h"
#include "modbuilder/mass_info.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/input/input.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kDegrees = 3.14159265358979f / 180;

// World canvas: its local space has the canvas's centre at the origin, in canvas units.
Vec2 CanvasPoint(Vec3 world) {
  // Without a world canvas, canvas units are taken as world units, here and in WorldPoint.
  return Hub::worldCanvas ? Vec2(Hub::worldCanvas->InverseTransformPoint(world)) : Vec2(world);
}
Vec3 WorldPoint(Vec2 canvas) {
  return Hub::worldCanvas ? Hub::worldCanvas->TransformPoint(Vec3(canvas, 0)) : Vec3(canvas, 0);
}
using collider_editing::ToLocal;
using collider_editing::ToWorld;

// Points from the rectangle's centre to the grip. Its signs pick the held side for the pivot and
// tell which way a finger move makes the rectangle grow.
Vec2 Direction(Grip grip) {
  switch (grip) {
    case Grip::TopRight:
      return {1, 1};
    case Grip::TopLeft:
      return {-1, 1};
    case Grip::BottomLeft:
      return {-1, -1};
    case Grip::BottomRight:
      return {1, -1};
    case Grip::Right:
      return {1, 0};
    case Grip::Left:
      return {-1, 0};
    case Grip::Top:
      return {0, 1};
    case Grip::Bottom:
      return {0, -1};
  }
  return {0, 0};
}

// Tells on which side of the centre a pivot lies, which lets Up undo the shift of StartDrag
// without knowing the grip.
float Side(float pivot) {
  return pivot > 0.5f ? 1.0f : pivot < 0.5f ? -1.0f : 0.0f;
}

void UpdateMass() {
  if (Hub::massInfo) Hub::massInfo->UpdateMass();
}

}  // namespace

// ---------------------------------------------------------------- rectangle boxes

void PlaceOnCanvas(SceneObject& element, Vec3 world) {
  world.z = 0;
  auto* rect = element.Get<RectTransform>();
  const Ref<SceneObject> parent = element.Parent();
  if (!rect || !parent) {
    element.SetPosition(world);
    return;
  }
  // The parent's local origin is its pivot; the element's anchored position is measured from its
  // anchor point in the parent's rectangle.
  const Vec2 local = Vec2(parent->InverseTransformPoint(world));
  // With a 100 by 100 parent, its pivot in the middle and the anchor at (0, 0), the offset is
  // (-50, -50), so a local point (10, 20) becomes the anchored position (60, 70).
  Vec2 anchorOffset(0);
  if (auto* parentRect = parent->Get<RectTransform>())
    anchorOffset = (rect->anchorMin - parentRect->pivot) * parentRect->sizeDelta;
  rect->anchoredPosition = local - anchorOffset;
  rect->Place();  // there now, and the next layout keeps it there
}

Vec2 ColliderPreviewResizer::Center() const {
  if (!rectTransform) return Vec2(0);
  // Holds for any pivot, so the centre can be read in the middle of a drag. At anchored position
  // (1, 0) with pivot (0, 0.5) and size (4, 2), it is (3, 0).
  return rectTransform->anchoredPosition + (Vec2(0.5f) - rectTransform->pivot) * rectTransform->sizeDelta;
}

Vec3 ColliderPreviewResizer::WorldMarker(Vec2 direction) const {
  if (!rectTransform) return Vec3(0);
  // Direction (0, 0) gives the centre, (1, 1) the top right corner and (-1, 0) the middle of the
  // left edge.
  return WorldPoint(Center() + direction * rectTransform->sizeDelta * 0.5f);
}

void ColliderPreviewResizer::Measure(Vec2 offset, Vec2 extent) {
  if (!rectTransform) return;
  // The difference of two mapped points leaves out where the object stands and keeps its scale: an
  // unrotated object at scale 3 turns (2, 1) into (6, 3) canvas units, if the canvas has scale 1.
  rectTransform->sizeDelta = CanvasPoint(ToWorld(offset + extent)) - CanvasPoint(ToWorld(offset));
}

void ColliderPreviewResizer::PlaceAt(Vec2 offset) {
  if (!rectTransform) return;
  // The anchored position places the pivot, so the pivot has to be in the middle for `offset` to
  // become the centre.
  rectTransform->pivot = Vec2(0.5f);
  rectTransform->anchoredPosition = CanvasPoint(ToWorld(offset));
}

void ColliderPreviewResizer::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Object().Get<RectTransform>());
  if (Collider* collider = Target()) {
    Measure(Vec2(0), ColliderExtent());
    PlaceAt(collider->offset);
  }
  selectedObject = Hub::selectedObject;
  lastLockValue = lockToggle && lockToggle->IsOn();
  // The rectangle was just measured from the collider: nothing to write until it changes.
  writtenCenter_ = Center();
  if (rectTransform) writtenSize_ = rectTransform->sizeDelta;
}

void ColliderPreviewResizer::WriteIfChanged() {
  Collider* collider = Target();
  if (!collider || !rectTransform) return;
  const Vec2 center = Center(), size = rectTransform->sizeDelta;
  const Vec2 moved = glm::abs(center - writtenCenter_), resized = glm::abs(size - writtenSize_);
  // Compared with the last values written, not with the last frame, so a slow drag adds up until
  // it passes kStill. Below that, the collider keeps its exact numbers instead of taking rounded
  // ones from the conversion there and back.
  if (glm::max(glm::max(moved.x, moved.y), glm::max(resized.x, resized.y)) <= kStill) return;
  writtenCenter_ = center;
  writtenSize_ = size;
  // The WriteShape overrides use their collider without a check and rely on the Target() test
  // above.
  WriteShape();
  collider->offset = Vec2(ToLocal(WorldMarker({0, 0})));
}

void ColliderPreviewResizer::OnFrame() {
  // Stands before the selection test, so the grips follow the lock even when another object is
  // selected.
  if (lockToggle && lockToggle->IsOn() != lastLockValue) {
    lastLockValue = lockToggle->IsOn();
    for (Ref<SceneObject>& grip : lockObjects)
      if (grip) grip->SetActive(!lastLockValue);
  }
  // ToLocal works in the space of the hub's current selection. After a change of selection,
  // writing from here would give this collider numbers from another object's space.
  if (!rectTransform || !selectedObject || Hub::selectedObject != selectedObject || !Target()) return;
  Vec2& size = rectTransform->sizeDelta;
  // Dragging a side past the opposite one would make the size negative. It is raised before the
  // write below, so that write gets the corrected size.
  size = glm::max(size, Vec2(MinSide()));
  WriteIfChanged();
  DrawOutline(size);
}

void ColliderPreviewResizer::StartDrag(Grip grip) {
  if (!rectTransform) return;
  Input& input = Input::Get();
  if (input.TouchCount() > 0) startMousePos = input.GetTouch(0).position;
  startSize = rectTransform->sizeDelta;
  // The held corner or edge becomes the pivot, so that it stays where it is while the size changes.
  const Vec2 direction = Direction(grip);
  // Expects the pivot in the middle, as PlaceAt and Up leave it. For the right grip, size (4, 2)
  // at (1, 0) becomes anchored position (-1, 0) with pivot (0, 0.5): the rectangle still spans x
  // from -1 to 3, and now grows from its left edge.
  rectTransform->anchoredPosition -= direction * rectTransform->sizeDelta * 0.5f;
  rectTransform->pivot = Vec2(0.5f) - direction * 0.5f;
}

void ColliderPreviewResizer::Drag(Grip grip) {
  Input& input = Input::Get();
  if (input.TouchCount() == 0) return;
  DragBy(grip, input.GetTouch(0).deltaPosition);
}

void ColliderPreviewResizer::DragBy(Grip grip, Vec2 pixels) {
  if (!rectTransform || !Hub::mainCamera || !Hub::worldCanvasRectTransform || Hub::defaultCameraSize <= 0)
    return;
  // Subtracting the mapped zero point leaves a pure movement, whatever origin the viewport has.
  const Vec2 viewport =
      Hub::mainCamera->ScreenToViewport(pixels) - Hub::mainCamera->ScreenToViewport(Vec2(0));
  // A view at half the default size shows half as much, so the same finger move counts half. A
  // tenth of the viewport on a canvas 20 wide is then 1 unit.
  const float zoom = Hub::mainCamera->orthographicSize / Hub::defaultCameraSize;
  const Vec2 moved = viewport * Hub::worldCanvasRectTransform->Size() * zoom;
  const Vec2 direction = Direction(grip);
  Vec2& size = rectTransform->sizeDelta;
  if (KeepsSquare()) {
    // The move along the grip's direction goes to both sides alike: (0.3, 0.2) on the top right
    // corner adds 0.5 to width and height.
    const float along = direction.x * moved.x + direction.y * moved.y;
    size += Vec2(along);
  } else {
    // The direction's sign makes an outward move count as growth: 0.5 to the left on the left grip
    // widens by 0.5.
    size += direction * moved;
  }
  rectTransform->pivot = Vec2(0.5f) - direction * 0.5f;
  // The collider is not written here but in OnFrame or Up, so during a drag the panel shows the
  // last written values.
  RefreshPanel();
}

void ColliderPreviewResizer::Up() {
  if (!rectTransform) return;
  const Vec2 pivot = rectTransform->pivot;
  const Vec2 size = rectTransform->sizeDelta;
  // Moves the anchored position back to the centre without moving the rectangle. If the right grip
  // widened it to 5 from a left edge at -1, Side gives -1 and the centre becomes 1.5.
  rectTransform->anchoredPosition -= Vec2(Side(pivot.x), Side(pivot.y)) * size * 0.5f;
  rectTransform->pivot = Vec2(0.5f);
  // Written before the panel refresh, which reads the collider's numbers.
  WriteIfChanged();
  RefreshPanel();
  UpdateMass();
}

void ColliderPreviewResizer::ApplyTyped(Vec2 position, Vec2 size) {
  Collider* collider = Target();
  if (!collider) return;
  // Changes the rectangle alone; WriteIfChanged in the next OnFrame brings the typed values to the
  // collider. The offset passed here drops out of the difference in Measure.
  Measure(collider->offset, size);
  PlaceAt(position);
}

template <class Shape, class Settings>
Collider* ShapePreviewResizer<Shape, Settings>::Target() const {
  return Edited();
}

template <class Shape, class Settings>
void ShapePreviewResizer<Shape, Settings>::RefreshPanel() {
  // The panel's GetData shows the collider's numbers in its fields too.
  if (colliderSettings) colliderSettings->GetData();
}

// The template's members are defined in this source file, so each shape needs its instantiation
// here for other sources to link against. A new shape needs its own line.
template class ShapePreviewResizer<BoxCollider, SetBoxColliderSettings>;
template class ShapePreviewResizer<CapsuleCollider, SetCapsuleColliderSettings>;
template class ShapePreviewResizer<CircleCollider, SetCircleColliderSettings>;

BoxCollider* BoxColliderPreviewResizer::Edited() const {
  return boxCollider.Get();
}

Vec2 BoxColliderPreviewResizer::ColliderExtent() const {
  return boxCollider ? boxCollider->size : Vec2(0);
}

void BoxColliderPreviewResizer::WriteShape() {
  // Opposite corners give the signed width and height; the rectangle's position cancels out.
  boxCollider->size = Vec2(ToLocal(WorldMarker({1, 1}))) - Vec2(ToLocal(WorldMarker({-1, -1})));
}

void BoxColliderPreviewResizer::DrawOutline(Vec2 size) {
  if (!outline) return;
  const Vec2 h = size * 0.5f;
  // The corners are laid out around the origin of the line's own object, so the outline follows
  // when that object moves.
  outline->useWorldSpace = false;
  outline->loop = true;
  outline->points = {Vec3(-h.x, -h.y, 0), Vec3(h.x, -h.y, 0), Vec3(h.x, h.y, 0), Vec3(-h.x, h.y, 0)};
}

void RoundOutline::Draw(Vec2 size) {
  // The radii are stored first because Points() reads them.
  xradius = size.x / 2;
  yradius = size.y / 2;
  if (!line) return;
  line->useWorldSpace = false;
  line->points = Points();
}

std::vector<Vec3> CapsuleOutline::Points() const {
  const int n = std::max(segments, 4);
  const float rx = xradius - kInset, ry = yradius - kInset;
  // One point more than there are segments: the last comes a full turn after the first.
  std::vector<Vec3> points(size_t(n) + 1);
  for (int i = 0; i <= n; i++) {
    const float a = 1 + float(i) * 360.0f / float(n) + float(angleAddition);
    // The first and last quarters of the turn form one cap, the middle half the other. With radii
    // 3 and 1, the caps are half circles of radius 1 around x = 2 and x = -2; a tall capsule has
    // them at the top and bottom.
    const bool end = float(i) < float(n) / 4 || float(i) > float(n) - float(n) / 4;
    float x = 0, y = 0;
    if (rx > ry) {
      const float t = (a + 90) * kDegrees;
      y = ry * std::cos(t);
      x = ry * std::sin(t) + (end ? rx - ry : -(rx - ry));
    } else if (ry > rx) {
      const float t = a * kDegrees;
      x = rx * std::sin(t);
      y = rx * std::cos(t) + (end ? ry - rx : -(ry - rx));
    } else {
      x = rx * std::sin(a * kDegrees);
      y = ry * std::cos(a * kDegrees);
    }
    points[size_t(i)] = Vec3(x, y, 0);
  }
  // The points beside the joins go onto the straight sides.
  const int q = int(std::nearbyint(float(n) / 4));
  auto side = [&](int i, bool alongY, float value) {
    if (i < 0 || i > n) return;
    (alongY ? points[size_t(i)].y : points[size_t(i)].x) = value;
  };
  const bool wide = rx > ry;
  side(q - 1, wide, wide ? -ry : rx);
  side(q, wide, wide ? -ry : rx);
  side(n - q, wide, wide ? ry : -rx);
  side(n + 1 - q, wide, wide ? ry : -rx);
  return points;
}

CapsuleCollider* CapsuleColliderPreviewResizer::Edited() const {
  return capsuleCollider.Get();
}

Vec2 CapsuleColliderPreviewResizer::ColliderExtent() const {
  return capsuleCollider ? capsuleCollider->size : Vec2(0);
}

void CapsuleColliderPreviewResizer::WriteShape() {
  const Vec2 size = Vec2(ToLocal(WorldMarker({1, 1}))) - Vec2(ToLocal(WorldMarker({-1, -1})));
  capsuleCollider->size = size;
  // Equal sides count as horizontal.
  capsuleCollider->direction =
      size.x < size.y ? CapsuleCollider::Direction::Vertical : CapsuleCollider::Direction::Horizontal;
}

void CapsuleColliderPreviewResizer::DrawOutline(Vec2 size) {
  if (capsule) capsule->Draw(size);
}

std::vector<Vec3> CircleOutline::Points() const {
  const int n = std::max(segments, 3);
  std::vector<Vec3> points(size_t(n) + 1);
  for (int i = 0; i <= n; i++) {
    const float t = (1 + float(i) * 360.0f / float(n)) * kDegrees;
    // Sine gives x and cosine y, so the points run clockwise from near the top, and the last meets
    // the first to close the ring.
    points[size_t(i)] = Vec3((xradius - kInset) * std::sin(t), (yradius - kInset) * std::cos(t), 0);
  }
  return points;
}

CircleCollider* CircleColliderPreviewResizer::Edited() const {
  return circleCollider.Get();
}

Vec2 CircleColliderPreviewResizer::ColliderExtent() const {
  return circleCollider ? Vec2(2 * circleCollider->radius) : Vec2(0);
}

void CircleColliderPreviewResizer::WriteShape() {
  // Half the distance between the left and right edge midpoints, which, being a length, does not
  // depend on how the object is turned.
  circleCollider->radius = glm::length(ToLocal(WorldMarker({1, 0})) - ToLocal(WorldMarker({-1, 0}))) / 2;
}

void CircleColliderPreviewResizer::DrawOutline(Vec2 size) {
  if (circleRenderer) circleRenderer->Draw(size);
}

void ResizeGrip::OnBeginDrag(const PointerEvent& e) {
  if (!resizer) return;
  // Comes before DragBy, which changes the size but does not shift the anchored position; the
  // opposite side stays put because of the shift made here.
  resizer->StartDrag(grip);
  // The finger already moved past the drag threshold: the rectangle catches up with it, all but
  // this frame's move, which the drag step of the same frame applies.
  resizer->DragBy(grip, e.position - e.pressPosition - e.delta);
}

void ResizeGrip::OnDrag(const PointerEvent&) {
  if (resizer) resizer->Drag(grip);
}

void ResizeGrip::OnEndDrag(const PointerEvent&) {
  if (resizer) resizer->Up();
}

// ---------------------------------------------------------------- polygon box

void PolygonColliderPreviewResizer::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Object().Get<RectTransform>());
  lastLockValue = lockToggle && lockToggle->IsOn();
  selectedObject = Hub::selectedObject;
}

void PolygonColliderPreviewResizer::OnFrame() {
  // The handles belong to the object selected at the start; with another one selected, neither
  // line nor lock is updated.
  if (!selectedObject || Hub::selectedObject != selectedObject || !colliderSettings) return;
  if (lineRenderer) {
    // The points are the handles' world positions, unlike the local outlines of the other shapes.
    lineRenderer->useWorldSpace = true;
    lineRenderer->loop = true;
    // Rebuilt each frame, so dragged, added and removed handles show at once.
    lineRenderer->points.clear();
    for (Ref<SceneObject>& handle : colliderSettings->points)
      if (handle) lineRenderer->points.push_back(handle->Position());
  }
  if (lockToggle && lockToggle->IsOn() != lastLockValue) {
    lastLockValue = lockToggle->IsOn();
    for (Ref<SceneObject>& handle : colliderSettings->points)
      if (handle) handle->SetActive(!lastLockValue);
  }
}

void PolygonColliderPreviewResizer::Drag(Ref<SceneObject> point) {
  Input& input = Input::Get();
  if (!point || input.TouchCount() == 0 || !Hub::mainCamera) return;
  // Moves the handle alone; the settings panel's SetValue waits until Up, while the line follows
  // from OnFrame.
  PlaceOnCanvas(*point, Hub::mainCamera->ScreenToWorld(input.GetTouch(0).position));
}

void PolygonColliderPreviewResizer::Up() {
  if (colliderSettings) colliderSettings->SetValue();
  UpdateMass();
}

void PointDrag::OnDrag(const PointerEvent&) {
  // The component sits on the handle itself, so its own object is the point to move.
  if (resizer) resizer->Drag(ObjectRef());
}

void PointDrag::OnEndDrag(const PointerEvent&) {
  if (resizer) resizer->Up();
}

}  // namespace kb
