/*
 * Scrolls a content rectangle inside a view by dragging, inertia and an edge spring, and builds a
 * ready-made scroll view. Drag events move the content at once from where the drag began, while
 * OnLateFrame() measures the finger's speed during a drag and, with no drag, spends that speed or
 * pulls the content back. Both rely on Bounds(), which compares view and content in the view's
 * local space, and on Overshoot(), the correction that closes a gap at an edge. Bounds() reads
 * placed transforms, so moves go through MoveContentTo(), which places the content immediately.
 * Changes are reported once per late frame.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace kb {
namespace {

constexpr float kSettleDistance = 0.01f;  // units: an overshoot this small is snapped shut
constexpr float kDefaultElasticity = 0.1f;
constexpr float kDefaultDecelerationRate = 0.135f;
// How hard stretching past an edge gets: at one view's length of pull the content moves ~35%.
constexpr float kRubberStiffness = 0.55f;

// Past an edge the content follows the finger less and less, never more than a view's length.
float RubberDelta(float overStretch, float viewSize) {
  // Also keeps the division below away from a view of no size.
  if (viewSize <= 0) return 0;
  float a = std::abs(overStretch);
  // The sign follows the stretch: a view of 100 and a stretch of -100 give (1 - 1 / 1.55) * -100,
  // about -35.5.
  return (1 - 1 / (a * kRubberStiffness / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target`: reaches it in about `smoothTime` seconds without
// overshooting; `speed` carries between calls.
float SmoothDamp(float current, float target, float* speed, float smoothTime, float dt) {
  // `smoothTime` must be above 0, which RepairSettings() ensures for elasticity before the spring
  // runs.
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of exp(-x) that stays between 0 and 1 for any positive step, so a
  // long frame cannot make the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (*speed + omega * change) * dt;
  *speed = (*speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never past the target
    out = target;
    *speed = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Get<RectTransform>();
}

void ScrollRect::RepairSettings() {
  // A rate above 1 would make the speed grow each frame instead of fading.
  if (!std::isfinite(decelerationRate) || decelerationRate < 0 || decelerationRate > 1) {
    Log::Warningf("ScrollRect on {}: decelerationRate {} is not in 0..1; using {}", Object().name,
                  decelerationRate, kDefaultDecelerationRate);
    decelerationRate = kDefaultDecelerationRate;
  }
  if (!std::isfinite(elasticity) || elasticity <= 0) {
    Log::Warningf("ScrollRect on {}: elasticity {} must be above 0; using {}", Object().name, elasticity,
                  kDefaultElasticity);
    elasticity = kDefaultElasticity;
  }
}

bool ScrollRect::Bounds(UiRect* view, UiRect* box) const {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c) return false;
  *view = v->Rect();
  // All four corners are brought into the view's space and boxed, so a scaled or rotated content
  // is still measured along the view's own axes.
  Mat4 local = glm::inverse(v->Object().WorldMatrix());
  *box = {Vec2(INFINITY), Vec2(-INFINITY)};
  for (Vec3 corner : c->WorldCorners()) {
    Vec2 p(local * Vec4(corner, 1));
    box->min = glm::min(box->min, p);
    box->max = glm::max(box->max, p);
  }
  if (!IsFinite(box->min) || !IsFinite(box->max)) return false;
  // Content smaller than the view scrolls as if it were the view's size, sitting by its pivot (a
  // short list anchored at the top stays at the top).
  for (int axis = 0; axis < 2; axis++) {
    // With a view 100 high, content 40 high and pivot y 1, the excess of 60 all goes below: the
    // top edge stays put and the box becomes as high as the view.
    float excess = view->Size()[axis] - box->Size()[axis];
    if (excess <= 0) continue;
    box->min[axis] -= excess * c->pivot[axis];
    box->max[axis] += excess * (1 - c->pivot[axis]);
  }
  return true;
}

// Returns what must be added, on top of `delta`, to close a gap between content and view edge; 0
// on an axis that is covered or does not scroll. A view of 0 to 100 and a box of 10 to 310 give
// -10. Bounds() makes the box at least as large as the view, so one correction per axis is enough.
Vec2 ScrollRect::Overshoot(Vec2 delta) const {
  UiRect view, box;
  if (!Bounds(&view, &box)) return Vec2(0);
  Vec2 out(0);
  bool scrolls[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; axis++) {
    if (!scrolls[axis]) continue;
    float lo = box.min[axis] + delta[axis], hi = box.max[axis] + delta[axis];
    if (lo > view.min[axis])
      out[axis] = view.min[axis] - lo;
    else if (hi < view.max[axis])
      out[axis] = view.max[axis] - hi;
  }
  return out;
}

void ScrollRect::MoveContentTo(Vec2 anchored) {
  RectTransform* c = content.Get();
  if (!c || !IsFinite(anchored)) return;
  c->anchoredPosition = anchored;
  c->Place();  // now, so that bounds read later this frame see the move
}

bool ScrollRect::ToLocal(Vec2 screen, Vec2* local) const {
  // The point is taken in the view's space, not the content's, because the content moves under the
  // finger during a drag.
  RectTransform* v = View();
  return v && v->ScreenPointToLocalPoint(nullptr, screen, local);
}

void ScrollRect::SetVelocity(Vec2 velocity) {
  if (!IsFinite(velocity)) {
    Log::Warningf("ScrollRect on {}: velocity must be finite; left as it was", Object().name);
    return;
  }
  state_.value.velocity = velocity;
}

Vec2 ScrollRect::NormalizedPosition() const {
  UiRect view, box;
  if (!Bounds(&view, &box)) return Vec2(0);
  Vec2 out(0);
  for (int axis = 0; axis < 2; axis++) {
    float hidden = box.Size()[axis] - view.Size()[axis];
    // 0 shows the left or bottom end and 1 the right or top. A view from -100 to 0 over a box from
    // -300 to 0 hides 200, giving (-100 + 300) / 200 = 1. The result leaves 0..1 while content is
    // pulled past an edge, and stays 0 where nothing is hidden.
    if (hidden > 0) out[axis] = (view.min[axis] - box.min[axis]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  UiRect view, box;
  if (!IsFinite(position)) {
    Log::Warningf("ScrollRect on {}: normalized position must be finite; not moved", Object().name);
    return;
  }
  if (!Bounds(&view, &box)) return;
  if (movementType == MovementType::Clamped) position = glm::clamp(position, Vec2(0), Vec2(1));
  Vec2 anchored = content->anchoredPosition;
  for (int axis = 0; axis < 2; axis++) {
    float hidden = box.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition(): the box's low edge should sit at view.min - position *
    // hidden. With 200 hidden, view.min -100 and position 0.5 that is -200, so a box starting at
    // -300 moves by 100.
    if (hidden > 0) anchored[axis] += view.min[axis] - position[axis] * hidden - box.min[axis];
  }
  MoveContentTo(anchored);
  // Recording the new position as already seen keeps this move by itself from raising
  // onValueChanged, and from counting as finger speed.
  state_.value.lastPosition = state_.value.framePosition = content->anchoredPosition;
  state_.value.velocity = Vec2(0);
}

bool ScrollRect::AcceptsDrag(const PointerEvent& e) {
  if (!content || state_.value.dragging) return false;
  Vec2 move = glm::abs(e.position - e.pressPosition);
  if (horizontal && vertical) return true;
  // A view scrolling one way takes only drags that run mostly along its axis; an exact diagonal is
  // accepted.
  if (horizontal) return move.x >= move.y;
  if (vertical) return move.y >= move.x;
  return false;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  State& s = state_.value;
  // ToLocal() is tested last because it writes pointerStart, which a second finger must not change
  // during a drag. Starting from the press position means the first OnDrag() also covers the
  // distance moved before the drag began.
  if (s.dragging || !content || !ToLocal(e.pressPosition, &s.pointerStart)) return;
  s.dragging = true;
  s.finger = e.fingerId;
  s.contentStart = content->anchoredPosition;
  s.velocity = Vec2(0);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  State& s = state_.value;
  Vec2 local;
  if (!s.dragging || e.fingerId != s.finger || !content || !ToLocal(e.position, &local)) return;
  Vec2 current = content->anchoredPosition;
  // Computed from the start of the drag rather than added to the current position, so the edge
  // resistance does not build up from event to event.
  Vec2 target = s.contentStart + (local - s.pointerStart);
  if (!horizontal) target.x = current.x;
  if (!vertical) target.y = current.y;
  if (movementType != MovementType::Unrestricted) {
    Vec2 over = Overshoot(target - current);
    // First back to the edge, then, if elastic, part of the pull is given back. In a view of 100,
    // a pull 100 past the low edge has `over` -100, and the content ends about 35.5 past it.
    target += over;
    if (movementType == MovementType::Elastic) {
      Vec2 viewSize = View()->Size();
      for (int axis = 0; axis < 2; axis++)
        if (over[axis] != 0) target[axis] -= RubberDelta(over[axis], viewSize[axis]);
    }
  }
  MoveContentTo(target);
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  // The velocity is kept, so that OnLateFrame() can carry the content on.
  if (e.fingerId == state_.value.finger) state_.value.dragging = false;
}

void ScrollRect::OnDisable() {
  // A drag left open would make AcceptsDrag() and OnBeginDrag() refuse every later one.
  state_.value.dragging = false;
  state_.value.velocity = Vec2(0);
}

void ScrollRect::OnLateFrame() {
  RepairSettings();
  RectTransform* c = content.Get();
  State& s = state_.value;
  float dt = World::Get().time.unscaledDeltaTime;
  // Written this way the test also stops a NaN step; the finger speed below divides by `dt`.
  if (!c || !(dt > 0)) return;
  // Bounds read the placed rectangles: place the content now rather than at this frame's layout,
  // so that a list made this frame does not seem out of bounds and spring.
  c->Place();
  if (!s.started) {
    s.started = true;
    // The first position is the baseline, so it is not reported as a change.
    s.lastPosition = s.framePosition = c->anchoredPosition;
  }
  Vec2 position = c->anchoredPosition;
  if (!s.dragging) {
    Vec2 over = Overshoot(Vec2(0));
    bool scrolls[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; axis++) {
      float& speed = s.velocity[axis];
      if (!scrolls[axis]) {
        speed = 0;
      } else if (movementType == MovementType::Elastic && over[axis] != 0) {
        if (std::abs(over[axis]) < kSettleDistance) {
          position[axis] += over[axis];
          speed = 0;
        } else {
          // The spring shares `speed` with inertia, so content flung past an edge enters the
          // spring at the speed it had.
          position[axis] = SmoothDamp(position[axis], position[axis] + over[axis], &speed, elasticity, dt);
        }
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.135
        // a speed of 100 falls to about 37 in half a second and 13.5 in a full one.
        speed *= std::pow(decelerationRate, dt);
        if (std::abs(speed) < kStopSpeed) speed = 0;
        position[axis] += speed * dt;
      } else {
        speed = 0;
      }
    }
    // Tests the position about to be set, so clamped content is never placed past the edge first.
    if (movementType == MovementType::Clamped) position += Overshoot(position - c->anchoredPosition);
    if (position != c->anchoredPosition) MoveContentTo(position);
  } else if (inertia) {
    // The finger's speed, smoothed so that one uneven frame does not fling the list.
    Vec2 measured = (position - s.framePosition) / dt;
    // The cap of 1 keeps a long frame from extrapolating beyond the measured speed.
    s.velocity = glm::mix(s.velocity, measured, std::min(dt * kDragSpeedWeight, 1.0f));
  }
  s.framePosition = c->anchoredPosition;
  if (s.framePosition != s.lastPosition) {
    // Updated before raising, so a handler that calls SetNormalizedPosition() does not have its
    // recorded position overwritten.
    s.lastPosition = s.framePosition;
    onValueChanged.Raise(NormalizedPosition());
  }
}

ScrollRect& CreateScrollView(std::string name, Ref<SceneObject> parent, Vec2 size, bool horizontal,
                             bool vertical) {
  SceneObject& root = CreateUiObject(std::move(name), parent);
  root.Get<RectTransform>()->sizeDelta = size;
  ScrollRect& scroll = root.Add<ScrollRect>();
  scroll.horizontal = horizontal;
  scroll.vertical = vertical;

  SceneObject& view = CreateUiObject("Viewport", root.Self());
  view.Get<RectTransform>()->Stretch();
  view.Add<RectMask>();
  // Transparent, but hit: a drag between the items still reaches the scroll view.
  view.Add<Image>().color = Color(0, 0, 0, 0);

  SceneObject& content = CreateUiObject("Content", view.Self());
  RectTransform& rect = *content.Get<RectTransform>();
  // Anchored at the top-left; an axis that does not scroll spans the view.
  rect.anchorMin = {0, vertical ? 1.0f : 0.0f};
  // For a vertical view the anchors are (0, 1) and (1, 1): the width spans the view and the height
  // comes from the fitter.
  rect.anchorMax = {horizontal ? 0.0f : 1.0f, 1};
  rect.pivot = {0, 1};
  rect.anchoredPosition = Vec2(0);
  // Clears the default of 100 by 100, which would be added to the view's size on a spanning axis.
  rect.sizeDelta = Vec2(0);
  ContentSizeFitter& fitter = content.Add<ContentSizeFitter>();
  // Only scrolling axes are fitted; fitting the other would compete with its stretched anchors.
  if (horizontal) fitter.horizontalFit = FitMode::PreferredSize;
  if (vertical) fitter.verticalFit = FitMode::PreferredSize;

  scroll.viewport = Ref<RectTransform>(view.Get<RectTransform>());
  scroll.content = Ref<RectTransform>(&rect);
  return scroll;
}

}  // namespace kb
