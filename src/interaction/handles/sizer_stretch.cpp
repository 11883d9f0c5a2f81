/*
 * Turns a pointer drag on a resize handle into a new local scale for its target, and animates the
 * handle's bar between drags. OnStretchStart records the pointer, the grip, the centre, the bar's
 * size and the target's scale; OnStretch measures against those records instead of adding to the
 * previous step, so it needs a start before it. OnStretchEnd hands the bar back to the animation
 * in OnFrame. When there is a selection and no target, the start puts the selected objects under a
 * temporary group, which is the target until the end dissolves it; the overlay's target is updated
 * along with it.
 */
#include "interaction/handles/sizer_stretch.h"

#include <algorithm>
#include <cmath>

#include "core/auto_mass.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/ui/ui_easing.h"
#include "interaction/handles/set_ui_object_pos.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

const Camera* MainCamera() {
  return GlobalSetting::mainCamera.Get();
}

// The screen canvas is the main camera's first child.
Vec2 CanvasSize() {
  const Camera* camera = MainCamera();
  // A missing camera, child or RectTransform is passed on as null and ends in the 1920 x 1080
  // fallback.
  SceneObject* canvas = camera && camera->Object().ChildCount() > 0 ? &camera->Object().Child(0) : nullptr;
  const RectTransform* rect = canvas ? canvas->Get<RectTransform>() : nullptr;
  return rect ? rect->Size() : Vec2(1920, 1080);
}

// std::clamp lets NaN through, because comparisons with NaN are false, so OnStretch needs this
// test before it clamps and stores a scale.
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

const std::vector<Ref<SceneObject>>& SizerStretch::TrgObjects() const {
  // Static because a reference to it is returned. Without an overlay the handle sees an empty
  // selection, and callers need no null check.
  static const std::vector<Ref<SceneObject>> kNone;
  const SetUIObjectPos* overlay = setUIObjectPos.Get();
  return overlay ? overlay->TrgObjects() : kNone;
}

float SizerStretch::BarLength() const {
  const RectTransform* bar = mainRect.Get();
  return bar ? (vertical ? bar->sizeDelta.y : bar->sizeDelta.x) : 0;
}

void SizerStretch::SetBarLength(float length) {
  RectTransform* bar = mainRect.Get();
  if (!bar) return;
  (vertical ? bar->sizeDelta.y : bar->sizeDelta.x) = length;
}

// The clock restarts with the two ends because OnFrame derives the length from all three; with an
// old clock the bar would jump straight to the new target.
void SizerStretch::RestartBar(float from, float to) {
  start = from;
  target = to;
  timeStartedLerping = kit::UnscaledNow();
}

void SizerStretch::Close() {
  if (!bothSides) RestartBar(target, 0);
}

void SizerStretch::OnStart() {
  timeStartedLerping = kit::UnscaledNow();
  // The bar starts at 0 and OnFrame grows it to `target`. The corner handle keeps its size, which
  // its drags are measured from.
  if (!bothSides) SetBarLength(0);
  if (!setUIObjectPos && mainObject) setUIObjectPos = Ref<SetUIObjectPos>(mainObject->Get<SetUIObjectPos>());
  if (SetUIObjectPos* overlay = setUIObjectPos.Get()) {
    // The overlay's target replaces whatever was set here, while a rect transform already assigned
    // is kept.
    trgObject = overlay->trgObject;
    if (!mainObjectRectTransform) mainObjectRectTransform = overlay->rectTrasform;
  }
  if (trgObject) properties = Ref<Properties>(trgObject->Get<Properties>());
}

void SizerStretch::OnFrame() {
  const SetUIObjectPos* overlay = setUIObjectPos.Get();
  // `target != 0` lets this run once: restarting on every frame would keep resetting the clock,
  // and the bar would never shrink.
  if (overlay && overlay->isDetroying && target != 0 && !bothSides) RestartBar(target, 0);
  // During a drag BarScale sets the length itself, and the animation would overwrite it.
  if (isStreching || bothSides) return;
  if (BarLength() != target)
    SetBarLength(start + (target - start) * kit::SmoothStepSince(timeStartedLerping, lerpTime));
}

