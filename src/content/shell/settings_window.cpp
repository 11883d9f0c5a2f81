#include "content/shell/settings_window.h"

#include <array>
#include <string>

#include "content/scene_start.h"
#include "content/shell/info_window.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "core/ui/messages.h"
#include "core/ui/smooth_panels.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "shell/change_settings_window.h"
#include "shell/change_volume.h"
#include "shell/tutorial_controls.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{1240, 900};
constexpr std::array<const char*, 3> kTabNames{"Sound", "Display", "Game"};
constexpr float kChosenTabShare = 1;  // extra flexible width of the chosen tab: twice a tab's share

// Lights the chosen tab's button, dims the others; fades the backdrop in each time the window opens.
class SettingsTabs : public Component {
 public:
  std::vector<Ref<kb::Button>> buttons;
  std::vector<Ref<UISmoothLayout>> widths;  // one per tab: the chosen tab eases wider
  Ref<ChangeSettingsWindow> pages;
  Ref<UISmoothColor> shade;  // the backdrop's dim, clear at rest
  int chosenTab = 0;

  // One frame late: the panels take their rest values before their first frame, and a command
  // given before that would be forgotten.
  void OnEnable() override { StartRoutine(FadeIn()); }
  Routine FadeIn() {
    co_await Wait::NextFrame();
    if (shade) shade->Open();
    Widen();
  }
  void Widen() {
    for (size_t i = 0; i < widths.size(); i++)
      if (UISmoothLayout* width = widths[i].Get()) int(i) == chosenTab ? width->Open() : width->Close();
  }
  // Straight back to clear, so that the next opening fades in from nothing.
  void ClearShade() {
    UISmoothColor* s = shade.Get();
    if (!s) return;
    if (Image* image = s->Get<Image>()) image->color = s->startColor;
    s->Close();
  }

  void Show(int index) {
    if (pages) pages->ChangeWindow(index);
    chosenTab = index;
    Widen();
    for (size_t i = 0; i < buttons.size(); i++) {
      kb::Button* button = buttons[i].Get();
      if (!button) continue;
      const bool chosen = int(i) == index;
      if (Image* frame = button->Get<Image>())
        frame->sprite = GameSprite(chosen ? ui::Theme::kAccentFrame : ui::Theme::kButtonFrame);
      if (Text* label = button->Object().GetInChildren<Text>())
        label->color = chosen ? ui::Theme::OnAccentColor() : ui::Theme::TextColor();
    }
  }
};

// A saved change: the settings record reads every control and writes the file.
std::function<void(bool)> SaveOnToggle(Ref<SettingsData> settings) {
  return [settings](bool) {
    if (settings) settings->SaveVolume();
  };
}

// A rising message, so that a button with no other visible effect is seen to have worked.
void Tell(const char* message) {
  Logger* logger = GlobalSetting::logger.Get();
  if (!logger) return;
  logger->Object().SetAsLastSibling();  // over the window it answers
  logger->Log(message);
}

Ref<SceneObject> Page(Ref<SceneObject> body, const char* name) {
  Ref<SceneObject> page = ui::Column(body);
  page->name = std::string(name) + " page";
  ui::LayoutOf(*page).flexibleHeight = 1;
  return page;
}

void SoundPage(Ref<SceneObject> page, SettingsData& settings, Ref<SettingsData> settingsRef) {
  const auto volume = [&](const char* label, MixerGroup group, Ref<Slider>& field) {
    auto& mixerLink = page->Add<ChangeVolume>();  // one per slider, on the page
    mixerLink.group = group;
    Ref<ChangeVolume> link = &mixerLink;
    kb::Slider& slider = ui::Slider(
        page, label, {.min = 0, .max = SettingsData::kMaxVolume, .value = 100, .wholeNumbers = true},
        [link](float v) { link->ChangeGroupVolume(v); });
    field = &slider;
  };
  volume("Interface", MixerGroup::UI, settings.UIVolumeSlider);
  volume("Ambience", MixerGroup::Ambient, settings.AmbientVolumeSlider);
  volume("Effects", MixerGroup::Effects, settings.EffectsVolumeSlider);
  settings.MuteToggle = &ui::Toggle(page, "Mute all sound", false, SaveOnToggle(settingsRef));
}

void DisplayPage(Ref<SceneObject> page, SettingsData& settings, Ref<SettingsData> settingsRef) {
  // Read when the window closes: the interface does not grow under the finger that drags it.
  settings.UIScaleSlider = &ui::Slider(page, "UI size",
                                       {.min = SettingsData::kMinUIScale,
                                        .max = SettingsData::kMaxUIScale,
                                        .value = 50,
                                        .wholeNumbers = true});
  settings.BloomToggle = &ui::Toggle(page, "Bloom", true, SaveOnToggle(settingsRef));
  settings.VignetteToggle = &ui::Toggle(page, "Vignette", true, SaveOnToggle(settingsRef));
  settings.GoreToggle = &ui::Toggle(page, "Blood and wounds", true, SaveOnToggle(settingsRef));
  settings.DecalsToggle = &ui::Toggle(page, "Stains and scorch marks", true, SaveOnToggle(settingsRef));
  settings.CameraShakeToggle = &ui::Toggle(page, "Camera shake", true, SaveOnToggle(settingsRef));
}

