// Journey: every spray, spawned plain and mirrored, sprays a crate and shows its own effect.
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue.h"
#include "content/devices/sprays.h"
#include "core/global_setting.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "devices/sprays/spray.h"
#include "interaction/camera_movement_for_phone.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kCrateHalf = 0.5f;
constexpr float kCrateMiddle = 0.5f;
constexpr float kHumanHalf = 0.15f;    // the torso's half width
constexpr float kHumanMiddle = 1.75f;  // between the upper and middle body
constexpr float kSpraySeconds = 3;

enum class Target { Crate, Human };

// What a spray did to its target, from the world listing: the crate, or the human's limbs.
struct Seen {
  float hottest = -1000, coldest = 1000, leastHealth = 100;
  bool anyOnFire = false;
};
using Check = bool (*)(const Seen& seen);

struct SprayCase {
  const char* name;
  float reach;       // world units from the nozzle to the target
  bool lightTarget;  // set the target on fire first, for the sprays that put fire out
  Check crate, human;
  const char* expected;
};

bool PutOut(const Seen& s) {
  return !s.anyOnFire;
}
bool LightsAndHeats(const Seen& s) {
  return s.anyOnFire && s.hottest > 60;
}
bool Cools(const Seen& s) {
  return s.coldest < 15;
}
// A human's own heat pulls a cooled limb back towards the body's mean, so it cools slowly.
bool CoolsABody(const Seen& s) {
  return s.coldest < 19;
}
bool Wounds(const Seen& s) {
  return s.leastHealth < 90;
}
bool Heats(const Seen& s) {
  return s.hottest > 100;
}
// Acid eats flesh only: a crate takes no harm.
bool Unharmed(const Seen& s) {
  return !s.anyOnFire && s.hottest < 25;
}

const SprayCase kCases[] = {
    {"Watergun", 1.5f, true, PutOut, PutOut, "puts the fire out"},
    {"Extinguisher", 1.2f, true, PutOut, PutOut, "puts the fire out"},
    {"Flamethrower", 1.5f, false, LightsAndHeats, LightsAndHeats, "lights and heats"},
    {"Freezer", 1.0f, false, Cools, CoolsABody, "cools"},
    {"Acid sprayer", 1.2f, false, Unharmed, Wounds, "eats flesh only"},
    {"Torch", 0.3f, false, Heats, Wounds, "heats wood and burns flesh"},
};

class SpraysJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  static SceneObject* Root(uint32_t id) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root.Get();
    return nullptr;
  }
  std::optional<WorldObject> Listed(uint32_t id) {
    for (const WorldObject& o : driver().Objects())
      if (o.id == id) return o;
    return std::nullopt;
  }
  bool TipShows() {
    for (const UiControl& c : driver().Controls())
      if (c.label == "Got it") return true;
    return false;
  }
  void DismissTips() {
    std::string error;
    for (int shown = 0; shown < 4; shown++) {
      std::optional<UiControl> tip;
      for (const UiControl& c : driver().Controls())
        if (c.label == "Got it") tip = c;
      if (!tip) return;
      Vec2 at(tip->rect.x + tip->rect.z / 2, tip->rect.y + tip->rect.w / 2);
      ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
      ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
      ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;
    }
  }
  void TapMirror() {
    for (const UiControl& c : driver().Controls())
      if (c.name == "Mirror") {
        Vec2 at(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        std::string error;
        ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
        ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
        ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;  // the buttons turn round
        return;
      }
    FAIL() << "no Mirror button";
  }

  // Spawns the spray and its target `reach` ahead of its nozzle, and holds both still there, the
  // spray level. Returns the ids of the spray and the target.
  std::pair<uint32_t, uint32_t> Place(const SprayCase& c, float x, bool mirrored, Target target) {
    std::string error;
    uint32_t spray = 0, aim = 0;
    EXPECT_TRUE(driver().Spawn(c.name, {x, 2}, &spray, &error)) << error;
    SceneObject* sprayer = Root(spray);
    EXPECT_NE(sprayer, nullptr);
    if (!sprayer) return {0, 0};
    EXPECT_EQ(sprayer->LocalScale().x < 0, mirrored) << c.name;
    sprayer->Get<Properties>()->Freeze();
    sprayer->SetLocalAngle(0);
    const float ahead = mirrored ? -1.0f : 1.0f;
    const float height = target == Target::Crate ? kCrateMiddle : kHumanMiddle;
    const Vec2 nozzle = Vec2(sprayer->FindChild("Nozzle")->Position());
    sprayer->SetPosition(Vec2(sprayer->Position()) + Vec2(x, height) - nozzle);
    const float half = target == Target::Crate ? kCrateHalf : kHumanHalf;
    const float aimX = x + ahead * (c.reach + half);
    if (target == Target::Crate) {
      EXPECT_TRUE(driver().Spawn("Crate", {aimX, kCrateHalf + 0.05f}, &aim, &error)) << error;
    } else {
      EXPECT_TRUE(driver().Spawn("Human", {aimX, 0.05f}, &aim, &error)) << error;
    }
    return {spray, aim};
  }

  // The target's state: the crate's own, or over the human's limbs (frozen in place, so that a
  // burning human does not run out of the stream).
  Seen Look(uint32_t target) {
    Seen seen;
    for (const WorldObject& o : driver().Objects()) {
      if (o.id != target && o.root != target) continue;
      seen.hottest = std::max(seen.hottest, o.temperature);
      seen.coldest = std::min(seen.coldest, o.temperature);
      seen.anyOnFire = seen.anyOnFire || o.onFire;
      if (o.limb) seen.leastHealth = std::min(seen.leastHealth, o.health);
    }
    return seen;
  }
  static void ForEachPart(uint32_t target, void (*act)(Properties&)) {
    if (SceneObject* root = Root(target))
      for (Properties* part : root->GetAllInChildren<Properties>()) act(*part);
  }

  void Journey(bool mirrored, Target target) {
    if (mirrored) TapMirror();
    std::string error;
    float x = mirrored ? 100 : 10;
    std::vector<std::pair<uint32_t, uint32_t>> placed;
    for (const SprayCase& c : kCases) {
      placed.push_back(Place(c, x, mirrored, target));
      x += 8;
    }
    ASSERT_TRUE(driver().Wait(1, &error)) << error;  // the targets settle
    for (size_t i = 0; i < placed.size(); i++) {
      if (target == Target::Human) ForEachPart(placed[i].second, [](Properties& p) { p.Freeze(); });
      if (kCases[i].lightTarget) ForEachPart(placed[i].second, [](Properties& p) { p.Ignite(); });
      int receivers = 0;
      ASSERT_TRUE(driver().Send(placed[i].first, "Active", std::nullopt, &receivers, &error)) << error;
      EXPECT_EQ(receivers, 1) << kCases[i].name;
    }
    ASSERT_TRUE(driver().Wait(kSpraySeconds, &error)) << error;
    for (size_t i = 0; i < placed.size(); i++) {
      const SprayCase& c = kCases[i];
      Seen seen = Look(placed[i].second);
      EXPECT_TRUE((target == Target::Crate ? c.crate : c.human)(seen))
          << c.name << (mirrored ? " mirrored" : "") << " " << c.expected << " on the "
          << (target == Target::Crate ? "crate" : "human") << ": " << seen.coldest << " to " << seen.hottest
          << " degrees, " << (seen.anyOnFire ? "burning" : "not burning") << ", least health "
          << seen.leastHealth;
    }
  }
};

TEST_F(SpraysJourneyTest, EverySprayIsAWeaponAHandLiftsWithItsNozzleClearOfItself) {
  ASSERT_EQ(std::size(kCases), SprayItemNames().size()) << "every spray has its journey case";
  for (std::string_view name : SprayItemNames()) {
    SCOPED_TRACE(std::string(name));
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->page, "Firearms");
    Ref<SceneObject> spray = World::Get().Instantiate(entry->get(), Vec3(50, 5, 0));
    EXPECT_EQ(spray->tag, Tag("Weapon"));
    EXPECT_LT(spray->Get<Body>()->Mass(), 3.5f);
    const Vec2 nozzle = Vec2(spray->FindChild("Nozzle")->Position());
    for (const Collider* collider : spray->GetAllInChildren<Collider>())
      EXPECT_FALSE(collider->OverlapPoint(nozzle)) << "the effect would start inside the sprayer";
    EXPECT_GT(nozzle.x, spray->Position().x) << "nozzles point along +x";
    World::Get().Destroy(spray);
  }
  // The needle fills a water gun through its tank.
  Ref<SceneObject> watergun = World::Get().Instantiate(SprayItem("Watergun"), Vec3(50, 5, 0));
  for (const Collider* collider : watergun->GetAllInChildren<Collider>())
    EXPECT_TRUE(MaterialInFilter(*collider, kDefaultStickFilter));
}

