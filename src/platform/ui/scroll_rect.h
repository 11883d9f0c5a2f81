// A scroll view: drags of any finger move a content rectangle inside a viewport, horizontally
// and/or vertically, and on release it glides on and slows down (inertia). Past the content's
// edges it stretches and springs back (elastic), stops (clamped) or goes on (unrestricted).
//
// A drag mostly along an axis it does not scroll is declined and climbs on to the next drag handler
// above, so a vertical list inside a horizontal pager lets sideways drags through, and a horizontal
// strip inside a vertical list works too. Buttons inside still click on a tap, never on a drag.
//
// Units are the viewport's local units (canvas units on a screen canvas); speeds are units a
// second of unscaled time, so a paused game still scrolls.
#pragma once

#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace kb {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler {
 public:
  static constexpr float kStopSpeed = 1;         // units/s below which a glide or spring stops
  static constexpr float kDragSpeedWeight = 10;  // per second: how fast the measured speed follows the finger

  Ref<RectTransform> content;   // moved by anchored position; a child of the viewport
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds an overshoot takes to spring back, roughly; above 0
  bool inertia = true;
  // Fraction of the speed kept after a second of gliding, 0..1: 0 stops the content at release.
  float decelerationRate = 0.135f;
  // The normalized position, each time the content moves (drags, glides, springs); not on the setters.
  Event<Vec2> onValueChanged;

  Vec2 Velocity() const { return state_.value.velocity; }
  void SetVelocity(Vec2 velocity);
  void StopMovement() { state_.value.velocity = Vec2(0); }
  bool IsDragging() const { return state_.value.dragging; }

  // Where the view is in the scrollable range, per axis: 0 shows the content's left (bottom) edge,
  // 1 its right (top) edge; may leave 0..1 while stretched. Content no larger than the view reads 0.
  Vec2 NormalizedPosition() const;
  // Silent: moves the content there (clamped to 0..1 with Clamped movement), raising nothing.
  void SetNormalizedPosition(Vec2 position);

  bool AcceptsDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnLateFrame() override;
  void OnDisable() override;

 private:
  struct State {
    bool dragging = false;
    int finger = -1;
    Vec2 pointerStart{0};  // viewport-local point of the press
    Vec2 contentStart{0};  // content's anchored position at the press
    Vec2 velocity{0};
    Vec2 lastPosition{0};   // content's anchored position at the last notification or silent set
    Vec2 framePosition{0};  // content's anchored position at the end of the last frame
    bool started = false;
  };
  RectTransform* View() const;
  // Content and view rectangles in the viewport's local units.
  bool Bounds(UiRect* view, UiRect* contentBox) const;
  // The move that would bring the content back inside its bounds after moving it by `delta`.
  Vec2 Overshoot(Vec2 delta) const;
  void MoveContentTo(Vec2 anchored);
  bool ToLocal(Vec2 screen, Vec2* local) const;
  void RepairSettings();
  ResetOnCopy<State> state_;
};

// A scroll view under `parent`: a viewport with a RectMask and an image to catch touches, and a
// content object anchored at the viewport's top-left that grows to fit what is put in it (add a
// layout group to it). Returns the ScrollRect; its `content` is where items go.
ScrollRect& CreateScrollView(std::string name, Ref<SceneObject> parent, Vec2 size, bool horizontal,
                             bool vertical);

}  // namespace kb
