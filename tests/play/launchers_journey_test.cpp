// Journeys with the launchers: each is spawned from the menu, plain and mirrored, held level by
// freezing it, fired with "Active" at a crate and then at a human standing in front of it, and
// must leave its own mark on each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/breakable.h"
#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "devices/launchers/arrow.h"
#include "devices/launchers/item_thrower.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

enum class Target { Crate, Human };

// What the target looked like before the shot, and what the world shows after it.
struct Before {
  Vec2 at{0};
  Vec3 scale{1};
  float health = 0;  // the crate's, or the sum over the human's limbs
};

struct After {
  SceneObject* crate = nullptr;  // none once it broke or blew up
  std::vector<WorldObject> limbs;
  float limbHealth = 0;
  Vec2 humanAt{0};
  float facing = 1;  // +1 when the weapon faces +x
};

struct LauncherCase {
  const char* name;
  int shots;   // "Active" messages, half a second apart
  float wait;  // seconds after the last one before looking
  // The item's own mark on a crate and on a human; empty when it has none of its own there.
  std::function<bool(const Before&, const After&)> onCrate, onHuman;
};

bool CrateBrokeOrFlew(const Before& before, const After& after) {
  return !after.crate || glm::distance(Vec2(after.crate->Position()), before.at) > 1;
}
bool HumanHurt(const Before& before, const After& after) {
  return after.limbHealth < before.health - 1;
}
bool CrateDamaged(const Before& before, const After& after) {
  if (!after.crate) return true;
  const Breakable* breakable = after.crate->Get<Breakable>();
  return breakable && breakable->health < before.health;
}
bool PushedAway(float from, float to, float facing) {
  return (to - from) * facing > 0.4f;
}

// An arrow stuck in the target's body (in anything, for none).
bool ArrowStuckIn(const SceneObject* target) {
  for (const Ref<SceneObject>& root : World::Get().Roots()) {
    const Arrow* arrow = root ? root->Get<Arrow>() : nullptr;
    if (!arrow || !arrow->stuck || !arrow->hold) continue;
    const Joint* joint = arrow->hold.Get();
    const Body* held = joint ? joint->connectedBody.Get() : nullptr;
    if (!target || (held && &held->Object().Root() == target)) return true;
  }
  return false;
}

bool RandomChanged(const Before& before, const After& after) {
  if (!after.crate) return true;
  const SceneObject& crate = *after.crate;
  const Properties* properties = crate.Get<Properties>();
  return CrateDamaged(before, after) || crate.LocalScale() != before.scale ||
         glm::distance(Vec2(crate.Position()), before.at) > 0.05f || (properties && properties->isOnFire);
}

const LauncherCase kCases[] = {
    {"Homing gun", 2, 0.6f, CrateDamaged, HumanHurt},
    {"Rocket launcher", 1, 1.0f, CrateBrokeOrFlew, HumanHurt},
    {"Grenade launcher", 1, 3.2f, CrateBrokeOrFlew, HumanHurt},
    {"Crossbow", 1, 1.0f,
     // A bolt splits a crate (its break speed is far below the bolt's) or sticks in it.
     [](const Before&, const After& after) { return !after.crate || ArrowStuckIn(after.crate); },
     [](const Before& before, const After& after) {
       return HumanHurt(before, after) && ArrowStuckIn(nullptr);
     }},
    {"Pulse emitter", 1, 0.8f,
     [](const Before& before, const After& after) {
       return after.crate && PushedAway(before.at.x, after.crate->Position().x, after.facing);
     },
     [](const Before& before, const After& after) {
       return PushedAway(before.at.x, after.humanAt.x, after.facing);
     }},
    // Whatever the roll: rescaled, pushed, lit, exploded, shot or struck by the plush toy.
    {"Random gun", 6, 1.5f, RandomChanged, nullptr},
};

