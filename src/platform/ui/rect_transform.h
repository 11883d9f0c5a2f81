// Layout rectangles. A RectTransform gives a scene object a rectangle in its parent's rectangle:
// anchors (fractions of the parent rectangle, min and max corner), a pivot (a fraction of its own
// rectangle, the point its object's origin sits on), an anchored position (the pivot's offset from
// the anchor point, parent units) and a size delta (its size minus the anchors' span). Units are
// canvas units: screen pixels divided by the canvas's scale factor on a screen canvas, the object's
// own units on a world canvas.
//
// The layout phase places each object at its anchored position. Moving the object itself (setting
// its position) is also honoured: the next layout turns the move into anchored position.
#pragma once

#include <array>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class Camera;
class Canvas;

// An axis-aligned rectangle, min and max corners.
struct UiRect {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  UiRect Intersect(const UiRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100, 100};

  // Fills the parent: anchors at its corners, no size delta.
  void Stretch();
  // Anchors at one point of the parent (e.g. {0, 1} the top-left), pivot there too, and this size.
  void AnchorAt(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0));
  // The same with a pivot of its own (e.g. anchored at the parent's bottom, hanging from its top).
  void AnchorAt(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position);

  // Its size and rectangle in its own local units, the pivot at the origin.
  Vec2 Size() const;
  UiRect Rect() const;
  // The rectangle of the nearest ancestor that has one, or nullptr.
  RectTransform* ParentRect() const;
  // The corners in world space, counter-clockwise from the bottom-left. On a screen canvas world
  // space is screen pixels.
  std::array<Vec3, 4> WorldCorners() const;
  // The screen point as a point of this rectangle's local space (pivot at the origin). The camera
  // serves world canvases (null: the main camera); screen canvases need none. False when there is
  // no camera to see a world canvas or the point is not finite.
  bool ScreenPointToLocalPoint(const Camera* camera, Vec2 screenPoint, Vec2* local) const;
  bool ContainsScreenPoint(const Camera* camera, Vec2 screenPoint) const;

  // The canvas this rectangle is drawn on (the nearest one at or above it), or nullptr.
  Canvas* GetCanvas() const;

  // Layout: sets one axis of the rectangle, anchored at the parent's top-left corner, from an
  // inset of the parent's left (x) or top (y) edge and a size. Layout groups place children so.
  void SetInsetAndSize(int axis, float inset, float size);
  // Places the object at its anchored position in the parent rectangle (the layout phase does it).
  void Place();

 private:
  void Repair();
  Vec3 placedAt_{0};  // the local position Place() last wrote
  bool placed_ = false;
};

}  // namespace kb
