/*
 * Computes the size and place of interface rectangles, from each root canvas downwards. LayoutTree
 * settles an object's own size, lets its groups arrange the children and only then descends, so
 * children work from a parent that is already final. Size wishes travel the other way: a group
 * asks LayoutSizesOf about each child, which in turn asks any group on that child. Axis 0 is x and
 * axis 1 is y throughout. InstallLayoutPhase has to be called once for the pass to run in the
 * world's Layout phase.
 */
#include "platform/ui/layout.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kb {
namespace {

float Finite(float v, float fallback = 0) {
  return std::isfinite(v) ? v : fallback;
}

const LayoutElement* ElementOf(const SceneObject& o) {
  const LayoutElement* e = o.Get<LayoutElement>();
  return e && e->IsEnabled() ? e : nullptr;
}

}  // namespace

Vec2 AlignmentFraction(Alignment a) {
  // Relies on the alignments being numbered in rows of three from the top left: 5 gives column 2
  // and row 1, so (1, 0.5), the middle of the right edge.
  int i = int(a);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

LayoutSizes LayoutSizesOf(const SceneObject& o, int axis) {
  LayoutSizes s;
  for (const Ref<Component>& ref : o.Components()) {
    const Component* c = ref.Get();
    if (!c || !c->IsEnabled()) continue;
    if (const auto* source = dynamic_cast<const LayoutSource*>(c)) {
      // Several sources on one object do not add up; the largest wish of each kind wins.
      LayoutSizes own = source->SizesAlong(axis);
      s = {std::max(s.min, own.min), std::max(s.preferred, own.preferred),
           std::max(s.flexible, own.flexible)};
    }
  }
  if (const LayoutElement* e = ElementOf(o)) {
    float min = axis == 0 ? e->minWidth : e->minHeight;
    float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // A layout element replaces the sources' wish, even with a smaller one. Negative and
    // non-finite values mean unset, while 0 is a real setting.
    if (Finite(min, -1) >= 0) s.min = min;
    if (Finite(preferred, -1) >= 0) s.preferred = preferred;
    if (Finite(flexible, -1) >= 0) s.flexible = flexible;
  }
  // Callers count on preferred never being below the minimum: a minimum of 50 with a preferred 20
  // yields 50 for both.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

// ---- groups ----

RectTransform& LayoutGroup::OwnRect() const {
  RectTransform* r = Get<RectTransform>();
  if (!r) r = &Object().Add<RectTransform>();
  return *r;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const Ref<SceneObject>& ref : Object().Children()) {
    SceneObject* child = ref.Get();
    if (!child || !child->ActiveSelf()) continue;
    RectTransform* r = child->Get<RectTransform>();
    // ElementOf returns null for a disabled element, so its ignoreLayout has no effect.
    const LayoutElement* e = ElementOf(*child);
    if (r && !(e && e->ignoreLayout)) out.push_back(r);
  }
  return out;
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
  float available = OwnRect().Size()[axis] - padding.Along(axis);
  // From the start edge: x grows right from the left, y grows down from the top.
  float fraction = axis == 0 ? AlignmentFraction(childAlignment).x : 1 - AlignmentFraction(childAlignment).y;
  // In a size of 200 with padding 10 at each side, centred content of 100 starts at 10 + (180 -
  // 100) * 0.5 = 50. Content larger than the space makes the difference negative and spills over
  // by the same fraction.
  return padding.Start(axis) + (available - contentSize) * fraction;
}

void LayoutGroup::ForceRebuild() {
  LayoutTree(Object());
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  // A size the group does not control is taken as it stands: it is both minimum and preferred and
  // cannot stretch.
  if (!Controls(axis)) {
    float size = child.Size()[axis];
    return {size, size, 0};
  }
  LayoutSizes s = LayoutSizesOf(child.Object(), axis);
  // Expanding gives every controlled child at least one share of the leftover space.
  if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesAlong(int axis) const {
  std::vector<RectTransform*> children = LayoutChildren();
  LayoutSizes total;
  for (const RectTransform* child : children) {
    LayoutSizes s = ChildSizes(*child, axis);
    // Along the main axis the children queue up and their sizes add; across it they lie side by
    // side and the largest decides.
    if (axis == mainAxis_) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  // The check for no children matters: the count is unsigned, and subtracting one from zero would
  // wrap to a huge number.
  float gaps = axis == mainAxis_ && !children.empty() ? Finite(spacing) * float(children.size() - 1) : 0;
  total.min += padding.Along(axis) + gaps;
  total.preferred += padding.Along(axis) + gaps;
  return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  std::vector<RectTransform*> children = LayoutChildren();
  // Width comes before height, since a child's height may depend on the width just set, as a
  // flexible grid's does.
  for (int axis = 0; axis < 2; axis++) {
    if (axis == mainAxis_)
      ArrangeAlong(axis, children);
    else
      ArrangeAcross(axis, children);
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(int axis,
                                                    const std::vector<RectTransform*>& children) const {
  float available = OwnRect().Size()[axis] - padding.Along(axis);
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(*child, axis);
    // With a minimum of 20 and a preferred 60, a space of 100 gives 60, or 100 if the child is
    // flexible; a space of 10 gives 20. The inner max keeps clamp's upper bound from falling below
    // its lower one.
    float size = Controls(axis)
                     ? std::clamp(available, s.min, s.flexible > 0 ? std::max(available, s.min) : s.preferred)
                     : child->Size()[axis];
    child->SetInsetAndSize(axis, StartOffset(axis, size), size);
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis,
                                                   const std::vector<RectTransform*>& children) const {
  LayoutSizes total = SizesAlong(axis);
  float size = OwnRect().Size()[axis];
  float gap = Finite(spacing);
  float position = padding.Start(axis);
  float flexibleShare = 0;  // leftover space per unit of flexible size
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // Leftover space goes to flexible children by their share: 140 over shares of 1 and 3 adds 35
    // and 105. If none is flexible the whole block is aligned instead, with padding taken off
    // because StartOffset adds it itself.
    if (total.flexible > 0)
      flexibleShare = surplus / total.flexible;
    else
      position = StartOffset(axis, total.preferred - padding.Along(axis));
  }
  // Short of the preferred sizes: each child gets as far from its minimum towards its preferred.
  float towardsPreferred =
      total.preferred > total.min ? Clamp01((size - total.min) / (total.preferred - total.min)) : 1;
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(*child, axis);
    // At a size of 70 between a total minimum of 40 and a preferred 100 the factor is 0.5, so a
    // child of 10 to 30 gets 20. Below the total minimum the factor stays 0, and the children keep
    // their minimums and overflow.
    float childSize = glm::mix(s.min, s.preferred, towardsPreferred) + s.flexible * flexibleShare;
    if (Controls(axis)) {
      child->SetInsetAndSize(axis, position, childSize);
    } else {
      float own = child->Size()[axis];
      child->SetInsetAndSize(axis, position + (childSize - own) * 0.5f, own);
    }
    position += childSize + gap;
  }
}

int GridLayoutGroup::Columns(int childCount, float width) const {
  int count = std::max(constraintCount, 1);
  if (constraint == GridConstraint::FixedColumnCount) return count;
  // Rounds up so that the rows suffice: seven children in three rows need three columns.
  if (constraint == GridConstraint::FixedRowCount) return std::max(1, (childCount + count - 1) / count);
  float cell = Finite(cellSize.x) + Finite(spacing.x);
  if (cell <= 0) return std::max(childCount, 1);
  // One spacing is added because the last cell has no gap after it: a width of 320 holds (320 +
  // 10) / 110 = 3 cells of 100. The small extra keeps rounding errors from losing a column that
  // just fits.
  return std::max(1, int(std::floor((width - padding.Along(0) + Finite(spacing.x) + 0.001f) / cell)));
}

LayoutSizes GridLayoutGroup::SizesAlong(int axis) const {
  int n = int(LayoutChildren().size());
  // The wished width of a flexible grid must not depend on its present width, so it aims for a
  // near square: ten children ask for four columns. The height then uses the columns that really
  // fit.
  int columns = constraint == GridConstraint::Flexible ? std::max(1, int(std::ceil(std::sqrt(float(n)))))
                                                       : Columns(n, OwnRect().Size().x);
  if (axis == 1) columns = Columns(n, OwnRect().Size().x);
  int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  int cells = axis == 0 ? std::min(columns, std::max(n, 1)) : rows;
  float extent =
      cells > 0 ? float(cells) * Finite(cellSize[axis]) + float(cells - 1) * Finite(spacing[axis]) : 0;
  float size = extent + padding.Along(axis);
  return {size, size, 0};
}

void GridLayoutGroup::Arrange() {
  std::vector<RectTransform*> children = LayoutChildren();
  int n = int(children.size());
  if (n == 0) return;
  int columns = Columns(n, OwnRect().Size().x);
  int rows = (n + columns - 1) / columns;
  Vec2 cell(Finite(cellSize.x), Finite(cellSize.y));
  Vec2 gap(Finite(spacing.x), Finite(spacing.y));
  // Fewer children than columns make a narrower block, which is aligned by the width it really
  // fills.
  int usedColumns = std::min(columns, n);
  Vec2 block(float(usedColumns) * cell.x + float(usedColumns - 1) * gap.x,
             float(rows) * cell.y + float(rows - 1) * gap.y);
  Vec2 start(StartOffset(0, block.x), StartOffset(1, block.y));
  for (int i = 0; i < n; i++) {
    int column = i % columns, row = i / columns;
    children[size_t(i)]->SetInsetAndSize(0, start.x + float(column) * (cell.x + gap.x), cell.x);
    children[size_t(i)]->SetInsetAndSize(1, start.y + float(row) * (cell.y + gap.y), cell.y);
  }
}

// ---- fitter ----

void ContentSizeFitter::Fit() {
  RectTransform* rect = Get<RectTransform>();
  if (!rect) return;
  for (int axis = 0; axis < 2; axis++) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    LayoutSizes s = LayoutSizesOf(Object(), axis);
    float wanted = mode == FitMode::MinSize ? s.min : s.preferred;
    const RectTransform* parent = rect->ParentRect();
    // The anchors already supply part of the size, and sizeDelta holds the rest: in a parent 400
    // wide with anchors at 0.25 and 0.75 that part is 200, so a wanted 260 leaves 60.
    float anchored = parent ? parent->Size()[axis] * (rect->anchorMax[axis] - rect->anchorMin[axis]) : 0;
    rect->sizeDelta[axis] = wanted - anchored;
  }
}

// ---- the pass ----

void LayoutTree(SceneObject& root) {
  if (!root.ActiveInHierarchy()) return;
  // Fitting must precede Place because it changes sizeDelta, and the groups come after both
  // because they divide the object's size.
  if (ContentSizeFitter* fitter = root.Get<ContentSizeFitter>(); fitter && fitter->IsEnabled()) fitter->Fit();
  if (RectTransform* rect = root.Get<RectTransform>()) rect->Place();
  for (LayoutGroup* group : root.GetAll<LayoutGroup>())
    if (group->IsEnabled()) group->Arrange();
  for (const Ref<SceneObject>& child : root.Children())
    if (SceneObject* c = child.Get()) LayoutTree(*c);
}

void InstallLayoutPhase() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  World::Get().AddSystem(Phase::Layout, [] {
    for (Canvas* canvas : Canvas::All()) {
      // Nested canvases are skipped here, as the walk from their root canvas reaches them;
      // otherwise their trees would be laid out twice.
      if (&canvas->RootCanvas() != canvas || !canvas->IsActiveAndEnabled()) continue;
      canvas->FitToScreen();
      LayoutTree(canvas->Object());
    }
  });
}

}  // namespace kb