class LaunchersJourneyTest : public GameTest {
 protected:
  static constexpr float kWeaponX = 30;  // the weapon; targets stand kRange in front of it
  static constexpr float kRange = 4;

  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  bool Reachable(const std::string& label) {
    for (const UiControl& c : driver().Controls())
      if (c.name == label || c.label == label) return true;
    return false;
  }
  void Tap(const std::string& label) {
    // A first-time tip slides in over the screen and takes every touch until it is answered.
    for (int wait = 0; wait < 10 && !Reachable(label); wait++) {
      if (label != "Got it" && Reachable("Got it"))
        Tap("Got it");
      else
        Run(0.2f);
    }
    for (const UiControl& c : driver().Controls())
      if (c.name == label || (c.label == label && c.name != "Text")) {
        Vec2 at(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        std::string error;
        ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
        ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
        Run(0.1f);
        return;
      }
    std::string seen;
    for (const UiControl& c : driver().Controls()) seen += c.name + "/" + c.label + ", ";
    for (const std::string& t : driver().Texts()) seen += "[" + t + "] ";
    FAIL() << "no control " << label << " among " << seen;
  }
  // Answers the first-time tips that spawning and weapons bring up (they slide in over a few frames).
  void DismissTips() {
    for (int frame = 0; frame < 20; frame++) {
      if (Reachable("Got it"))
        Tap("Got it");
      else
        Run(0.05f);
    }
  }
  uint32_t Spawn(const std::string& name, Vec2 at) {
    uint32_t id = 0;
    std::string error;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    return id;
  }
  static SceneObject* Root(uint32_t id) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root.Get();
    return nullptr;
  }
  std::vector<WorldObject> Limbs() {
    std::vector<WorldObject> limbs;
    for (const WorldObject& o : driver().Objects())
      if (o.limb) limbs.push_back(o);
    return limbs;
  }
  static float Health(const std::vector<WorldObject>& limbs) {
    float sum = 0;
    for (const WorldObject& limb : limbs) sum += limb.health;
    return sum;
  }

  // Spawns the weapon (mirrored through the menu's button) held level at `height`, and the target
  // in front of it; fires; and checks the case's mark.
  void Play(const LauncherCase& item, bool mirrored, Target target) {
    const float facing = mirrored ? -1 : 1;
    const float targetX = kWeaponX + facing * kRange;
    Before before;
    uint32_t crateId = 0;
    if (target == Target::Crate) {
      crateId = Spawn("Crate", {targetX, 0.5f});
    } else {
      Spawn("Human", {targetX, 0});
    }
    Run(0.4f);  // the target settles
    if (target == Target::Crate) {
      SceneObject* crate = Root(crateId);
      ASSERT_TRUE(crate);
      before.at = Vec2(crate->Position());
      before.scale = crate->LocalScale();
      before.health = crate->Get<Breakable>()->health;
    } else {
      std::vector<WorldObject> limbs = Limbs();
      ASSERT_FALSE(limbs.empty());
      before.health = Health(limbs);
      before.at = limbs[0].at;
    }

    if (mirrored) {
      Tap("Mirror");
      Run(0.5f);  // the menu turns over
    }
    const float height = target == Target::Crate ? 0.5f : 1.6f;  // the crate's middle, a chest
    uint32_t weaponId = Spawn(item.name, {kWeaponX, height});
    SceneObject* weapon = Root(weaponId);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->IsMirrored(), mirrored);
    weapon->Get<Properties>()->Freeze();  // held level in the air
    if (mirrored) {
      Tap("Mirror");
      Run(0.5f);
    }
    DismissTips();

    for (int shot = 0; shot < item.shots; shot++) {
      int receivers = 0;
      std::string error;
      ASSERT_TRUE(driver().Send(weaponId, "Active", std::nullopt, &receivers, &error)) << error;
      EXPECT_GT(receivers, 0);
      Run(0.5f);
    }
    Run(item.wait);

    After after;
    after.facing = facing;
    after.crate = crateId ? Root(crateId) : nullptr;
    after.limbs = Limbs();
    after.limbHealth = Health(after.limbs);
    if (!after.limbs.empty()) after.humanAt = after.limbs[0].at;
    const auto& check = target == Target::Crate ? item.onCrate : item.onHuman;
    if (check) {
      EXPECT_TRUE(check(before, after)) << item.name << (mirrored ? " mirrored" : "") << " at the "
                                        << (target == Target::Crate ? "crate" : "human");
    }
  }
};

class LaunchersJourney : public LaunchersJourneyTest,
                         public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(LaunchersJourney, FiresAtACrateAndAHumanAndLeavesItsMark) {
  const auto [index, mirrored] = GetParam();
  const LauncherCase& item = kCases[index];
  Play(item, mirrored, Target::Crate);
  std::string error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  Play(item, mirrored, Target::Human);
}

