#include "core/ui/layout_widgets.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/settings_data.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace kb {

// ---- forced rebuild ----

void VerticalLayoutGroupUpdate::OnStart() {
  if (!verticalLayoutGroup) verticalLayoutGroup = Ref<VerticalLayoutGroup>(Get<VerticalLayoutGroup>());
}

void VerticalLayoutGroupUpdate::UpdateLayout() {
  if (World::Get().time.timeScale == 0)
    InstantUpdateLayout();
  else
    StartRoutine(AfterStep());
}

Routine VerticalLayoutGroupUpdate::AfterStep() {
  co_await Wait::PhysicsStep();
  InstantUpdateLayout();
}

void VerticalLayoutGroupUpdate::InstantUpdateLayout() {
  StartRoutine(Rebuild());
}

// Touching the spacing marks the group changed; the nudge is far below anything visible, so the
// group's spacing is 0 for every visible purpose whatever the scene set.
Routine VerticalLayoutGroupUpdate::Rebuild() {
  for (int i = 0; i < kRebuildFrames; i++) {
    co_await Wait::EndOfFrame();
    if (!verticalLayoutGroup) verticalLayoutGroup = Ref<VerticalLayoutGroup>(Get<VerticalLayoutGroup>());
    if (!verticalLayoutGroup) co_return;
    verticalLayoutGroup->spacing = Rng().Range(0.0f, kSpacingNudge);
    verticalLayoutGroup->ForceRebuild();
  }
}

// ---- parent height ----

void UseParentScale::OnStart() {
  if (!thisRect) thisRect = Ref<RectTransform>(Get<RectTransform>());
  if (!parent && thisRect) parent = Ref<RectTransform>(thisRect->ParentRect());
  StartRoutine(Apply());
}

Routine UseParentScale::Apply() {
  co_await Wait::RealSeconds(kDelaySeconds);
  if (!thisRect || !parent) co_return;
  Vec3 p = Object().Position();
  Object().SetPosition(Vec3(p.x, p.y + 2 * thisRect->Size().y, p.z));
  thisRect->sizeDelta = Vec2(thisRect->sizeDelta.x, parent->Size().y);
}

// ---- scroll limit ----

void ScrollClamp::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
  if (scrollRect) decelerationRate = scrollRect->decelerationRate;
}

void ScrollClamp::OnFrame() {
  if (!rectTransform || !scrollRect) return;
  float limit = (Object().ChildCount() - maxButtonsCount) * buttonsSize;
  int axis = vertical ? 1 : 0;
  float v = rectTransform->anchoredPosition[axis];
  // Lower bound first, then upper: with fewer buttons than the view shows the limit is negative
  // and the content is held there.
  auto clampLowFirst = [limit](float x) { return std::min(std::max(x, 0.0f), limit); };
  bool outside;
  if (!inverse) {
    outside = v > limit || v < 0;
    v = clampLowFirst(v);
  } else {
    outside = v < -limit || v > 0;
    v = -clampLowFirst(-v);
  }
  scrollRect->decelerationRate = outside ? 0 : decelerationRate;
  rectTransform->anchoredPosition[axis] = v;
}

// ---- clamped fit ----

void SizeFitterClamped::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
  if (!childsRectTransform && Object().ChildCount() > 0)
    childsRectTransform = Ref<RectTransform>(Object().Child(0).Get<RectTransform>());
}

void SizeFitterClamped::OnFrame() {
  if (!rectTransform || !childsRectTransform) return;
  Vec2 child = childsRectTransform->Size();
  Vec2 view = viewPort ? viewPort->Size() : child;
  float height =
      verticalSize ? std::clamp(child.y, 0.0f, std::max(view.y, 0.0f)) : rectTransform->sizeDelta.y;
  float width =
      horizontalSize ? std::clamp(child.x, 0.0f, std::max(view.x, 0.0f)) : rectTransform->sizeDelta.x;
  verticalValue = height;
  horizontalValue = width;
  rectTransform->sizeDelta = Vec2(width, height);
  rectTransform->anchoredPosition.y = -0.5f * rectTransform->Size().y;
}

// ---- children width ----

void ChangeChildrenWidth::OnStart() {
  RectTransform* own = Get<RectTransform>();
  if (!own) return;
  // Read again for each: the first entry is its own rectangle, which may change its width.
  for (RectTransform* r : Object().GetAllInChildren<RectTransform>())
    r->sizeDelta = Vec2(own->Size().x, r->sizeDelta.y);
}

// ---- canvas scale ----

void UIScaler::OnStart() {
  if (!canvasScaler) canvasScaler = Ref<CanvasScaler>(Get<CanvasScaler>());
}

void UIScaler::OnFrame() {
  if (!canvasScaler) return;
  if (!GlobalSetting::settings) return;
  float uiScale = GlobalSetting::settings->UIScale;
  float side = (defResolusion - uiScale) * kUnitsPerStep;
  // A setting at or past the default resolution would give no canvas at all: keep the last one.
  if (!std::isfinite(side) || side <= 0) return;
  canvasScaler->referenceResolution = Vec2(side, side * 9 / 16);
}

// ---- parallax ----

void UIParalax::OnStart() {
  if (root) lastPos = root->Position();
}

void UIParalax::OnFrame() {
  if (!root) return;
  Vec3 now = root->Position();
  Vec3 p = Object().Position();
  Object().SetPosition(Vec3(p.x + paralaxEffect * (lastPos.x - now.x), p.y, p.z));
  lastPos = now;
}

// ---- camera canvas ----

void WorldCanvasToCamera::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
}

void WorldCanvasToCamera::OnFrame() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!rectTransform || !camera) return;
  glm::ivec4 pixels = camera->PixelRect();
  if (pixels.z <= 0 || pixels.w <= 0) return;
  rectTransform->sizeDelta = Vec2(kHeight * pixels.z / pixels.w, kHeight);
}

}  // namespace kb
