// A firearm mod by touch: from the main menu a firearm is started, its numbers typed, its effects
// chosen, its points dragged and typed, and a shot sound picked from the download folder and cut;
// it is stored and reopens as it was set; in the game it spawns and fires from its bullet point
// with its cut sound, and a contraption holding it is saved and spawned again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "builder_journey_fixture.h"
#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/firearms/bullet.h"
#include "devices/firearms/gun.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/audio_picker.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/firearm_settings.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/audio_import.h"
#include "persistence/mod_file.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/storage/file.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

constexpr int kShotRate = 44100;
constexpr int kShotSilence = 2205;  // frames of silence before the bang: 0.05 s
constexpr int kShotFrames = 26460;  // 0.6 s
// The game's MP3s come back at their exact length (measured: 21805 frames kept, 21805 reopened);
// a decoder that pads would add at most one MP3 frame of 1152 samples.
constexpr double kMp3Slack = 1152;

class FirearmModJourneyTest : public BuilderJourneyTest {
 protected:
  void SetUp() override {
    BuilderJourneyTest::SetUp();
    // A stereo bang the game's own encoder writes: the left channel louder than the right.
    std::vector<float> samples(size_t(kShotSilence) * 2, 0.0f);
    for (int i = 0; i < kShotFrames; i++) {
      const float decay = std::exp(-float(i) / 5000);
      const float wave = std::sin(float(i) * 0.11f) * 0.6f + std::sin(float(i) * 0.37f) * 0.3f;
      samples.push_back(wave * decay);
      samples.push_back(0.5f * wave * decay);
    }
    AudioClip bang = AudioClip::Create(int64_t(samples.size() / 2), 2, kShotRate, "bang");
    bang.SetData(samples);
    Result<std::vector<uint8_t>> mp3 = EncodeMp3(bang);
    ASSERT_TRUE(mp3) << mp3.ErrorMessage();
    ASSERT_TRUE(WriteFileAtomic((downloads_ / "bang.mp3").string(), mp3.Value()));
  }

  void Touch(const std::string& phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  // Taps the field (the caret lands under the finger), clears it and types `text`, ending the edit with
  // Enter.
  void Retype(const std::string& field, const std::string& text) {
    Tap(field);
    std::string error;
    ASSERT_TRUE(driver().Key("End", &error)) << error;
    for (int i = 0; i < 12; i++) ASSERT_TRUE(driver().Key("Backspace", &error)) << error;
    driver().Type(text + "\n");
    Run(0.1f);
  }
  void Drag(Vec2 from, Vec2 to) {
    Touch("down", from);
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) Touch("move", from + (to - from) * t);
    Touch("up", to);
    Run(0.2f);
  }
  void Shot(const std::string& name) {
    const char* folder = std::getenv("KB_SHOTS");
    if (!folder) return;
    std::string error;
    ASSERT_TRUE(driver().Shot(std::string(folder) + "/" + name + ".png", &error)) << error;
  }
  static Vec2 OnScreen(const Ref<SceneObject>& o) {
    return GlobalSetting::mainCamera->WorldToScreen(o->Position());
  }
  static Ref<SceneObject> Previewed() {
    return Hub::preview && Hub::preview->ChildCount() > 0 ? Hub::preview->Child(0).Self()
                                                          : Ref<SceneObject>();
  }
  template <class T>
  static T* Find() {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->ActiveInHierarchy())
        if (T* found = root->GetInChildren<T>()) return found;
    return nullptr;
  }
  static SceneObject* Root(uint32_t id) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root.Get();
    return nullptr;
  }
  // Steps the effect window until it names `name` (at most a lap), then applies and closes it.
  void ChooseEffect(const std::string& field, const std::string& name) {
    Tap(field);
    Run(0.3f);
    for (int i = 0; i < 12 && !std::ranges::count(driver().Texts(), name); i++) Tap("Next effect");
    ASSERT_TRUE(std::ranges::count(driver().Texts(), name)) << "the window offers " << name;
    Tap("Apply effect");
    Tap("Close");
  }
};