TEST_F(SpraysJourneyTest, AFlamethrowerHeldAndAimedWithTwoFingersLightsACrate) {
  std::string error;
  CameraView view;
  // Both between the tool bar on the left and the spawn menu on the right.
  ASSERT_TRUE(driver().Camera(Vec2(19, 2), 4, &view, &error)) << error;
  uint32_t id = 0, crateId = 0;
  ASSERT_TRUE(driver().Spawn("Flamethrower", {16, 0.5f}, &id, &error)) << error;
  ASSERT_TRUE(driver().Spawn("Crate", {19.5f, 0.55f}, &crateId, &error)) << error;
  ASSERT_TRUE(driver().Wait(1, &error)) << error;
  DismissTips();
  SceneObject* flamethrower = Root(id);
  ASSERT_NE(flamethrower, nullptr);
  Spray* spray = flamethrower->Get<Spray>();
  Vec2 grip = GlobalSetting::mainCamera->WorldToScreen(flamethrower->Position());
  // The second finger far off towards the crate: the barrel turns to it, and the spread pulls the
  // trigger.
  const Vec2 aim = GlobalSetting::mainCamera->WorldToScreen(Vec3(19.5f, 0.5f, 0)) + Vec2(150, 260);
  ASSERT_TRUE(driver().Touch(0, "down", grip, &error)) << error;
  if (TipShows()) {
    // The first grab of a weapon shows how to fire it; the player reads it and takes hold again.
    ASSERT_TRUE(driver().Touch(0, "up", grip, &error)) << error;
    DismissTips();
    grip = GlobalSetting::mainCamera->WorldToScreen(flamethrower->Position());
    ASSERT_TRUE(driver().Touch(0, "down", grip, &error)) << error;
  }
  CameraMovementForPhone* controller = GlobalSetting::mainCamera->Get<CameraMovementForPhone>();
  EXPECT_EQ(controller->grabTarget.Get(), flamethrower) << "held by the first finger";
  ASSERT_TRUE(driver().Touch(1, "down", aim, &error)) << error;
  for (int i = 0; i < 90; i++) {
    ASSERT_TRUE(driver().Touch(0, "move", grip, &error)) << error;
    ASSERT_TRUE(driver().Touch(1, "move", aim, &error)) << error;
  }
  EXPECT_EQ(spray->activationInput, 1);
  EXPECT_TRUE(spray->thisEffect) << "spraying while the fingers are spread";
  ASSERT_TRUE(driver().Touch(1, "up", aim, &error)) << error;
  ASSERT_TRUE(driver().Touch(0, "up", grip, &error)) << error;
  EXPECT_EQ(spray->activationInput, 0) << "letting go stops it";
  ASSERT_TRUE(driver().Wait(2, &error)) << error;  // the last smoke is gone
  EXPECT_FALSE(spray->thisEffect) << "the stopped flame burns out and goes";
  EXPECT_TRUE(Look(crateId).anyOnFire);
}

TEST_F(SpraysJourneyTest, EachSprayShowsItsEffectOnACrate) {
  Journey(false, Target::Crate);
}

TEST_F(SpraysJourneyTest, EachMirroredSpraySpraysBackwardsOnACrate) {
  Journey(true, Target::Crate);
}

TEST_F(SpraysJourneyTest, EachSprayShowsItsEffectOnAHuman) {
  Journey(false, Target::Human);
}

TEST_F(SpraysJourneyTest, EachMirroredSpraySpraysBackwardsOnAHuman) {
  Journey(true, Target::Human);
}

}  // namespace
}  // namespace kb