// ---- the drag ----

void SizerStretch::OnStretchStart(Vec2 pointer) {
  isStreching = true;
  // The group must exist before the scale and the mirroring are read below, since both come from
  // trgObject, which FormGroup sets.
  if (!TrgObjects().empty() && !trgObject) FormGroup();
  mainRectStartPos = pointer;
  if (button) gripStart_ = Vec2(button->Object().Position());
  centreStart_ = mainObjectRectTransform ? Vec2(mainObjectRectTransform->Object().Position()) : pointer;
  if (trgObject) startObjectDist = Vec2(trgObject->LocalScale());
  if (mainRect) startDist = mainRect->sizeDelta;
  inverse = trgObject && trgObject->LocalScale().x < 0;
}

void SizerStretch::FormGroup() {
  const std::vector<Ref<SceneObject>>& entries = TrgObjects();
  Vec3 sum(0);
  int count = 0;
  for (const Ref<SceneObject>& entry : entries) {
    if (!entry) continue;
    sum += entry->Position();
    count++;
  }
  // With every entry gone trgObject stays empty, and OnStretch then ignores the drag.
  if (count == 0) return;
  Vec3 middle = sum / float(count);
  Ref<SceneObject> group = resizerContainer ? World::Get().Instantiate(resizerContainer, middle)
                                            : World::Get().Create("Resize Group");
  group->SetPosition(middle);
  for (const Ref<SceneObject>& entry : entries) {
    if (!entry) continue;
    // Whole hierarchies move, not just the selected parts. If two entries share a root, the second
    // finds the group as its root and is skipped.
    SceneObject& root = entry->Root();
    if (&root != group.Get()) root.SetParent(group, true);
  }
  trgObject = group;
  if (SetUIObjectPos* overlay = setUIObjectPos.Get()) overlay->trgObject = group;
  // Collected after the reparenting, because the search covers the group's children.
  propertieses.clear();
  for (Properties* each : group->GetAllInChildren<Properties>(true)) propertieses.emplace_back(each);
}

void SizerStretch::OnStretch(Vec2 pointer) {
  SceneObject* object = trgObject.Get();
  const Camera* camera = MainCamera();
  if (!isStreching || !object || !camera || !Finite(pointer)) return;
  float size = camera->orthographicSize;
  Vec3 scale = bothSides ? CornerScale(pointer, size) : BarScale(pointer, size);
  if (!Finite(Vec2(scale))) return;
  // The width is limited by magnitude and then gets its starting sign back: on a mirrored target
  // -0.05 becomes 0.1 and is stored as -0.1.
  scale.x = std::clamp(std::abs(scale.x), kMinScale, kMaxScale);
  scale.y = std::clamp(scale.y, kMinScale, kMaxScale);
  if (inverse) scale.x = -scale.x;
  // The depth scale stays 1: a zero would make the object's transform impossible to invert.
  scale.z = 1;
  object->SetLocalScale(scale);
  RefitColliders();
}