TEST_F(FirearmModJourneyTest, AFirearmIsBuiltStoredReopenedFiredAndSavedInAContraption) {
  std::string error;
  ASSERT_TRUE(driver().Scene("MainMenu", &error)) << error;
  Run(0.5f);
  Tap("Accept");
  Tap("Mod builder");
  Run(1.0f);
  ASSERT_EQ(driver().SceneName(), "ModBuilder");
  Tap("Firearm");
  Run(1.0f);
  Ref<SceneObject> object = Previewed();
  ASSERT_TRUE(object);
  Gun& gun = *object->Get<Gun>();

  // Numbers, sums worked out; effects from the choosers.
  Tap("Firearm");
  Retype("Damage", "2*20");
  Retype("Recoil", "-250");
  Retype("Bullets per shot", "2");
  Retype("Delay (s)", "0.3");
  Retype("Spread (°)", "1.5");
  EXPECT_FLOAT_EQ(gun.damage, 40);
  EXPECT_FLOAT_EQ(gun.recoil, -250);
  EXPECT_EQ(gun.bulletsPerShot, 2);
  EXPECT_FLOAT_EQ(gun.shootingDelay, 0.3f);
  EXPECT_FLOAT_EQ(gun.spread, 1.5f);
  ASSERT_GE(Hub::muzzleFlashEffects.size(), 2u);
  const std::string flashName = EffectSelect::EffectName(Hub::muzzleFlashEffects[1]);
  ChooseEffect("Muzzle flash", flashName);
  ChooseEffect("Shells", EffectSelect::kNoEffectName);
  EXPECT_EQ(gun.muzzle, Hub::muzzleFlashEffects[1]);
  EXPECT_FALSE(gun.particleSys);
  Shot("firearm_panel");

  // The points: the bullet point's marker dragged forward, the shell exit typed.
  CameraView view;
  ASSERT_TRUE(driver().Camera(Vec2(object->Position()) + Vec2(0.8f, 0), 1.0f, &view, &error)) << error;
  Tap("Points");
  AddBulletTransform* bulletTool = Find<AddBulletTransform>();
  ASSERT_TRUE(bulletTool && bulletTool->marker);
  const Vec3 target = object->TransformPoint(Vec3(0.6f, 0.1f, 0));
  Drag(OnScreen(bulletTool->marker), GlobalSetting::mainCamera->WorldToScreen(target));
  const Vec3 bulletAt = gun.bulletTrowerPos->LocalPosition();
  EXPECT_NEAR(bulletAt.x, 0.6f, 0.03f);
  EXPECT_NEAR(bulletAt.y, 0.1f, 0.03f);
  EXPECT_NEAR(std::stof(bulletTool->inputFieldX->GetText()), bulletAt.x, 1e-3);
  Retype("Shell exit y", "0.25");
  EXPECT_NEAR(gun.particle->LocalPosition().y, 0.25f, 1e-5);
  Shot("firearm_points");

  // The shot sound: picked, its start cut, handed to the gun.
  Tap("Firearm");
  Tap("Shot sound");
  Tap("Pick sound");
  Tap("bang.mp3");
  Run(1.0f);
  AudioPicker* picker = Find<AudioPicker>();
  ASSERT_TRUE(picker && picker->thisClip) << ::testing::PrintToString(driver().TakeLog());
  EXPECT_EQ(picker->thisClip.Channels(), 2);
  std::optional<UiControl> cut = Control("Cut start");
  ASSERT_TRUE(cut);
  TapAt({cut->rect.x + cut->rect.z * 0.25f, cut->rect.y + cut->rect.w / 2});
  const float left = picker->trimSliderLeft->Value();
  EXPECT_GT(left, 0.1f);
  const int64_t imported = picker->thisClip.Frames();
  const int64_t kept = imported - int64_t(std::floor(double(left) * double(imported)));
  Tap("Play sound");
  Shot("firearm_sound");
  Tap("Use sound");
  ASSERT_TRUE(gun.shootSound->clip);
  EXPECT_EQ(gun.shootSound->clip.Frames(), kept);
  EXPECT_EQ(Find<AudioPicker>(), nullptr) << "the pop-up closed";

  // Stored under a name.
  Tap("File");
  Tap("File name");
  for (size_t i = 0; i < std::string(Hub::kDefaultFileName).size(); i++)
    ASSERT_TRUE(driver().Key("Backspace", &error)) << error;
  driver().Type("Blaster\n");
  Run(0.2f);
  Tap("Store mod");
  ASSERT_TRUE(std::filesystem::exists(DataDir() / kModsFolder / "Blaster.vepmod"))
      << ::testing::PrintToString(driver().TakeLog());

  // Reopened as it was set.
  Tap("Close object");
  Run(1.0f);
  Tap("Blaster");
  // Stored again straight after reopening: the store keeps the mod's own sound (it waits for a
  // sound still decoding), so the game below still fires the cut clip.
  Tap("File");
  Tap("Store mod");  // its own file: no overwrite question
  Run(1.5f);         // the sound imports on its own thread
  EXPECT_EQ(DestroyObjectOnAudioLoaded::Pending(), 0);
  Ref<SceneObject> reopened = Previewed();
  ASSERT_TRUE(reopened);
  const Gun& back = *reopened->Get<Gun>();
  EXPECT_FLOAT_EQ(back.damage, 40);
  EXPECT_FLOAT_EQ(back.recoil, -250);
  EXPECT_EQ(back.bulletsPerShot, 2);
  EXPECT_FLOAT_EQ(back.shootingDelay, 0.3f);
  EXPECT_FLOAT_EQ(back.spread, 1.5f);
  EXPECT_EQ(back.muzzle, Hub::muzzleFlashEffects[1]);
  EXPECT_FALSE(back.particleSys);
  EXPECT_NEAR(back.bulletTrowerPos->LocalPosition().x, bulletAt.x, 1e-5);
  EXPECT_NEAR(back.bulletTrowerPos->LocalPosition().y, bulletAt.y, 1e-5);
  EXPECT_NEAR(back.particle->LocalPosition().y, 0.25f, 1e-5);
  ASSERT_TRUE(back.shootSound->clip);
  EXPECT_NEAR(double(back.shootSound->clip.Frames()), double(kept), kMp3Slack);
  Tap("Points");
  AddBulletTransform* reopenedTool = Find<AddBulletTransform>();
  ASSERT_TRUE(reopenedTool);
  EXPECT_NEAR(std::stof(reopenedTool->inputFieldX->GetText()), bulletAt.x, 1e-3);

  // In the game: it spawns, sounds its cut clip and fires from its bullet point.
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  Run(2.0f);
  uint32_t gunId = 0, crateId = 0;
  ASSERT_TRUE(driver().Spawn("Blaster", {10, 0.6f}, &gunId, &error)) << error;
  ASSERT_TRUE(driver().Spawn("Crate", {14, 0.5f}, &crateId, &error)) << error;
  SceneObject* spawned = Root(gunId);
  ASSERT_NE(spawned, nullptr);
  spawned->SetAngle(0);
  spawned->Get<Properties>()->Freeze();
  Run(1.0f);
  Gun& game = *spawned->Get<Gun>();
  EXPECT_FLOAT_EQ(game.damage, 40);
  ASSERT_TRUE(game.shootSound && game.shootSound->clip);
  EXPECT_NEAR(double(game.shootSound->clip.Frames()), double(kept), kMp3Slack);
  game.Active();
  int bullets = 0;
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root->ActiveInHierarchy() && root->Get<Bullet>()) {
      bullets++;
      EXPECT_NEAR(root->Position().x, game.bulletTrowerPos->Position().x, 1e-4);
      EXPECT_NEAR(root->Position().y, game.bulletTrowerPos->Position().y, 1e-4);
    }
  EXPECT_EQ(bullets, 2) << "two bullets per shot";
  Run(0.6f);
  SceneObject* crate = Root(crateId);
  EXPECT_TRUE(!crate || !crate->ActiveInHierarchy() ||
              crate->Get<Breakable>()->health < crate->Get<Breakable>()->maxHealth)
      << "the bullets reached the crate";

  // Saved in a contraption and spawned from it again, still this mod.
  int selected = 0;
  ASSERT_TRUE(driver().Select({gunId}, &selected, &error)) << error;
  ASSERT_EQ(selected, 1);
  ASSERT_TRUE(driver().Save("Armed", &error)) << error;
  uint32_t none = 0;
  ASSERT_TRUE(driver().Spawn("Armed", {30, 1}, &none, &error)) << error;
  Run(1.0f);
  int copies = 0;
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root.Get() != spawned && root->ActiveInHierarchy())
      if (const Gun* copy = root->Get<Gun>(); copy && copy->damage == 40) {
        copies++;
        EXPECT_EQ(copy->bulletsPerShot, 2);
        EXPECT_NEAR(copy->bulletTrowerPos->LocalPosition().x, bulletAt.x, 1e-4);
        ASSERT_TRUE(copy->shootSound && copy->shootSound->clip);
        EXPECT_NEAR(double(copy->shootSound->clip.Frames()), double(kept), kMp3Slack);
      }
  EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace kb