INSTANTIATE_TEST_SUITE_P(EveryLauncher, LaunchersJourney,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))),
                                            ::testing::Bool()),
                         [](const auto& param) {
                           std::string name = kCases[std::get<0>(param.param)].name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name + (std::get<1>(param.param) ? "_mirrored" : "_plain");
                         });

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Each round of the random gun glows a colour of its own, somewhere between red and blue.
TEST_F(LaunchersJourneyTest, RandomGunRoundsGlowEachTheirOwnColour) {
  uint32_t id = Spawn("Random gun", {kWeaponX, 0.5f});
  DismissTips();
  Gun* gun = Root(id)->GetInChildren<Gun>();
  ASSERT_TRUE(gun && gun->bullet);
  std::vector<Ref<SceneObject>> rounds;
  for (int i = 0; i < 6; i++)
    rounds.push_back(World::Get().Instantiate(gun->bullet, Vec3(kWeaponX, 6 + i, 0)));
  CameraView view;
  std::string error;
  ASSERT_TRUE(driver().Camera(Vec2(kWeaponX, 8.5f), 3, &view, &error)) << error;
  Run(0.02f);
  if (const char* folder = std::getenv("KB_SHOTS")) {
    EXPECT_TRUE(driver().Shot(std::string(folder) + "/random_rounds.png", &error)) << error;
  }
  std::vector<float> reds;
  for (const Ref<SceneObject>& round : rounds) {
    ASSERT_TRUE(round);
    const Color glow = round->Get<SpriteRenderer>()->color;
    EXPECT_FLOAT_EQ(glow.g, 0);
    EXPECT_NEAR(glow.r + glow.b, 1, 1e-5f) << "on the way from red to blue";
    reds.push_back(glow.r);
    World::Get().Destroy(round);
  }
  EXPECT_GT(*std::max_element(reds.begin(), reds.end()) - *std::min_element(reds.begin(), reds.end()), 0.01f)
      << "not all one colour";
}

// The crossbow lying on the ground, held by one finger and fired by spreading a second one far
// enough: held fire throws one bolt per cooldown, and letting go stops it.
class LaunchersTriggerJourneyTest : public LaunchersJourneyTest {
 protected:
  static constexpr Vec2 kSpread{500, 280};  // pixels from the first finger to the second

  int Arrows() const {
    int count = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && !root->IsDormant() && root->Get<Arrow>()) count++;  // not the template
    return count;
  }
};

TEST_F(LaunchersTriggerJourneyTest, HeldTriggerThrowsOneBoltPerCooldown) {
  uint32_t id = Spawn("Crossbow", {20, 0.5f});
  DismissTips();
  Run(0.5f);
  CameraView view;
  std::string error;
  ASSERT_TRUE(driver().Camera(Vec2(22, 2), 4, &view, &error)) << error;
  Run(0.1f);
  Vec2 grip{0};
  for (const WorldObject& o : driver().Objects())
    if (o.id == id) grip = o.screen;
  auto* thrower = Root(id)->Get<ItemThrower>();
  ASSERT_TRUE(thrower);

  ASSERT_TRUE(driver().Touch(0, "down", grip, &error)) << error;
  Run(0.1f);
  ASSERT_TRUE(driver().Touch(1, "down", grip + kSpread * 0.3f, &error)) << error;
  for (int step = 4; step <= 10; step++)
    ASSERT_TRUE(driver().Touch(1, "move", grip + kSpread * (step / 10.0f), &error));
  ASSERT_TRUE(thrower->IsOn()) << "spread past the threshold, the trigger is pulled";
  EXPECT_EQ(Arrows(), 1) << "the first bolt leaves at once";
  Run(2.0f);  // bolts at 0, 0.9 and 1.8 s
  ASSERT_TRUE(driver().Touch(1, "up", grip + kSpread, &error)) << error;
  ASSERT_TRUE(driver().Touch(0, "up", grip, &error)) << error;
  EXPECT_FALSE(thrower->IsOn());
  EXPECT_EQ(Arrows(), 3) << "one bolt per 0.9 s of held fire, not one a frame";
  Run(1.5f);
  EXPECT_LE(Arrows(), 3) << "nothing more once let go";
}

}  // namespace
}  // namespace kb
