#include "content/game/time_buttons.h"

#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/slow_motion.h"
#include "core/ui/time_buttons_view.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace kb {

namespace {

// Pressing toggles the mode; the active one wears the accent frame at full brightness.
TimeButtonLook LookOf(kb::Button& button) {
  TimeButtonLook look;
  look.button = &button;
  look.frame = button.Object().Get<Image>();
  look.normalFrame = GameSprite(ui::Theme::kButtonFrame);
  look.activeFrame = GameSprite(ui::Theme::kAccentFrame);
  look.normalTint = button.normalTint;
  look.activeTint = Color::White();
  return look;
}

}  // namespace

void AddTimeButtons(Ref<SceneObject> bar, Ref<SceneObject> camera) {
  SlowMotion* clock = camera->Get<SlowMotion>();
  if (!clock) return;
  Ref<SlowMotion> target(clock);
  // Toggle asks the ads manager for an interstitial when it pauses, as every pause does.
  kb::Button& pause =
      ui::IconButton(bar, ui::IconSprite("pause"), "Pause button", [target] { target->Toggle(); });
  kb::Button& slow =
      ui::IconButton(bar, ui::IconSprite("slow"), "Slow motion button", [target] { target->ToggleSlow(); });

  auto& view = bar->Add<TimeButtonsView>();
  view.slowMotion = target;
  view.pause = LookOf(pause);
  view.slow = LookOf(slow);
  if (pause.Object().ChildCount() > 0) view.pauseIcon = pause.Object().Child(0).Get<Image>();
  view.pauseSprite = ui::IconSprite("pause");
  view.playSprite = ui::IconSprite("play");
}

}  // namespace kb