void GamePage(Ref<SceneObject> page, SettingsData& settings, Ref<SettingsData> settingsRef) {
  settings.SlowMotionSlider =
      &ui::Slider(page, "Slow-mo", {.min = 0.05f, .max = SettingsData::kMaxSlowMotionScale, .value = 0.1f});
  settings.ZoomSensitivitySlider =
      &ui::Slider(page, "Zoom", {.min = 1, .max = 10, .value = 4, .decimals = 1});
  settings.ExplosionChainReactionToggle =
      &ui::Toggle(page, "Explosions set off explosives", true, SaveOnToggle(settingsRef));
  settings.DropOnDeathToggle = &ui::Toggle(page, "The dead let go", true, SaveOnToggle(settingsRef));

  Ref<SceneObject> tips = ui::Row(page);
  tips->name = "Tip buttons";
  ui::Caption(tips, "Tips");
  ui::Spacer(tips);
  ui::Button(tips, "Show tips again",
             [settingsRef] {
               if (settingsRef) settingsRef->ResetTutorial();
             })
      .Object()
      .name = "Show tips again";
  auto& skip = tips->Add<SkipTutorialButton>();
  Ref<SkipTutorialButton> skipRef = &skip;
  ui::Button(tips, "Skip tips",
             [skipRef] {
               skipRef->Skip();
               Tell("No more tips");
             })
      .Object()
      .name = "Skip tips";
  auto& info = tips->Add<ShowInfo>();
  info.infoTutorial = InfoWindowTemplate();
  info.firstChild = true;
  Ref<ShowInfo> infoRef = &info;
  ui::Button(tips, "How to play", [infoRef] { infoRef->Open(); }).Object().name = "How to play";
}

}  // namespace

SettingsWindowParts AddSettingsWindow(SceneStart& scene, Ref<SceneObject> canvas) {
  SettingsData& settings = scene.settings();
  Ref<SettingsData> settingsRef = &settings;

  SceneObject& backdrop = CreateUiObject("Settings backdrop", canvas);
  backdrop.Get<RectTransform>()->Stretch();
  Image& dim = ui::AddFrame(backdrop, ui::Theme::kDimFrame);  // modal: takes every touch outside the window
  auto& shade = backdrop.Add<UISmoothColor>();
  shade.targetColor = dim.color;
  dim.color.a = 0;  // the rest colour: the dim eases in as the window opens
  Ref<SceneObject> root = backdrop.Self();
  // Closing keeps what the controls show: the record reads them and writes the file.
  ui::WindowParts window = ui::Window(root, "Settings", kWindowSize, [root, settingsRef] {
    if (settingsRef) settingsRef->SaveVolume();
    if (root->ChildCount() > 0)
      if (auto* tabs = root->Child(0).Get<SettingsTabs>()) tabs->ClearShade();
    root->SetActive(false);
  });
  window.closeButton->Object().name = "Close settings";

  auto& tabs = window.root->Add<SettingsTabs>();
  tabs.shade = &shade;
  auto& pages = window.root->Add<ChangeSettingsWindow>();
  tabs.pages = &pages;
  Ref<SettingsTabs> tabsRef = &tabs;
  Ref<SceneObject> tabRow = ui::Row(window.body);
  tabRow->name = "Tabs";
  for (int i = 0; i < int(kTabNames.size()); i++) {
    kb::Button& tab = ui::Button(tabRow, kTabNames[i], [tabsRef, i] { tabsRef->Show(i); });
    tab.Object().name = std::string(kTabNames[i]) + " tab";
    tabs.buttons.push_back(&tab);
    // The tabs share the row's width; the chosen one takes a larger share.
    LayoutElement& width = ui::LayoutOf(tab.Object());
    width.flexibleWidth = 1;
    auto& grow = tab.Object().Add<UISmoothLayout>();
    grow.element = &width;
    grow.targetPos = Vec2(kChosenTabShare, 0);
    tabs.widths.push_back(&grow);
  }

  Ref<SceneObject> sound = Page(window.body, "Sound");
  SoundPage(sound, settings, settingsRef);
  Ref<SceneObject> display = Page(window.body, "Display");
  DisplayPage(display, settings, settingsRef);
  Ref<SceneObject> game = Page(window.body, "Game");
  GamePage(game, settings, settingsRef);
  pages.windows = {sound, display, game};
  settings.changeSettingsWindow = &pages;
  tabs.Show(0);

  backdrop.SetActive(false);
  return {root};
}

void OpenSettingsWindow(const SettingsWindowParts& parts) {
  if (!parts.root) return;
  parts.root->SetActive(true);
  parts.root->SetAsLastSibling();
  if (SceneObject* window = parts.root->ChildCount() ? &parts.root->Child(0) : nullptr)
    if (auto* tabs = window->Get<SettingsTabs>()) tabs->Show(0);
}

}  // namespace kb
