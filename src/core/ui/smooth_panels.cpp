/*
 * Eases colours, layout weights, positions and sizes between a rest and an open value, and moves a
 * wipe band across the canvas. In the panels, Open and Close hand a target to Command, which
 * stamps the time and captures the current value as the start; OnFrame, or the Slide routine, then
 * recomputes the value from start, target and elapsed time. The rest value has to be recorded
 * before the first command, since closing returns to it and HeadedForRest compares with it. The
 * wipe band stands apart: it stores the time its sweep ends and counts down to it.
 */
#include "core/ui/smooth_panels.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/ui/layout_widgets.h"
#include "core/ui/ui_easing.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

using kit::SameValue;
using kit::SmoothStepSince;
using kit::UnscaledNow;

// ---- shared ----

float SmoothPanelBase::Duration() const {
  return customLerpSpeed ? lerpTime : GlobalSetting::menuLerpTime;
}

void SmoothPanelBase::Toggle() {
  if (HeadedForRest())
    Open();
  else
    Close();
  FlipAnimatorToggle();
}

// Open and Close do not come through here, so calling them directly leaves the controller's bool
// and `toggle` as they were.
void SmoothPanelBase::FlipAnimatorToggle() {
  if (!animator) return;
  animator->SetBool("Toggle", toggle);
  toggle = !toggle;
}

void SmoothPanelWithObject::ArmDeactivation() {
  if (deactivate && deactivateOnClose) StartRoutine(Arm());
}

Routine SmoothPanelWithObject::Arm() {
  co_await Wait::RealSeconds(kArmDelaySeconds);
  started = true;
}

void SmoothPanelWithObject::ApplyDeactivation(bool atRest) {
  if (!started || !deactivate || !deactivateOnClose || !deactivatedObject) return;
  // The object should be active exactly when the panel is not at rest, so equal values mean a
  // change is due. SetActive is thus called on a change and not on every frame.
  if (deactivatedObject->ActiveSelf() == atRest) deactivatedObject->SetActive(!atRest);
}

// ---- colour ----

void UISmoothColor::OnStart() {
  image = Ref<Image>(Get<Image>());
  startColor = image ? image->color : Color::White();
  start = target = startColor;
  ArmDeactivation();
}

void UISmoothColor::OnFrame() {
  if (!image) return;
  if (!SameValue(image->color, target)) {
    // A quarter of the way through the duration smoothstep gives 0.156 and its root 0.395; 0 and 1
    // map to themselves, so the ends of the ease stay put.
    float f = std::sqrt(SmoothStepSince(timeStartedLerping, Duration()));
    image->color = Lerp(start, target, f);
  }
  // Tested after the write above, so the same frame that brings the colour back to rest also hides
  // the object.
  ApplyDeactivation(SameValue(image->color, startColor));
}

void UISmoothColor::Command(Color to) {
  timeStartedLerping = UnscaledNow();
  target = to;
  start = image ? image->color : startColor;
}

void UISmoothColor::Open() {
  Command(targetColor);
}
void UISmoothColor::Close() {
  Command(startColor);
}
bool UISmoothColor::HeadedForRest() const {
  return SameValue(target, startColor);
}

// ---- layout ----

void UISmoothLayout::OnStart() {
  startPos = start = target = Current();
  ArmDeactivation();
}

Vec2 UISmoothLayout::Current() const {
  return element ? Vec2(element->flexibleWidth, element->flexibleHeight) : startPos;
}

void UISmoothLayout::OnFrame() {
  if (!element) return;
  Vec2 now = Current();
  if (glm::length(now - target) > 0) {
    float f = std::sqrt(SmoothStepSince(timeStartedLerping, Duration()));
    Vec2 v = start + (target - start) * f;
    element->flexibleWidth = v.x;
    element->flexibleHeight = v.y;
  }
  ApplyDeactivation(SameValue(Current(), startPos));
}

void UISmoothLayout::Command(Vec2 to) {
  timeStartedLerping = UnscaledNow();
  target = to;
  start = Current();
}

void UISmoothLayout::Open() {
  Command(startPos + targetPos);
}
void UISmoothLayout::Close() {
  Command(startPos);
}
bool UISmoothLayout::HeadedForRest() const {
  return SameValue(target, startPos);
}

// ---- slide ----

void UISmoothSlide::DeclareMessages(Messages<UISmoothSlide>& m) {
  // DelayedClose invokes this message by its string, so the two names must stay identical.
  m.On("Close", &UISmoothSlide::Close);
}

void UISmoothSlide::OnStart() {
  if (rectTransform) startPos = rectTransform->anchoredPosition;
  start = target = startPos;
  if (deactivate) SetListActive(false);
}

void UISmoothSlide::SetListActive(bool active) {
  for (const Ref<SceneObject>& o : deactivateList)
    if (o) o->SetActive(active);
}

void UISmoothSlide::Command(Vec2 to) {
  timeStartedLerping = UnscaledNow();
  target = to;
  start = rectTransform ? rectTransform->anchoredPosition : startPos;
  StartRoutine(Slide());
}

void UISmoothSlide::Open() {
  if (hold || !Object().ActiveInHierarchy()) return;
  Command(startPos + targetPos);
  // The list appears as soon as opening begins, while Slide hides it only after a close has
  // arrived.
  if (deactivate) SetListActive(true);
}

void UISmoothSlide::Close() {
  if (hold) return;
  Command(startPos);
}

void UISmoothSlide::Toggle() {
  // Open and Close would ignore the call while held, but the base Toggle would still flip the
  // animator's bool, so the test has to come first.
  if (!hold) SmoothPanelBase::Toggle();
}

bool UISmoothSlide::HeadedForRest() const {
  return SameValue(target, startPos);
}

