// Journeys through the sandbox's core behaviours, played in the game scene with spawned props.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../platform/audio_test_util.h"
#include "core/audio_pitch.h"
#include "core/behaviours/bound_scaler.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "core/slow_motion.h"
#include "core/sound_controller.h"
#include "lib/game_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class CoreJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  int CountPieces() {
    const std::vector<WorldObject> objects = driver().Objects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const WorldObject& o) { return o.name.starts_with("Piece "); }));
  }
  int CountNamed(const std::string& name) {
    const std::vector<WorldObject> objects = driver().Objects();
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [&](const WorldObject& o) { return o.name == name; }));
  }
};

constexpr const char* kMelon = "Melon(Clone)";  // as the spawner instantiates it

Ref<SceneObject> FindRoot(const std::string& name) {
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root->name == name) return root;
  return {};
}

int LiveDecals() {
  if (!GlobalSetting::decalManager) return 0;
  const auto& list = GlobalSetting::decalManager->decalObjects;
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](const Ref<SceneObject>& d) { return bool(d); }));
}

// The game scene carries its one marker object, and a reload does not leave a second behind.
TEST_F(CoreJourneyTest, TheGameSceneCarriesOneMarker) {
  for (int load = 0; load < 2; load++) {
    std::string error;
    if (load > 0) {
      ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    }
    int markers = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots()) markers += root && root->Get<GameController>();
    EXPECT_EQ(markers, 1) << "load " << load;
  }
}

// Dropped from 3 m the melon lands at about 7.7 m/s, past its break speed of 5.5.
TEST_F(CoreJourneyTest, DroppedMelonBurstsAndStainsTheGround) {
  constexpr float kDropHeight = 3;
  std::string error;
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Melon", {10, 0.35f}, &id, &error)) << error;
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;
  ASSERT_EQ(CountNamed(kMelon), 1) << "one melon rests on the ground";
  Ref<SceneObject> melon = FindRoot(kMelon);
  ASSERT_TRUE(melon);
  const int decalsBefore = LiveDecals();
  const int piecesBefore = CountPieces();

  melon->SetPosition(Vec3(Vec2(melon->Position()) + Vec2(0, kDropHeight), 0));
  if (Body* body = melon->Get<Body>()) body->SetVelocity({0, 0});
  ASSERT_TRUE(driver().Wait(1.5f, &error)) << error;

  EXPECT_EQ(CountNamed(kMelon), 0) << "the melon broke";
  EXPECT_GT(CountPieces(), piecesBefore) << "its pieces replace it";
  EXPECT_GT(LiveDecals(), decalsBefore) << "its juice stains what is around it";
  int groundStains = 0;
  for (const Ref<SceneObject>& decal : GlobalSetting::decalManager->decalObjects) {
    if (!decal) continue;
    ASSERT_TRUE(decal->Parent()) << "a stain sits on an object, never loose in the air";
    groundStains += decal->Parent()->name == "Ground";
  }
  EXPECT_EQ(groundStains, 1) << "the ground under the melon is stained";
}

// The player's choice is written to the data folder and read back by the next run of the game.
TEST_F(CoreJourneyTest, SettingsSurviveARestart) {
  constexpr float kSlowScale = 0.35f;
  SettingsData* settings = GlobalSetting::settings.Get();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->slowMotionScale, kSlowScale);
  settings->slowMotionScale = kSlowScale;
  settings->Vignette = !settings->Vignette;
  const bool vignette = settings->Vignette;
  settings->SaveVolume();
  ASSERT_TRUE(std::filesystem::exists(DataDir() / SettingsData::kFileName));

  std::string error;
  ASSERT_TRUE(driver().Wait(0.2f, &error)) << error;
  // The new driver resets the world, which ends the first run's scene, as quitting would.
  GameDriver restarted;
  ASSERT_TRUE(restarted.Start({.dataDir = DataDir(), .seed = kSeed, .startScene = "Game"}, &error)) << error;
  ASSERT_TRUE(restarted.Wait(0.2f, &error)) << error;
  settings = GlobalSetting::settings.Get();
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->slowMotionScale, kSlowScale);
  EXPECT_EQ(settings->Vignette, vignette);
}

