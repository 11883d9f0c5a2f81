#include "content/game/time_buttons.h"

#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/slow_motion.h"
#include "core/ui/time_buttons_view.h"
#include "platform/animation/animator.h"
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

// The time menu's animation: the snail on the slow-motion button rocks, crawling, while the world
// runs slowed (neither paused nor at full speed) and stands still otherwise.
constexpr const char* kSnail = "Slow motion button/Icon";
constexpr float kFullSpeed = 0.99f;  // time scales at or above this are not slowed
constexpr float kStopped = 0.001f;   // and at or below this the world is paused

ControllerRef TimeMenuController() {
  static const ControllerRef controller = [] {
    auto still = std::make_shared<AnimationClip>("Still", 0.0f);
    still->Animate(kSnail, TransformChannel::Angle, {{0, 0}});
    auto crawl = std::make_shared<AnimationClip>("Crawl", 1.2f, true);
    crawl->Animate(kSnail, TransformChannel::Angle, {{0, 0}, {0.3f, -8}, {0.9f, 8}, {1.2f, 0}});
    const char* scale = TimeMenuAnimation::kTimeScaleParameter;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{scale, ParameterType::Float, 1}};
    c->layers = {
        {.states = {
             {.name = "Running",
              .clip = still,
              .transitions = {{.to = "Slowed",
                               .conditions = {{scale, ConditionMode::Less, kFullSpeed},
                                              {scale, ConditionMode::Greater, kStopped}}}}},
             {.name = "Slowed",
              .clip = crawl,
              .transitions = {{.to = "Running", .conditions = {{scale, ConditionMode::Greater, kFullSpeed}}},
                              {.to = "Running", .conditions = {{scale, ConditionMode::Less, kStopped}}}}},
         }}};
    return ControllerRef(c);
  }();
  return controller;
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

  auto& animator = bar->Add<Animator>();
  animator.updateMode = Animator::UpdateMode::Unscaled;  // the snail crawls at its own pace
  animator.controller = TimeMenuController();
  bar->Add<TimeMenuAnimation>().animator = &animator;
}

}  // namespace kb
