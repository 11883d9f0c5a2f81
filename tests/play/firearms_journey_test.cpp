// Journeys: every firearm of the spawn menu, plain and mirrored, fired at a crate on the Default
// map; a pistol fired with two fingers, with the mouse and by a tap; bullets glancing off metal.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/firearms/gun.h"
#include "interaction/camera_movement_for_phone.h"
#include "lib/game_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

constexpr float kGunHeight = 0.6f;    // the barrel's height above the ground, world units
constexpr float kTargetDistance = 3;  // from the gun to the crate's centre
constexpr float kScreenHeight = 720;  // the driver's default screen

class FirearmsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    // A player who has read the tips: none covers the guns.
    SettingsData& settings = *GlobalSetting::settings;
    settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
        true;
  }
  // Spawns through the spawn menu's own road; the root it made.
  Ref<SceneObject> Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root;
    ADD_FAILURE() << "no root for " << name;
    return {};
  }
  // A gun frozen in the air at `at`, facing +x, or -x when mirrored.
  Ref<SceneObject> SpawnGun(const std::string& name, Vec2 at, bool mirrored) {
    Ref<SceneObject> gun = Spawn(name, at);
    if (!gun) return {};
    if (mirrored) gun->SetLocalScale(Vec3(-1, 1, 1));
    gun->SetAngle(0);
    gun->Get<Properties>()->Freeze();
    return gun;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // Whether the crate took a bullet: it lost health, broke or was pushed.
  static bool WasHit(const Ref<SceneObject>& crate) {
    if (!crate || !crate->ActiveInHierarchy()) return true;  // broken into gibs
    const Breakable* breakable = crate->Get<Breakable>();
    return breakable->health < breakable->maxHealth;
  }
};

struct GunCase {
  const char* name;
  float seconds;  // from "Active" until its projectiles have arrived (wind-up and flight)
};

const GunCase kGuns[] = {
    {"Pistol", 0.3f},     {"Revolver", 0.3f}, {"Rifle", 0.3f},        {"Shotgun", 0.3f},
    {"Rotary gun", 0.3f}, {"Railgun", 0.9f},  {"Laser pistol", 0.6f},
};

TEST_F(FirearmsJourneyTest, EveryGunPlainAndMirroredHitsACrate) {
  float x = 15;
  for (const GunCase& c : kGuns) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (mirrored ? " mirrored" : ""));
      const float facing = mirrored ? -1 : 1;
      Ref<SceneObject> crate = Spawn("Crate", {x + facing * kTargetDistance, 0.5f});
      Ref<SceneObject> gun = SpawnGun(c.name, {x, kGunHeight}, mirrored);
      ASSERT_TRUE(gun && crate);
      Wait(0.3f);
      ASSERT_FALSE(WasHit(crate));
      std::string error;
      int receivers = 0;
      ASSERT_TRUE(driver().Send(gun.GetHandle().index, "Active", std::nullopt, &receivers, &error)) << error;
      EXPECT_GT(receivers, 0);
      Wait(c.seconds);
      EXPECT_TRUE(WasHit(crate));
      EXPECT_GT(gun->Get<Properties>()->temperature, 0) << "a shot heats the gun";
      x += 14;
    }
  }
}

// A pistol lying on the ground at the left of the screen, with a crate held up along the line
// from it to where the second finger spreads: up and to the right, past half the screen.
class PistolTriggerTest : public FirearmsJourneyTest {
 protected:
  static constexpr Vec2 kSpread{500, 280};  // pixels from the first finger to the second
  void SetUp() override {
    FirearmsJourneyTest::SetUp();
    pistol = Spawn("Pistol", {20, 0.2f});
    Wait(0.5f);
    Vec2 at(pistol->Position());
    float aim = std::atan2(kSpread.y, kSpread.x);
    crate = Spawn("Crate", at + Vec2(std::cos(aim), std::sin(aim)) * 3.5f);
    crate->Get<Properties>()->Freeze();
    CameraView view;
    std::string error;
    ASSERT_TRUE(driver().Camera(at + Vec2(3.5f, 2), 4, &view, &error)) << error;
    Wait(0.2f);
    // On the slide, above the picture's centre between slide and grip.
    ASSERT_TRUE(driver().Objects().size() > 0);
    for (const WorldObject& o : driver().Objects())
      if (o.id == pistol.GetHandle().index) grip = o.screen + Vec2(0, 8);
  }
  bool Held() const {
    return GlobalSetting::mainCamera->Object().Get<CameraMovementForPhone>()->grabTarget.Get() ==
           pistol.Get();
  }
  bool Firing() const { return pistol->Get<Gun>()->IsOn(); }
  Ref<SceneObject> pistol, crate;
  Vec2 grip{0};
};

