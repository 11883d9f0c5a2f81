#include "interaction/joints/constraint_view.h"

#include "core/global_setting.h"
#include "devices/activation_rope.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

void ConstraintView::OnStart() {
  subscription_ =
      GlobalSetting::onRopeViewModeChanged.Subscribe(Ref<Component>(*this), [this] { SetViewMode(); });
}

void ConstraintView::OnDestroy() {
  GlobalSetting::onRopeViewModeChanged.Unsubscribe(subscription_);
}

void ConstraintView::ShowLine(bool show) {
  if (auto* renderer = Get<ConstraintLineRenderer>()) {
    // A hidden activation wire keeps watching for its receiver, so that the link still goes when
    // the receiver does; it only stops following its ends (see ActivationRope::OnFrame).
    renderer->SetEnabled(show || dynamic_cast<ActivationRope*>(renderer) != nullptr);
    // The end marks are drawn by sprites on the end points.
    for (const Ref<SceneObject>& end : {renderer->Point1, renderer->Point3})
      if (end)
        if (auto* mark = end->Get<SpriteRenderer>()) mark->SetEnabled(show);
  }
  if (auto* line = Get<LineRenderer>()) line->SetEnabled(show);
}

void ConstraintView::ShowSprite(bool show) {
  if (auto* sprite = Get<SpriteRenderer>()) sprite->SetEnabled(show);
}

void ConstraintView::SetViewMode() {
  using Mode = GlobalSetting::RopeViewMode;
  const bool hasLine = Get<ConstraintLineRenderer>() != nullptr;
  switch (GlobalSetting::ropeViewMode) {
    case Mode::All:
      hasLine ? ShowLine(true) : ShowSprite(true);
      break;
    case Mode::NoActivations: {
      const auto* line = Get<ConstraintLineRenderer>();
      if (!line)
        ShowSprite(true);
      else
        ShowLine(typeid(*line) != typeid(ActivationRope));
      break;
    }
    case Mode::None:
      hasLine ? ShowLine(false) : ShowSprite(false);
      break;
  }
}

}  // namespace kb