void UISmoothSlide::DelayedClose(float dt) {
  // A delay that is not finite counts as 0, and the clamp below does the same for a negative one.
  // `hold` is tested when Close finally runs, not here.
  if (!std::isfinite(dt)) dt = 0;
  Invoke("Close", std::max(dt, 0.0f));
}

// Several of these may run at once after quick commands: they all compute the same value from the
// shared fields, so the extra ones only repeat a write.
Routine UISmoothSlide::Slide() {
  while (true) {
    co_await Wait::EndOfFrame();
    // Tested after each wait, because the rectangle may have gone while the routine was suspended.
    if (!rectTransform) co_return;
    if (glm::length(rectTransform->anchoredPosition - target) <= 0) break;
    isMoving = true;
    rectTransform->anchoredPosition =
        start + (target - start) * SmoothStepSince(timeStartedLerping, Duration());
  }
  isMoving = false;
  // The loop ends on arrival at either end, so the position tells a finished close from a finished
  // open.
  if (deactivate && SameValue(rectTransform->anchoredPosition, startPos)) SetListActive(false);
}

// ---- size ----

void SmoothOpen::OnCreate() {
  TakeRest();
  if (SceneObject* parent = Object().ParentPtr())
    layoutGroupUpdate = Ref<VerticalLayoutGroupUpdate>(parent->GetInParent<VerticalLayoutGroupUpdate>());
}

// The rest size is taken at creation; a panel given its rectangle only after that takes it on start.
void SmoothOpen::TakeRest() {
  // Both OnCreate and OnStart call this. The flag keeps the second call from taking a moved size
  // as rest and from wiping out a command given in between.
  if (restTaken_ || !rectTransform) return;
  restTaken_ = true;
  startSize = start = target = rectTransform->sizeDelta;
}

void SmoothOpen::OnStart() {
  TakeRest();
  ArmDeactivation();
}

void SmoothOpen::OnFrame() {
  if (!rectTransform) return;
  if (glm::length(rectTransform->sizeDelta - target) > 0) {
    rectTransform->sizeDelta = start + (target - start) * SmoothStepSince(timeStartedLerping, Duration());
    if (layoutGroupUpdate) layoutGroupUpdate->InstantUpdateLayout();
  }
  ApplyDeactivation(SameValue(rectTransform->sizeDelta, startSize));
}

void SmoothOpen::Command(Vec2 to) {
  timeStartedLerping = UnscaledNow();
  target = to;
  start = rectTransform ? rectTransform->sizeDelta : startSize;
}

void SmoothOpen::Open() {
  Command(startSize + targetSize);
}
void SmoothOpen::Close() {
  Command(startSize);
}
bool SmoothOpen::HeadedForRest() const {
  return SameValue(target, startSize);
}

// ---- wipe band ----

void GradientMenu::OnStart() {
  // A sweep runs only while this time lies in the future, so setting it to the present leaves the
  // band still until Open or Close.
  timeStartedLerping = UnscaledNow();
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (camera && camera->Object().ChildCount() > 0)
    canvasRect = Ref<RectTransform>(camera->Object().Child(0).Get<RectTransform>());
  // Without the game's camera (a gallery, a test), the band's own root canvas serves.
  if (!canvasRect && rectTransform)
    if (Canvas* canvas = rectTransform->GetCanvas())
      canvasRect = Ref<RectTransform>(canvas->RootCanvas().Get<RectTransform>());
}

void GradientMenu::Begin(bool closing) {
  invert = closing;
  timeStartedLerping = UnscaledNow() + lerpTime;
}

void GradientMenu::Open() {
  Begin(false);
}
void GradientMenu::Close() {
  Begin(true);
}

// At p = 0 the tangent is about -3.01, which makes a about -0.25, and at p = 1 a is about 1.25.
// The clamps turn both into zero length, so the band is already gone in roughly the first and last
// twentieth of the sweep. That matters because OnFrame stops at the end time and does not draw the
// exact end pose.
GradientMenu::BandPose GradientMenu::PoseAt(float p, Vec2 canvasSize) const {
  // tan stretches the middle: the band is slowest while it covers the screen.
  float a = (std::tan((p - 0.5f) * 2.5f) + 2) / 4;
  int along = vertical ? 1 : 0;
  int across = 1 - along;
  float full = canvasSize[along] + kOverhang;
  BandPose pose;
  pose.sizeDelta[across] = canvasSize[across];
  if (a < 0.5f) {
    // For a canvas 1000 long, full is 1600: a = 0.25 gives length 800 at -800, and a = 0.5 gives
    // length 1600 at 0. The other branch starts from that same pose, so there is no jump between
    // them.
    float length = full * std::clamp(2 * a, 0.0f, 1.0f);
    pose.sizeDelta[along] = length;
    pose.anchoredPosition[along] = length - full;
  } else {
    float length = full * (1 - std::clamp(2 * a - 1, 0.0f, 1.0f));
    pose.sizeDelta[along] = length;
    pose.anchoredPosition[along] = full - length;
  }
  return pose;
}

void GradientMenu::OnFrame() {
  double now = UnscaledNow();
  if (!rectTransform || !canvasRect || timeStartedLerping <= now) return;
  // Written as a negation so that a NaN duration is turned away too, before the division.
  if (!(lerpTime > 0)) return;
  // x is the share of time left and falls from 1 to 0. With lerpTime 2 and 0.5 s left it is 0.25,
  // so p is 0.75 when opening and 0.25 when closing.
  float x = static_cast<float>((timeStartedLerping - now) / lerpTime);
  float p = invert ? x : 1 - x;
  BandPose pose = PoseAt(p, canvasRect->sizeDelta);
  rectTransform->anchoredPosition = pose.anchoredPosition;
  rectTransform->sizeDelta = pose.sizeDelta;
}

}  // namespace kb
