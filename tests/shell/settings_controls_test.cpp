// The settings window's parts: volume sliders on the mixer, the record shown in and read from its
// controls, the consent prompt and the tip buttons.
#include <gtest/gtest.h>

#include "content/scene_start.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "core/settings_data.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "shell/change_volume.h"
#include "shell/privacy_policy.h"
#include "shell/tutorial_controls.h"
#include "shell_fixture.h"

namespace kb {
namespace {

class SettingsControlsTest : public ShellTest {
 protected:
  // A scene with a camera, its screen canvas and whatever `more` adds before the start.
  void Build(const std::function<void(SceneStart&, Ref<SceneObject> canvas)>& more = {}) {
    SceneStart scene(World::Get());
    Ref<SceneObject> camera = scene.Create("Main Camera");
    scene.hub().mainCameraPublic = camera->Add<Camera>();
    canvas = ui::ScreenCanvas(camera);
    settings = &scene.settings();
    if (more) more(scene, canvas);
  }
  static std::string SettingsFile() { return ReadText(SettingsData::FilePath()); }
  Ref<SceneObject> canvas;
  Ref<SettingsData> settings;
};

TEST_F(SettingsControlsTest, AVolumeSliderSetsItsGroupsParameterInDecibels) {
  Build();
  World::Get().Frame(1.0f / 60);
  ChangeVolume& volume = World::Get().Create("Slider")->Add<ChangeVolume>();
  const struct {
    MixerGroup group;
    float value, dB;
  } cases[] = {{MixerGroup::Effects, 50, -40}, {MixerGroup::UI, 100, 0}, {MixerGroup::Ambient, 0, -80}};
  for (const auto& c : cases) {
    volume.group = c.group;
    volume.ChangeGroupVolume(c.value);
    EXPECT_FLOAT_EQ(Param(std::string(MixerGroupName(c.group)) + "Volume"), c.dB);
  }
}

// The stored values show in the controls at start without raising their events; a save reads
// the controls back into the record and the file.
TEST_F(SettingsControlsTest, TheRecordShowsInItsControlsAndSavesWhatTheyShow) {
  WriteText(dataDir / SettingsData::kFileName,
            R"({"UIVolume":30,"AmbientVolume":40,"EffectsVolume":50,"slowMotionScale":0.2,"UIScale":50,)"
            R"("ZoomSensitivity":3,"Gore":false,"Mute":true})");
  int raised = 0;
  Build([&](SceneStart&, Ref<SceneObject> screen) {
    SettingsData& s = *settings;
    s.EffectsVolumeSlider = &ui::Slider(screen, "Effects", {.min = 0, .max = 100}, [&](float) { raised++; });
    s.GoreToggle = &ui::Toggle(screen, "Gore", true, [&](bool) { raised++; });
    s.MuteToggle = &ui::Toggle(screen, "Mute", false);
  });
  World::Get().Frame(1.0f / 60);
  EXPECT_EQ(settings->EffectsVolumeSlider->Value(), 50);
  EXPECT_FALSE(settings->GoreToggle->IsOn());
  EXPECT_TRUE(settings->MuteToggle->IsOn());
  EXPECT_EQ(raised, 0);

  settings->EffectsVolumeSlider->SetValue(70);
  settings->MuteToggle->SetIsOn(false);
  settings->SaveVolume();
  EXPECT_EQ(settings->EffectsVolume, 70);
  EXPECT_FALSE(settings->Mute);
  EXPECT_FLOAT_EQ(Param("MasterVolume"), 0);
  EXPECT_NE(SettingsFile().find(R"("EffectsVolume":70)"), std::string::npos);
  EXPECT_NE(SettingsFile().find(R"("Mute":false)"), std::string::npos);
  EXPECT_EQ(settings->UIVolume, 30) << "a value without a control stands";

  settings->Gore = true;  // set by code while the toggle still shows the old value
  settings->SaveVolume();
  EXPECT_TRUE(settings->Gore) << "a control the player did not move undoes nothing";
  EXPECT_TRUE(settings->GoreToggle->IsOn()) << "and shows the new value";
}

// One physics step after the start the consent window opens, until it has been accepted; the
// acceptance is in the file at once.
TEST_F(SettingsControlsTest, ConsentIsAskedAtEveryStartUntilAccepted) {
  Ref<SceneObject> windowSource = World::Get().CreateDormant("Consent");
  windowSource->Add<ApplyPrivacyPolicy>();
  const Template consent = World::Get().MakeTemplate(windowSource);
  auto start = [&] {
    Build([&](SceneStart& scene, Ref<SceneObject>) {
      scene.Create("Prompt")->Add<OpenPrivacyPolicy>().confirmWindow = consent;
    });
  };
  auto opened = [&] { return canvas->FindChild("Consent(Clone)"); };
  start();
  World::Get().Frame(1.0f / 60);
  ASSERT_NE(opened(), nullptr);
  EXPECT_EQ(SettingsFile().find(R"("PrivacyPolicy":true)"), std::string::npos);
  opened()->Get<ApplyPrivacyPolicy>()->Apply();
  EXPECT_NE(SettingsFile().find(R"("PrivacyPolicy":true)"), std::string::npos) << "written at once";

  World::Get().Reset(7);
  start();
  RunFor(0.5);
  EXPECT_EQ(opened(), nullptr);
}

TEST_F(SettingsControlsTest, SkippingTipsMarksAllFourAndWritesTheFileAtOnce) {
  Build();
  World::Get().Frame(1.0f / 60);
  World::Get().Create("Skip")->Add<SkipTutorialButton>().Skip();
  for (const char* key : {"ContextTutorial", "SelectTutorial", "WeaponTutorial", "RotationTutorial"})
    EXPECT_NE(SettingsFile().find(std::string("\"") + key + "\":true"), std::string::npos) << key;
}

TEST_F(SettingsControlsTest, InfoOpensOnTheCanvasOrItsFirstChild) {
  Build();
  Ref<SceneObject> firstChild = World::Get().Create("First", canvas);
  World::Get().Frame(1.0f / 60);
  Ref<SceneObject> popup = World::Get().CreateDormant("Info");
  ShowInfo& info = World::Get().Create("Info button")->Add<ShowInfo>();
  info.infoTutorial = World::Get().MakeTemplate(popup);
  info.Open();
  EXPECT_NE(canvas->FindChild("Info(Clone)"), nullptr);
  info.firstChild = false;
  info.Open();
  EXPECT_NE(firstChild->FindChild("Info(Clone)"), nullptr);
}

}  // namespace
}  // namespace kb