// Both axes share the averaged size m, which keeps the proportions. Take a 100 x 100 square, a
// 1920 x 1080 canvas and a drag of 0.1 of the viewport each way: m = (132 + 118) / 2 = 125. At
// orthographic size 5 the growth is 25 / 50 * 5 = 2.5, so a 1 x 2 target becomes 3.5 x 7.
Vec3 SizerStretch::CornerScale(Vec2 pointer, float size) const {
  const Camera* camera = MainCamera();
  Vec2 d = camera->ScreenToViewport(pointer) - camera->ScreenToViewport(mainRectStartPos);
  Vec2 canvas = CanvasSize();
  float m =
      ((startDist.x + d.x * canvas.x / kCornerShare) + (startDist.y + d.y * canvas.y / kCornerShare)) / 2;
  // The start width's magnitude, so that an outward drag enlarges a mirrored target too.
  float width = std::abs(startObjectDist.x);
  // The height formula divides by the width, so a target of zero width keeps its starting scale.
  if (width <= 0) return Vec3(startObjectDist, 1);
  float grow = (m - startDist.x) / kUnitsPerSize * size;
  float height = startObjectDist.y + size * (m - startDist.y) / kUnitsPerSize * (startObjectDist.y / width);
  // Floored here because OnStretch takes the absolute value: a width of -2 would otherwise come
  // out as 2.
  return Vec3(std::max(width + grow, kMinScale), height, 1);
}

Vec3 SizerStretch::BarScale(Vec2 pointer, float size) {
  Vec3 current = trgObject->LocalScale();
  // Measured against the centre and the grip where the drag began: the grip follows the bar, and
  // the overlay follows the target, which moves as it grows (off the ground, say). Against the
  // moving centre each step would undo part of the last one and the scale would swing.
  Vec2 centre = centreStart_;
  Vec2 axis = gripStart_ - centre;
  float axisLength2 = glm::dot(axis, axis);
  // Written as a negation so that NaN is caught along with a grip that lies on the centre.
  if (!(axisLength2 > 0)) return current;
  // The pointer's place along the line from the centre (0) to the grip (1); movement across that
  // line has no effect. With a bar of 70, t = 1.5 gives 105, which at orthographic size 5 adds 35
  // / 50 * 5 = 3.5 to the scale.
  float t = glm::dot(axis, pointer - centre) / axisLength2;
  bool selection = !TrgObjects().empty();
  if (vertical) {
    float height = std::clamp(t * startDist.y, kShortest, kLongest);
    SetBarLength(height);
    float y = (height - startDist.y) / kUnitsPerSize * size + startObjectDist.y;
    // A selection takes the same value on both axes, so its members keep their proportions; a
    // single target changes on one axis only.
    return selection ? Vec3(y, y, 1) : Vec3(current.x, y, 1);
  }
  float width = std::clamp(t * startDist.x, kShortest, kLongest);
  SetBarLength(width);
  // The width's magnitude changes, floored before the sign goes back on: a shrink past zero
  // would otherwise come out of the limits' magnitude as a growth.
  float s = current.x < 0 ? -1.0f : 1.0f;
  float magnitude = std::abs(startObjectDist.x) + (width - startDist.x) / kUnitsPerSize * size;
  float x = s * std::max(magnitude, kMinScale);
  return selection ? Vec3(x, x, 1) : Vec3(x, current.y, 1);
}

void SizerStretch::RefitColliders() {
  if (Properties* single = properties.Get()) single->ResizeColliders();
  for (const Ref<Properties>& each : propertieses)
    if (each) each->ResizeColliders();
}

void SizerStretch::OnStretchEnd() {
  if (trgObject)
    if (AutoMass* mass = trgObject->Get<AutoMass>()) mass->CalculateMass();
  inverse = false;
  isStreching = false;
  // Starts from the length the drag left, so the bar glides back without a jump.
  RestartBar(BarLength(), kRestLength);
  if (!TrgObjects().empty() && trgObject) DissolveGroup();
}

void SizerStretch::DissolveGroup() {
  // A copy, because trgObject is cleared before the overlay's target is compared with it. Each
  // SetParent takes the first child out of the list, so Child(0) is the next one, and the group is
  // empty when it is destroyed.
  Ref<SceneObject> group = trgObject;
  while (group->ChildCount() > 0) group->Child(0).SetParent({}, true);
  World::Get().Destroy(group);
  trgObject = {};
  propertieses.clear();
  if (SetUIObjectPos* overlay = setUIObjectPos.Get(); overlay && overlay->trgObject == group)
    overlay->trgObject = {};
}

}  // namespace kb
