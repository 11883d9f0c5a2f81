/*
 * Builds scenes through SceneStart and checks what the hub leaves in GlobalSetting's statics:
 * values copied from its public fields, values that outlive a scene change, and state set from the
 * clock or cleaned up at scene start. The copying happens when the scene start is finished, either
 * by Finish or when the SceneStart goes out of scope, so the checks come after that point. The
 * remaining tests call GlobalSetting's own functions for the view mode and for one-shot sounds.
 */
#include <gtest/gtest.h>

#include "content/scene_start.h"
#include "core/audio_pitch.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "core_fixture.h"
#include "persistence/mod_packer.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"

namespace kb {

namespace {

// Records, at its own creation, what the hub had put into the statics by then.
struct StaticsProbe : Component {
  // Starts at a value the hub is never given here, so a probe that ran too early cannot pass by
  // accident.
  float temperatureSeen = -1;
  bool settingsSeen = false;
  void OnCreate() override {
    temperatureSeen = GlobalSetting::envorimentTemperature;
    settingsSeen = static_cast<bool>(GlobalSetting::settings);
  }
};

// 4410 samples at 44100 per second last 0.1 s, short enough to end well within the half-second
// runs below.
AudioClip ShortClip() {
  return AudioClip::Create(4410, 1, 44100, "click");
}

}  // namespace

using GlobalSettingTest = CoreTest;

TEST_F(GlobalSettingTest, HubIsCreatedFirstAndFillsStaticsBeforeOtherObjects) {
  SceneStart scene(World::Get());
  Ref<SceneObject> probeObject = scene.Create("Probe");  // made before the hub's fields are filled
  StaticsProbe& probe = probeObject->Add<StaticsProbe>();
  Ref<SceneObject> camera = scene.Create("Camera");
  scene.hub().mainCameraPublic = camera->Add<Camera>();
  // Differs from the 20 that a scene gets when it sets nothing, so the probe's reading must come
  // from this field. The probe object was made earlier, yet its OnCreate has to see 35.
  scene.hub().envorimentTemperaturePublic = 35;
  scene.Finish();

  EXPECT_EQ(probe.temperatureSeen, 35);
  EXPECT_TRUE(probe.settingsSeen);
  EXPECT_LT(scene.hub().CreationOrder(), scene.settings().CreationOrder());
  EXPECT_LT(scene.settings().CreationOrder(), probe.CreationOrder());
  EXPECT_EQ(GlobalSetting::mainCamera, scene.hub().mainCameraPublic);
  EXPECT_EQ(GlobalSetting::settings.Get(), &scene.settings());
}

TEST_F(GlobalSettingTest, EachSceneOverwritesCopiesAndKeepsTheHubsOwnValues) {
  World& world = World::Get();
  // Declared outside the scene function, which captures it by reference and fills it during
  // LoadScene.
  Ref<SceneObject> body;
  world.RegisterScene("WithBody", [&](World& w) {
    SceneStart scene(w);
    body = scene.Create("World body");
    scene.hub().defaultConstraintBodyPublic = body;
  });
  world.RegisterScene("Bare", [](World& w) { SceneStart scene(w); });

  world.LoadScene("WithBody");
  EXPECT_EQ(GlobalSetting::defaultConstraintBody, body);
  // These three have to survive the next scene, whereas the view mode and the two mixer cut-offs
  // set below have to be put back.
  GlobalSetting::weatherID = 2;
  GlobalSetting::spawnedObjects = 5;
  GlobalSetting::saveName = "tower";
  GlobalSetting::ChangeViewMode(2);
  Mixer::Get().SetFloat("EffectsLowPass", 800);  // as a level theme might
  Mixer::Get().SetFloat("AmbientLowPass", 500);

  world.LoadScene("Bare");
  EXPECT_TRUE(GlobalSetting::defaultConstraintBody.IsEmpty()) << "an empty twin empties its static";
  // The bare scene sets no fields, so 20 and 0.3 are the hub's defaults.
  EXPECT_EQ(GlobalSetting::envorimentTemperature, 20);
  EXPECT_EQ(GlobalSetting::menuLerpTime, 0.3f);
  EXPECT_EQ(Param("EffectsLowPass"), 22000);
  EXPECT_EQ(Param("AmbientLowPass"), 22000);
  EXPECT_EQ(GlobalSetting::weatherID, 2);
  EXPECT_EQ(GlobalSetting::spawnedObjects, 5);
  EXPECT_EQ(GlobalSetting::saveName, "tower");
  EXPECT_EQ(GlobalSetting::ropeViewMode, GlobalSetting::RopeViewMode::None);
}

TEST_F(GlobalSettingTest, FoolDayIsFirstOfAprilOnly) {
  struct Case {
    int month, day;
    bool fool;
  };
  // 5/1 and 4/2 each get one part of the date wrong, and 1/4 catches a month and day that have
  // been swapped.
  for (Case c : {Case{4, 1, true}, Case{5, 1, false}, Case{1, 4, false}, Case{4, 2, false}}) {
    // The date must be in place before the scene starts, because the flag is read right after the
    // scene start is finished.
    ASSERT_TRUE(Clock::SetOverride({.year = 2031, .month = c.month, .day = c.day, .hour = 23}));
    World::Get().Reset();
    { SceneStart scene(World::Get()); }
    EXPECT_EQ(GlobalSetting::isFoolDay, c.fool) << c.month << "/" << c.day;
  }
}

TEST_F(GlobalSettingTest, ViewModeOutOfRangeKeepsModeAndStillRaises) {
  int raised = 0;
  GlobalSetting::onRopeViewModeChanged.Subscribe([&] { raised++; });
  GlobalSetting::ChangeViewMode(1);
  // 5 and -1 lie outside the modes on either side: the mode stays at 1, but all three calls notify
  // the subscriber.
  GlobalSetting::ChangeViewMode(5);
  GlobalSetting::ChangeViewMode(-1);
  EXPECT_EQ(GlobalSetting::ropeViewMode, GlobalSetting::RopeViewMode::NoActivations);
  EXPECT_EQ(raised, 3);
}

TEST_F(GlobalSettingTest, PlaySoundPlacesAnEmitterThatFollowsTimeAndRemovesItself) {
  World& world = World::Get();
  Ref<SceneObject> emitterRoot = world.CreateDormant("Emitter");
  emitterRoot->Add<AudioSource>();
  emitterRoot->Add<DestroyAfterSound>();
  // PlaySound makes its emitter from this template, so it has to be set before the first call.
  GlobalSetting::soundEmmiter = world.MakeTemplate(emitterRoot);

  Ref<SceneObject> sound = GlobalSetting::PlaySound(ShortClip(), 0.5f, {}, Vec2(3, 4));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->ParentPtr(), nullptr);
  EXPECT_EQ(sound->Position(), Vec3(3, 4, 0));
  AudioSource& source = *sound->Get<AudioSource>();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.volume, 0.5f);

  world.time.timeScale = 0;  // a paused world holds the sound where it is
  // Five times the clip's length; the emitter is still there only because the pause holds its
  // pitch at 0.
  RunFor(0.5);
  ASSERT_TRUE(sound);
  EXPECT_EQ(source.pitch, 0);
  world.time.timeScale = 1;
  RunFor(0.5);  // the 0.1 s clip ends and the emitter goes
  EXPECT_FALSE(sound);

  Ref<SceneObject> parent = world.Create("Gun");
  // The point given to PlaySound is in world space, so under a parent at x = 10 the emitter still
  // stands at (3, 4) and not at (13, 4).
  parent->SetLocalPosition(Vec3(10, 0, 0));
  Ref<SceneObject> child = GlobalSetting::PlaySound(ShortClip(), 1, parent, Vec2(3, 4));
  EXPECT_EQ(child->ParentPtr(), parent.Get());
  EXPECT_EQ(child->Position(), Vec3(3, 4, 0));
  // A point that is not a number yields no emitter and one warning, the only one in the whole
  // test.
  EXPECT_FALSE(GlobalSetting::PlaySound(ShortClip(), 1, {}, Vec2(NAN, 0)));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GlobalSettingTest, TempFilesAreClearedAtSceneStartButNotSubfolders) {
  // A file directly in Temp goes, while one in a folder below it stays.
  std::filesystem::create_directories(dataDir / "Temp" / "keep");
  WriteText(dataDir / "Temp" / "a.wav", "x");
  WriteText(dataDir / "Temp" / "keep" / "b.wav", "x");
  { SceneStart scene(World::Get()); }
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Temp" / "a.wav"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Temp" / "keep" / "b.wav"));
}

}  // namespace kb
