// Automatic layout: layout elements state the sizes they want, layout groups arrange their children
// from those, content size fitters size an element to its content. The layout phase (World
// Phase::Layout) runs it on every canvas, top-down: a fitter sizes its element, the element is
// placed at its anchored position, then its group arranges its children, then each child in turn.
// Sizes a child wants are computed from its content on demand, so one pass suffices.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class RectTransform;
class SceneObject;

// What an element wants along one axis, in canvas units.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;  // share of leftover space, relative to its siblings
};

// Overrides what an element wants. A negative value leaves that size to the element's content.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;  // the parent's group leaves this child alone
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

// Something whose content gives it a size along an axis (a text, an image, a layout group).
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual LayoutSizes SizesAlong(int axis) const = 0;
};

// Where content sits in leftover space: x and y fractions, 0 left/bottom, 1 right/top.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
Vec2 AlignmentFraction(Alignment a);

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
  float Start(int axis) const { return axis == 0 ? left : top; }  // x from the left, y from the top
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  // Arranges the children now, and the whole subtree below (for callers that need positions at
  // once rather than at this frame's layout phase).
  void ForceRebuild();
  // Sets the children's rectangles from their wanted sizes and this rectangle.
  virtual void Arrange() = 0;

 protected:
  // Active children with a rectangle that take part in layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform& OwnRect() const;
  // Offset from the start edge for content of `size` along the axis, by padding and alignment.
  float StartOffset(int axis, float contentSize) const;
};

// Children in a row (horizontal) or a column (vertical, first child at the top).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;  // sets the children's sizes, not only their positions
  bool childControlHeight = true;
  bool childForceExpandWidth = true;  // children share leftover space even with no flexible size
  bool childForceExpandHeight = true;

  LayoutSizes SizesAlong(int axis) const override;
  void Arrange() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  void ArrangeAlong(int axis, const std::vector<RectTransform*>& children) const;
  void ArrangeAcross(int axis, const std::vector<RectTransform*>& children) const;
  int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  LayoutSizes SizesAlong(int axis) const override;
  void Arrange() override;

 private:
  int Columns(int childCount, float width) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what its content wants (a text, a group of children).
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
};

// What the element on this object wants along an axis: its layout element's overrides over its
// content's sizes.
LayoutSizes LayoutSizesOf(const SceneObject& o, int axis);
// Lays out one tree now: fitters, placement, groups, top-down.
void LayoutTree(SceneObject& root);
// Installs the layout phase in the world (first canvas does it).
void InstallLayoutPhase();

}  // namespace kb