// Slow motion eases the time scale down, never jumping more in one frame than the eased ramp's
// steepest frame (smoothstep climbs at most 1.5 times its mean rate), and a looping world sound's
// pitch keeps to the scale all the way.
TEST_F(CoreJourneyTest, SlowMotionEasesDownAndLowersThePitch) {
  SlowMotion* slow = nullptr;
  if (Camera* camera = Camera::Main()) slow = camera->Object().Get<SlowMotion>();
  ASSERT_NE(slow, nullptr) << "the main camera owns the time scale";

  Ref<SceneObject> hum = World::Get().Create("Hum");
  AudioSource& source = hum->Add<AudioSource>();
  source.clip = test::Tone(220, 2);
  source.loop = true;
  hum->Add<AudioAutoPitch>();
  source.Play();
  driver().RunFrame();
  ASSERT_TRUE(source.IsPlaying());
  ASSERT_FLOAT_EQ(World::Get().time.timeScale, 1);

  slow->ToggleSlow();
  const float slowScale = slow->target;
  ASSERT_LT(slowScale, 1);
  const float maxStep = 1.5f * (1 - slowScale) * GameDriver::kFrameSeconds / slow->lerpTime + 1e-4f;
  const int frames = static_cast<int>(std::ceil(slow->lerpTime / GameDriver::kFrameSeconds)) + 10;
  float previous = World::Get().time.timeScale;
  for (int i = 0; i < frames; ++i) {
    driver().RunFrame();
    const float scale = World::Get().time.timeScale;
    EXPECT_LE(scale, previous + 1e-6f) << "frame " << i << ": the scale only falls";
    EXPECT_LE(previous - scale, maxStep) << "frame " << i << ": no jump";
    EXPECT_NEAR(source.pitch, scale, 1e-6f) << "frame " << i << ": the pitch follows";
    previous = scale;
  }
  EXPECT_FLOAT_EQ(World::Get().time.timeScale, slowScale);
  EXPECT_TRUE(source.IsPlaying());
}

// A snowball set on a burning crate warms through the contact until it melts into water; the
// crate burns on, and nothing is left of the snowball.
TEST_F(CoreJourneyTest, SnowballOnABurningCrateMeltsIntoWater) {
  std::string error;
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Crate", {10, 0.6f}, &id, &error)) << error;
  ASSERT_TRUE(driver().Spawn("Snowball", {14, 0.4f}, &id, &error)) << error;
  Ref<SceneObject> snowball = FindRoot("Snowball(Clone)");
  SceneObject* crate = World::Get().Find("Crate(Clone)");
  ASSERT_TRUE(snowball && crate);
  ASSERT_LT(snowball->Get<Properties>()->temperature, 0) << "snow comes in cold";
  EXPECT_GT(snowball->Get<Properties>()->thisMaterial->GetFloat("_FreezeScale"), 0) << "and frosted";
  crate->Send("Ignite");
  ASSERT_TRUE(driver().Wait(3, &error)) << error;
  snowball->SetPosition(crate->Position() + Vec3(0, 0.75f, 0));
  snowball->Get<Body>()->SetVelocity({0, 0});
  for (int i = 0; i < 40 && snowball; i++) ASSERT_TRUE(driver().Wait(0.25f, &error)) << error;
  EXPECT_FALSE(snowball) << "the snowball melted within ten seconds";
  EXPECT_NE(World::Get().Find("Melt water(Clone)"), nullptr) << "it left its water behind";
  EXPECT_TRUE(crate->Get<Properties>()->isOnFire);
}

// The television dropped from high up lands screen first and breaks into pieces of its picture,
// with the sound of its glass.
TEST_F(CoreJourneyTest, DroppedTelevisionBreaksIntoPieces) {
  std::string error;
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("SSTV", {10, 0.6f}, &id, &error)) << error;
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;
  Ref<SceneObject> set = FindRoot("SSTV(Clone)");
  ASSERT_TRUE(set);
  const int piecesBefore = CountPieces();
  set->SetPosition(set->Position() + Vec3(0, 8, 0));
  set->Get<Body>()->SetVelocity({0, 0});
  ASSERT_TRUE(driver().Wait(2, &error)) << error;
  EXPECT_FALSE(set) << "it broke";
  EXPECT_GE(CountPieces(), piecesBefore + 4) << "its pieces replace it";
}

// A red-hot steel beam dropped into the tank hisses and gives off steam as it goes in, and the
// water quenches it. The Default map has no water: this one plays in the sandbox with its tank.
TEST_F(CoreJourneyTest, HotBeamDroppedInWaterHissesAndSteams) {
  std::string error;
  ASSERT_TRUE(driver().Scene("Sandbox", &error)) << error;
  SceneObject* tank = World::Get().Find("Water");
  Ref<SceneObject> beam = FindRoot("Steel beam(Clone)");
  ASSERT_TRUE(tank && beam);
  Properties& properties = *beam->Get<Properties>();
  properties.temperature = 1200;
  beam->SetPosition(tank->Position() + Vec3(0, 3, 0));
  beam->SetAngle(0);
  beam->Get<Body>()->SetVelocity({0, 0});
  bool hissed = false, steamed = false;
  for (int frame = 0; frame < 90 && !(hissed && steamed); frame++) {
    driver().RunFrame();
    for (const Ref<SceneObject>& root : World::Get().Roots()) {
      if (!root || root->IsDormant()) continue;
      steamed |= root->name == "Steam(Clone)";
      if (const AudioSource* sound = root->Get<AudioSource>(); sound && root->name == "Sound Emitter(Clone)")
        for (const AudioClip& hiss : SoundController::OfMainCamera()->fastBurn) hissed |= sound->clip == hiss;
    }
  }
  EXPECT_TRUE(hissed) << "a hiss as it meets the water";
  EXPECT_TRUE(steamed) << "a puff of steam where it went in";
  EXPECT_TRUE(properties.isUnderWater);
  EXPECT_LE(properties.temperature, 500) << "the water quenched it";
}

}  // namespace
}  // namespace kb
