// The colliders' handle boxes on the builder's world canvas. A box, circle or capsule collider gets
// a rectangle that lies over it with grips on its corners (box) or edge middles (circle, capsule);
// while its object is being edited the rectangle writes the collider every frame, so dragging a
// grip or typing a value resizes the collider. A polygon gets one draggable handle per point and an
// outline through them; its points are written when a drag ends.
//
// Units: rectangles are in canvas units of the world canvas, which spans the camera's view at the
// builder's default zoom; colliders are in their object's local units. E is the edited object's
// transform (local to world).
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_system.h"

namespace kb {

class BoxCollider;
class CapsuleCollider;
class CircleCollider;
class Collider;
class LineRenderer;
class PolygonCollider;
class RectTransform;
class SetBoxColliderSettings;
class SetCapsuleColliderSettings;
class SetCircleColliderSettings;
class SetPolygonColliderSettings;
class Toggle;

// Puts an element of the world canvas (a handle, a marker) at a world point, z = 0: its anchored
// position is set too, so that the next layout keeps it there.
void PlaceOnCanvas(SceneObject& element, Vec3 world);

// Which grip a drag holds: its direction from the rectangle's centre. The opposite corner or edge
// stays in place while it moves.
enum class Grip { TopRight, TopLeft, BottomLeft, BottomRight, Right, Left, Top, Bottom };

// What the three rectangle boxes share: measuring, placing, the lock, drags and release. The
// collider is written only when the rectangle has really moved or changed size, so that a box at
// rest does not wear its collider's numbers down by rounding, frame after frame.
class ColliderPreviewResizer : public Component {
 public:
  Ref<SceneObject> centerAnchor;  // rests at the rectangle's centre
  Ref<RectTransform> rectTransform;
  std::vector<Ref<SceneObject>> lockObjects;  // the grips, hidden while the lock is on
  Ref<Toggle> lockToggle;
  Ref<SceneObject> selectedObject;  // the object being edited when the box started
  Vec2 startMousePos{0}, startSize{0};
  bool lastLockValue = false;
  Ref<LineRenderer> outline;  // drawn in the outline object's space, centred on the rectangle

  // Canvas units by which the rectangle's centre or a side must move before the collider is
  // written again: far below a texel, far above rounding.
  static constexpr float kStill = 1e-3f;

  void OnStart() override;
  void OnFrame() override;
  void StartDrag(Grip grip);
  void Drag(Grip grip);
  // One drag step of `pixels` of finger movement.
  void DragBy(Grip grip, Vec2 pixels);
  void Up();

  // Resizes the rectangle to span `size` local units from the collider's `offset` and moves it to
  // `position` (the typed values); the collider follows on the next frame.
  void ApplyTyped(Vec2 position, Vec2 size);
  // Canvas units per side below which a drag or a typed value does not shrink the rectangle.
  virtual float MinSide() const = 0;
  // The rectangle's corner or edge middle in the direction (sx, sy), in world space.
  Vec3 WorldMarker(Vec2 direction) const;

 protected:
  virtual Collider* Target() const = 0;
  // The collider's extent the rectangle measures at start: its size, or its diameter.
  virtual Vec2 ColliderExtent() const = 0;
  // The shape's own numbers from the rectangle (size, radius, direction); the offset is shared.
  virtual void WriteShape() = 0;
  virtual void RefreshPanel() = 0;
  virtual void DrawOutline(Vec2 size) = 0;
  // Whether a drag on this grip changes both sides together (a circle stays round).
  virtual bool KeepsSquare() const { return false; }
  // The collider's offset and shape from the rectangle, when it moved since the last write.
  void WriteIfChanged();

 private:
  void Measure(Vec2 offset, Vec2 extent);
  void PlaceAt(Vec2 offset);
  Vec2 Center() const;                      // canvas units
  Vec2 writtenCenter_{0}, writtenSize_{0};  // the rectangle the collider was last written from
};

// A box of one shape: its settings panel, which hears every drag and release.
template <class Shape, class Settings>
class ShapePreviewResizer : public ColliderPreviewResizer {
 public:
  Ref<Settings> colliderSettings;

