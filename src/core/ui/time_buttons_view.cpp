/*
 * Reads the clock late in the frame and dresses the pause and slow buttons from two tests on it,
 * so the look follows a change in SlowMotion whoever made it. OnStart takes the main camera's
 * clock unless one is already set; without a clock the buttons keep their looks.
 */
#include "core/ui/time_buttons_view.h"

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace kb {

bool TimeButtonsView::ShowsPaused(const SlowMotion& clock) {
  return clock.stopTime || clock.target == 0;
}

bool TimeButtonsView::ShowsSlowed(const SlowMotion& clock) {
  // A paused world is not slowed, even when the slow scale is 0.
  return !ShowsPaused(clock) && clock.target == clock.slowMotionScale;
}

void TimeButtonsView::OnStart() {
  if (slowMotion) return;
  if (Camera* camera = GlobalSetting::mainCamera.Get()) slowMotion = camera->Get<SlowMotion>();
}

void TimeButtonsView::OnLateFrame() {
  const SlowMotion* clock = slowMotion.Get();
  if (!clock) return;
  const bool paused = ShowsPaused(*clock);
  Show(pause, paused);
  Show(slow, ShowsSlowed(*clock));
  if (Image* icon = pauseIcon.Get()) icon->sprite = paused ? playSprite : pauseSprite;
}

// No previous state is remembered, so a sprite or tint changed in `look` shows at the next late
// frame.
void TimeButtonsView::Show(TimeButtonLook& look, bool active) {
  if (Image* frame = look.frame.Get()) frame->sprite = active ? look.activeFrame : look.normalFrame;
  if (Button* button = look.button.Get()) button->normalTint = active ? look.activeTint : look.normalTint;
}

}  // namespace kb
