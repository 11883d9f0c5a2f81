// Journeys: every firearm of the spawn menu, plain and mirrored, fired at a crate on the Default
// map; a pistol fired with two fingers, with the mouse and by a tap; bullets glancing off metal.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/hit_sound_controller.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/firearms/gun.h"
#include "interaction/camera_movement_for_phone.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

constexpr float kGunHeight = 0.6f;    // the barrel's height above the ground, world units
constexpr float kTargetDistance = 3;  // from the gun to the crate's centre
constexpr float kHumanDistance = 6;   // from the gun to the human, beyond the crate
constexpr float kChestHeight = 1.6f;  // a standing human's middle body
constexpr float kScreenHeight = 720;  // the driver's default screen

class FirearmsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    // The guns' spread is random: the same draws from here on, whatever the menu drew before.
    Rng().Seed(kSeed);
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
  void Fire(const Ref<SceneObject>& gun, float seconds) {
    std::string error;
    int receivers = 0;
    ASSERT_TRUE(driver().Send(gun.GetHandle().index, "Active", std::nullopt, &receivers, &error)) << error;
    EXPECT_GT(receivers, 0);
    Wait(seconds);
  }
  // The health of all the human's limbs together.
  static float Health(const Ref<SceneObject>& human) {
    float sum = 0;
    for (const HumanController* limb : human->GetAllInChildren<HumanController>()) sum += limb->health;
    return sum;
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
  float cycle;    // from one "Active" until the next one fires: cooldown and animation
};

const GunCase kGuns[] = {
    {"Pistol", 0.3f, 0.3f},     {"Revolver", 0.3f, 0.4f}, {"Rifle", 0.3f, 1},           {"Shotgun", 0.3f, 1},
    {"Rotary gun", 0.3f, 0.1f}, {"Railgun", 0.9f, 1.6f},  {"Laser pistol", 0.6f, 0.3f},
};

// Each gun, plain and mirrored, first at a crate on the ground, then raised to chest height at a
// human standing further on. Each case clears its things away and moves on along the map.
TEST_F(FirearmsJourneyTest, EveryGunPlainAndMirroredHitsACrateAndAHuman) {
  float x = 15;
  for (const GunCase& c : kGuns) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (mirrored ? " mirrored" : ""));
      const float facing = mirrored ? -1 : 1;
      Ref<SceneObject> crate = Spawn("Crate", {x + facing * kTargetDistance, 0.5f});
      Ref<SceneObject> human = Spawn("Human", {x + facing * kHumanDistance, 0});
      Ref<SceneObject> gun = SpawnGun(c.name, {x, kGunHeight}, mirrored);
      ASSERT_TRUE(gun && crate && human);
      Wait(0.3f);
      ASSERT_FALSE(WasHit(crate));
      const float heat = gun->Get<Properties>()->temperature;
      Fire(gun, c.seconds);
      EXPECT_TRUE(WasHit(crate));
      EXPECT_GT(gun->Get<Properties>()->temperature, heat) << "a shot heats the gun";

      gun->SetPosition(Vec2(x, kChestHeight));
      Wait(c.cycle);
      const float health = Health(human);
      Fire(gun, c.seconds);
      EXPECT_LT(Health(human), health) << "the human is wounded";
      for (const Ref<SceneObject>& thing : {crate, human, gun})
        if (thing) World::Get().Destroy(thing);
      x += 12;
    }
  }
}

// The railgun's slug goes through a human and a standing plank and ends in the crate behind.
TEST_F(FirearmsJourneyTest, ARailSlugPassesThroughFleshAndWood) {
  Ref<SceneObject> gun = SpawnGun("Railgun", {20, kChestHeight}, false);
  Ref<SceneObject> human = Spawn("Human", {23, 0});
  Ref<SceneObject> plank = Spawn("Plank", {25, kChestHeight});
  plank->SetAngle(90);
  plank->Get<Properties>()->Freeze();
  Ref<SceneObject> crate = Spawn("Crate", {27, kChestHeight});
  crate->Get<Properties>()->Freeze();
  Wait(0.3f);
  const float health = Health(human);
  Fire(gun, 0.9f);

  EXPECT_LT(Health(human), health);
  EXPECT_TRUE(WasHit(plank));
  EXPECT_TRUE(WasHit(crate));
}

// Shots grazing a steel beam on the ground glance off it with sparks; in wood they stick.
TEST_F(FirearmsJourneyTest, GrazingShotsGlanceOffMetal) {
  ASSERT_TRUE(Spawn("Steel beam", {24, 0.15f}));
  Ref<SceneObject> gun = SpawnGun("Rotary gun", {20, 0.7f}, false);
  gun->SetAngle(-10);
  Wait(0.3f);
  int ricochets = 0;
  gun->Get<Gun>()->activationInput = 1;
  for (int frame = 0; frame < 30; frame++) {
    driver().RunFrame();
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->name.starts_with("Ricochet")) ricochets++;
  }
  gun->Get<Gun>()->activationInput = 0;
  EXPECT_GT(ricochets, 0);
}