 protected:
  // The collider the box sets, in the concrete box's own named field.
  virtual Shape* Edited() const = 0;
  Collider* Target() const override;
  void RefreshPanel() override;
};

extern template class ShapePreviewResizer<BoxCollider, SetBoxColliderSettings>;
extern template class ShapePreviewResizer<CapsuleCollider, SetCapsuleColliderSettings>;
extern template class ShapePreviewResizer<CircleCollider, SetCircleColliderSettings>;

class BoxColliderPreviewResizer : public ShapePreviewResizer<BoxCollider, SetBoxColliderSettings> {
 public:
  static constexpr float kMinSide = 5;
  Ref<BoxCollider> boxCollider;
  Ref<SceneObject> rightTopAnchor, leftBottomAnchor;

  float MinSide() const override { return kMinSide; }

 protected:
  BoxCollider* Edited() const override;
  Vec2 ColliderExtent() const override;
  void WriteShape() override;
  void DrawOutline(Vec2 size) override;
};

// What the capsule and circle outlines share: a loop of `segments` + 1 points in the rectangle's
// space, inset from its sides; the handle box gives it its half sides.
class RoundOutline : public Component {
 public:
  int segments = 48;
  float xradius = 0, yradius = 0;
  Ref<LineRenderer> line;

  virtual std::vector<Vec3> Points() const = 0;
  // The half sides of a rectangle of `size`, and the points into the line.
  void Draw(Vec2 size);
};

// The capsule's outline: a stadium inside the rectangle, inset by kInset canvas units.
class CapsuleOutline : public RoundOutline {
 public:
  static constexpr float kInset = 2.6f;
  int angleAddition = -1;  // degrees; -1 starts the points at the top

  std::vector<Vec3> Points() const override;
};

class CapsuleColliderPreviewResizer
    : public ShapePreviewResizer<CapsuleCollider, SetCapsuleColliderSettings> {
 public:
  static constexpr float kMinSide = 20;
  Ref<CapsuleCollider> capsuleCollider;
  Ref<CapsuleOutline> capsule;

  float MinSide() const override { return kMinSide; }

 protected:
  CapsuleCollider* Edited() const override;
  Vec2 ColliderExtent() const override;
  // A capsule as wide as it is tall lies across, as the game reads a stored one.
  void WriteShape() override;
  void DrawOutline(Vec2 size) override;
};

// The circle's outline, inset by kInset canvas units.
class CircleOutline : public RoundOutline {
 public:
  static constexpr float kInset = 1.04f;

  std::vector<Vec3> Points() const override;
};

class CircleColliderPreviewResizer : public ShapePreviewResizer<CircleCollider, SetCircleColliderSettings> {
 public:
  static constexpr float kMinSide = 20;
  Ref<CircleCollider> circleCollider;
  Ref<CircleOutline> circleRenderer;

  float MinSide() const override { return kMinSide; }

 protected:
  CircleCollider* Edited() const override;
  Vec2 ColliderExtent() const override;
  void WriteShape() override;
  void DrawOutline(Vec2 size) override;
  bool KeepsSquare() const override { return true; }
};

// A grip of a rectangle box: forwards its drag to the box.
class ResizeGrip : public Component, public DragHandler {
 public:
  Ref<ColliderPreviewResizer> resizer;
  Grip grip = Grip::TopRight;

  void OnBeginDrag(const PointerEvent&) override;
  void OnDrag(const PointerEvent&) override;
  void OnEndDrag(const PointerEvent&) override;
};

// The polygon's handle box: its children are the point handles, in the collider's point order.
class PolygonColliderPreviewResizer : public Component {
 public:
  Ref<SetPolygonColliderSettings> colliderSettings;
  Ref<PolygonCollider> polygonCollider;
  Ref<RectTransform> rectTransform;
  Ref<Toggle> lockToggle;
  Ref<LineRenderer> lineRenderer;  // world space, closed
  Ref<SceneObject> selectedObject;
  bool lastLockValue = false;

  void OnStart() override;
  void OnFrame() override;
  // Moves `point` to the first touch's world point.
  void Drag(Ref<SceneObject> point);
  // Writes the points from the handles, refreshes the rows and the mass readout.
  void Up();
};

// On each point handle.
class PointDrag : public Component, public DragHandler {
 public:
  Ref<PolygonColliderPreviewResizer> resizer;

  void OnDrag(const PointerEvent&) override;
  void OnEndDrag(const PointerEvent&) override;
};

}  // namespace kb
