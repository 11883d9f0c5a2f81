// Moving things on the chip editor's canvas: a gate dragged by its body (snapped to a 20-unit grid,
// kept on the canvas, removed when released over the delete zone), the delete zone itself, and the
// canvas content, panned by one finger and pinch-zoomed by two.
//
// Positions are worked in the parent's local space, canvas units: a gate's anchored position is its
// top-left corner on the 10000 x 10000 content centred on the canvas.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"

namespace kb {

class Image;
class RectTransform;

class GateDrag : public Component, public DragHandler {
 public:
  static constexpr float kGrid = 20;      // canvas units
  static constexpr float kExtent = 5000;  // half the content's side
  static Color DeleteTint() { return {0.4f, 0.4f, 0.4f, 0.4f}; }

  Ref<RectTransform> rectTransform;
  Ref<Image> image;
  Vec3 shift{0};  // gate position minus pointer position

  void BeginDrag(Vec2 pointer);
  // Follows the pointer, snapped and clamped; tinted while over an armed delete zone.
  void Drag(Vec2 pointer, bool canBeDeleted);
  void EndDrag();
  // A just-placed gate follows the held finger until it lifts; owned by `owner` (the palette
  // button), which keeps running it.
  static Routine OnSpawnDrag(Ref<GateDrag> gate);
  // Snaps a position to the grid (halves to even), then keeps a gate of `size` on the content.
  static Vec2 SnapAndClamp(Vec2 anchored, Vec2 size);
  // Removes the gate and its twin now, with the twin's entry in the chip's list.
  void DeleteGate();
  // A gate let go of outside the board's window moves to its middle, where it can be seen.
  void KeepInView(Vec2 released);

  void OnBeginDrag(const PointerEvent& e) override { BeginDrag(e.position); }
  void OnDrag(const PointerEvent& e) override { Drag(e.position, true); }
  void OnEndDrag(const PointerEvent&) override { EndDrag(); }

 private:
  Vec2 PointerInParent(Vec2 pointer) const;
};

class GateDelete : public Component, public PointerEnterHandler, public PointerExitHandler {
 public:
  bool canDelete = false;  // armed: a finger is over the zone

  // Arming starts a check at the end of each frame that disarms once no finger is down.
  void CanDelete(bool can);
  void OnPointerEnter(const PointerEvent&) override { CanDelete(true); }
  // A closed editor leaves no zone armed for the next gate dropped anywhere.
  void OnDisable() override {
    canDelete = false;
    check_ = 0;
  }
  void OnPointerExit(const PointerEvent&) override { CanDelete(false); }

 private:
  Routine DisarmOnRelease();
  RoutineId check_ = 0;
};

class GateContainerMove : public Component, public DragHandler {
 public:
  static constexpr float kExtent = 5000;
  static constexpr float kZoomPerPixel = 0.003f;
  static constexpr float kMinZoom = 0.1f, kMaxZoom = 1;

  Ref<RectTransform> rectTransform;
  Vec3 shift{0};
  float startSize = 1;
  float startDist = 0;    // screen pixels
  bool startZoom = true;  // no pinch in progress

  void BeginDrag(Vec2 pointer);
  void Drag(Vec2 pointer);
  void OnBeginDrag(const PointerEvent& e) override { BeginDrag(e.position); }
  void OnDrag(const PointerEvent& e) override { Drag(e.position); }
  void OnFrame() override;

 private:
  Vec2 PointerInParent(Vec2 pointer) const;
};

// The point of `space`'s local frame under a screen point (screen canvases put their elements'
// world positions in screen pixels).
Vec2 LocalPoint(const SceneObject& space, Vec2 screen);

}  // namespace kb