// The context menu of a gun: its switch holds the rotary gun's trigger down until switched off.
TEST_F(FirearmsJourneyTest, TheContextMenuSwitchKeepsTheRotaryGunFiring) {
  Ref<SceneObject> crate = Spawn("Crate", {24, 0.5f});
  crate->Get<Breakable>()->health = 1e6f;  // it stands through the burst
  Ref<SceneObject> gun = SpawnGun("Rotary gun", {20, kGunHeight}, false);
  CameraView view;
  std::string error;
  ASSERT_TRUE(driver().Camera(Vec2(22, 1.5f), 4, &view, &error)) << error;
  Wait(0.3f);
  Vec2 at;
  for (const WorldObject& o : driver().Objects())
    if (o.id == gun.GetHandle().index) at = o.screen;
  auto pressControl = [&](const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name) {
        Vec2 centre(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        ASSERT_TRUE(driver().Touch(0, "down", centre, &error)) << error;
        ASSERT_TRUE(driver().Touch(0, "up", centre, &error)) << error;
        return;
      }
    FAIL() << "no control " << name;
  };
  auto openMenu = [&] {
    for (int tap = 0; tap < 2; tap++) {
      ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
      ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
    }
    Wait(0.5f);
  };
  openMenu();
  pressControl("ActivationToggle");
  Wait(0.5f);
  EXPECT_TRUE(gun->Get<Gun>()->IsOn());
  EXPECT_LT(crate->Get<Breakable>()->health, 1e6f - 5 * 25) << "a burst, not one shot";
  openMenu();
  pressControl("ActivationToggle");
  Wait(0.3f);
  EXPECT_FALSE(gun->Get<Gun>()->IsOn());
}

// The case leaves over the shooter's shoulder, up and back, whichever way the pistol faces.
TEST_F(FirearmsJourneyTest, ShellsFlyUpAndBackPlainAndMirrored) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    Ref<SceneObject> pistol = SpawnGun("Pistol", {mirrored ? 40.0f : 20.0f, 2}, mirrored);
    Wait(0.2f);
    Fire(pistol, 0.1f);
    std::vector<Particle> cases;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->name.starts_with("Pistol Shell"))
        if (auto* system = root->Get<ParticleSystem>()) system->GetParticles(cases);
    ASSERT_EQ(cases.size(), 1u);
    const float back = mirrored ? 1 : -1;
    EXPECT_GT(cases[0].velocity.x * back, 0) << "backwards";
    EXPECT_GT(cases[0].position.y + cases[0].velocity.y * 0.1f, 2) << "upwards";
    World::Get().Destroy(pistol);
    Wait(3);  // the case is gone
  }
}

// Every gun a hand is meant to hold is light enough for it.
TEST_F(FirearmsJourneyTest, HandGunsAndLongGunsAreLightEnoughForAHand) {
  for (const char* name : {"Pistol", "Revolver", "Laser pistol", "Rifle", "Shotgun"}) {
    Ref<SceneObject> gun = Spawn(name, {20, 1});
    driver().RunFrame();
    EXPECT_LT(gun->Get<Body>()->Mass(), HumanController::kMaxTakenMass) << name;
    EXPECT_GT(gun->Get<Body>()->Mass(), 0.5f) << name;
  }
}

// A human's hand takes the pistol; activated, the pistol fires from the hand.
TEST_F(FirearmsJourneyTest, APistolFiresFromAHumansHand) {
  Ref<SceneObject> human = Spawn("Human", {20, 0});
  Wait(0.5f);
  HumanController* hand = nullptr;
  for (HumanController* limb : human->GetAllInChildren<HumanController>())
    if (limb->hand) hand = limb;
  ASSERT_NE(hand, nullptr);
  Ref<SceneObject> pistol = Spawn("Pistol", Vec2(hand->Object().Position()) + Vec2(0.3f, 0));
  driver().RunFrame();  // it starts
  hand->Object().Send("Active");
  Wait(0.2f);
  ASSERT_EQ(hand->takenObj.Get(), pistol.Get());
  int shots = 0;
  pistol->Get<Gun>()->onShoot.Subscribe([&shots] { shots++; });
  Fire(pistol, 0.3f);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(hand->takenObj.Get(), pistol.Get()) << "the recoil does not tear it from the hand";
}

// A pistol lying on the ground at the left of the screen, with a crate held up along the line
// from it to where the second finger spreads: up and to the right, past half the screen.
class PistolTriggerJourneyTest : public FirearmsJourneyTest {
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

TEST_F(PistolTriggerJourneyTest, FiresWithTwoFingersSpreadPastHalfTheScreen) {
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
TEST_F(PistolTriggerJourneyTest, FiresWithTheMouse) {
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
TEST_F(PistolTriggerJourneyTest, TheActivateButtonFiresTheTappedFrozenPistol) {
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
