/*
 * Runs the pause window from a component on the menu button's own object. Opening stops the
 * camera's clock and builds the window afresh; closing removes the window and lets the clock run
 * again. Theme steps go to the map loader, while the current theme is read back from the player
 * model, so no index is kept here. Leaving for the main menu goes through the scene changer on the
 * same object, and the window refuses to close once that change has begun.
 */
#include "content/game/pause_menu.h"

#include "content/game/game_screen.h"
#include "content/shell/settings_window.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/slow_motion.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/change_scene.h"
#include "shell/level_asset.h"
#include "shell/map_loader.h"
#include "shell/pause_menu_ui_controller.h"
#include "shell/player_model.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{880, 620};
constexpr float kThemeNameWidth = 420;

// Everything the open window needs, kept on the menu button's object.
class PauseMenu : public Component {
 public:
  Ref<SceneObject> canvas;
  Ref<SlowMotion> clock;
  Ref<MapLoader> mapLoader;
  Ref<PauseMenuUIController> controller;
  Ref<ChangeScene> toMenu;
  SettingsWindowParts settingsWindow;  // opened over this window, which keeps the world still
  // An empty root means closed: Open tests it and Close resets it.
  ui::WindowParts window;
  Ref<Text> themeName;

  void Open();
  void Close();
  void StepTheme(int by);
  void ShowThemeName();
  // Covers the object going away while the window is open, when Close does not run: without this
  // the clock would stay stopped.
  void OnDestroy() override {
    if (clock) clock->stopTime = false;
  }
};

// The stored index may not fit the map at hand, so one out of range counts as 0: a stored 3 on a
// map with two backgrounds gives 0. A map with no backgrounds also gives 0, so the result is not
// proof that a theme exists.
int CurrentThemeIndex(const MapLoader& loader) {
  if (!loader.currentLevelAsset) return 0;
  const int stored =
      EnsurePlayerModel().ReturnBgIndexForMapIndex(int(loader.currentLevelAsset->levelNameType));
  const int count = int(loader.currentLevelAsset->availableBackgrounds.size());
  return stored >= 0 && stored < count ? stored : 0;
}

void PauseMenu::Open() {
  // A second press while the window is up must not build another one over it.
  if (window.root) return;
  if (clock) clock->stopTime = true;
  // The handlers below run long after this call has returned, so they capture a ref by value.
  Ref<PauseMenu> self = this;
  window = ui::Window(canvas, "Paused", kWindowSize, [self] { self->Close(); });
  // Centred over the world, clear of the spawn menu along the right edge.
  window.root->Get<RectTransform>()->anchoredPosition.x = -GameScreen::kSpawnAreaWidth / 2;
  ui::Button(
      window.body, "Resume", [self] { self->Close(); }, ui::ButtonStyle::Accent);

  Ref<SceneObject> themes = ui::Column(window.body);
  themes->name = "Theme controls";
  ui::Caption(themes, "Background");
  Ref<SceneObject> row = ui::Row(themes);
  auto& themeController = row->Add<ChangeThemeUIController>();
  ui::Icon(row, GameSprite("menu/icon_theme"), "Theme icon", ui::Theme::kIconSize);
  themeController.ButtonL =
      &ui::IconButton(row, ui::IconSprite("back"), "Previous theme", [self] { self->StepTheme(-1); });
  Text& name = ui::Label(row, "");
  name.alignment = Alignment::MiddleCenter;
  // A fixed preferred width keeps the arrows from shifting as names of different lengths come up.
  ui::LayoutOf(name.Object()).preferredWidth = kThemeNameWidth;
  themeName = &name;
  themeController.ButtonR =
      &ui::IconButton(row, ui::IconSprite("back"), "Next theme", [self] { self->StepTheme(1); });
  // The next button points the other way: the same arrow, mirrored.
  themeController.ButtonR->Object().Child(0).SetLocalScale(Vec3(-1, 1, 1));
  ShowThemeName();

  // The theme controls are new at each opening, so the controller is pointed at them every time,
  // and its status is updated only once both are set.
  controller->changeThemeButton = themes;
  controller->changeThemeUIController = &themeController;
  controller->UpdateChangeThemeStatus();

  ui::Spacer(window.body);
  Ref<SceneObject> ways = ui::Row(window.body);
  ui::IconTextButton(ways, "settings", "Settings", [self] { OpenSettingsWindow(self->settingsWindow); })
      .Object()
      .name = "Pause settings";
  ui::IconTextButton(ways, "back", "Main menu", [self] {
    if (self->toMenu) self->toMenu->Change();
  });
}

void PauseMenu::Close() {
  if (toMenu && toMenu->Changing()) return;  // the way out is under way: keep still until it loads
  if (window.root) ui::CloseWindow(window);
  // Clears the refs to the closed window, so that the next Open passes its check.
  window = {};
  if (clock) clock->stopTime = false;
}

void PauseMenu::StepTheme(int by) {
  if (!mapLoader || !mapLoader->currentLevelAsset) return;
  const int count = int(mapLoader->currentLevelAsset->availableBackgrounds.size());
  if (count < 2) return;
  // The remainder of a negative number is negative in C++, hence the added count. With three
  // themes, stepping back from 0 gives -1, then 2; stepping on from 2 gives 0, then 3, then 0.
  const int next = ((CurrentThemeIndex(*mapLoader) + by) % count + count) % count;
  mapLoader->ChangeMapBackground(next);
  // Reads the index back from the player model, so it must come after the change.
  ShowThemeName();
}

void PauseMenu::ShowThemeName() {
  if (!themeName || !mapLoader || !mapLoader->currentLevelAsset) return;
  const LevelBackgroundAsset* theme = ThemeAt(*mapLoader->currentLevelAsset, CurrentThemeIndex(*mapLoader));
  themeName->text = theme ? theme->backgroundName : "";
}

}  // namespace

void AddPauseMenu(const GameScreen& screen, Ref<SceneObject> camera, Ref<MapLoader> mapLoader,
                  Ref<Animator> transition, const SettingsWindowParts& settingsWindow) {
  // The button starts without a handler because the component it opens does not exist yet; the
  // handler is subscribed at the end, when every field is set.
  kb::Button& button = ui::IconButton(screen.topBar, GameSprite("menu/icon_menu"), "Pause menu button", {});
  SceneObject& object = button.Object();
  auto& menu = object.Add<PauseMenu>();
  menu.canvas = screen.canvas;
  menu.clock = camera->Get<SlowMotion>();
  menu.mapLoader = mapLoader;
  menu.settingsWindow = settingsWindow;
  auto& controller = object.Add<PauseMenuUIController>();
  controller.mapLoader = mapLoader;
  menu.controller = &controller;
  auto& change = object.Add<ChangeScene>();
  change.sceneName = "MainMenu";
  change.transition = transition;
  menu.toMenu = &change;
  Ref<PauseMenu> target = &menu;
  button.onClick.Subscribe(target, [target] { target->Open(); });
}

}  // namespace kb