TEST_F(PistolTriggerTest, FiresWithTwoFingersSpreadPastHalfTheScreen) {
  std::string error;
  ASSERT_TRUE(driver().Touch(0, "down", grip, &error)) << error;
  Wait(0.1f);
  ASSERT_TRUE(Held());
  // Close by, the second finger only aims; the gauge stays below firing.
  ASSERT_TRUE(driver().Touch(1, "down", grip + kSpread * 0.3f, &error)) << error;
  Wait(0.1f);
  EXPECT_FALSE(Firing());
  for (int step = 4; step <= 10; step++)
    ASSERT_TRUE(driver().Touch(1, "move", grip + kSpread * (step / 10.0f), &error));
  EXPECT_TRUE(Firing());
  Wait(0.3f);
  ASSERT_TRUE(driver().Touch(1, "up", grip + kSpread, &error)) << error;
  Wait(0.05f);
  EXPECT_FALSE(Firing());
  ASSERT_TRUE(driver().Touch(0, "up", grip, &error)) << error;
  EXPECT_TRUE(WasHit(crate));
}

// The mouse stands in for fingers: the left button holds the pistol, the right button pins that
// finger and the pointer moves the second one.
TEST_F(PistolTriggerTest, FiresWithTheMouse) {
  auto button = [](uint8_t which, bool down, Vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = int(at.x);
    e.button.y = int(kScreenHeight - at.y);
    Input::Get().HandleSdlEvent(e);
  };
  auto motion = [](Vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(at.x);
    e.motion.y = int(kScreenHeight - at.y);
    Input::Get().HandleSdlEvent(e);
  };
  button(SDL_BUTTON_LEFT, true, grip);
  Wait(0.1f);
  ASSERT_TRUE(Held());
  button(SDL_BUTTON_RIGHT, true, grip);
  Wait(0.1f);
  for (int step = 1; step <= 10; step++) {
    motion(grip + kSpread * (step / 10.0f));
    Wait(0.02f);
  }
  EXPECT_TRUE(Firing());
  Wait(0.3f);
  button(SDL_BUTTON_RIGHT, false, grip + kSpread);
  Wait(0.05f);
  EXPECT_FALSE(Firing());
  button(SDL_BUTTON_LEFT, false, grip + kSpread);
  Wait(0.1f);
  EXPECT_TRUE(WasHit(crate));
}

// A finger on the frozen pistol brings up the activate buttons; one press of another finger fires
// one shot.
TEST_F(PistolTriggerTest, TheActivateButtonFiresTheTappedFrozenPistol) {
  pistol->SetAngle(std::atan2(kSpread.y, kSpread.x) * 57.29578f);
  pistol->Get<Properties>()->Freeze();
  Wait(0.1f);
  std::string error;
  ASSERT_TRUE(driver().Touch(0, "down", grip, &error)) << error;
  Wait(0.5f);
  Vec2 button{-1};
  for (const UiControl& control : driver().Controls())
    if (control.name == "Activate left")
      button = Vec2(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2);
  ASSERT_GE(button.x, 0) << "no activate button";
  ASSERT_TRUE(driver().Touch(1, "down", button, &error)) << error;
  ASSERT_TRUE(driver().Touch(1, "up", button, &error)) << error;
  ASSERT_TRUE(driver().Touch(0, "up", grip, &error)) << error;
  Wait(0.3f);
  EXPECT_TRUE(WasHit(crate));
}

}  // namespace
}  // namespace kb
