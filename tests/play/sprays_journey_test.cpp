// Journey: every spray, spawned plain and mirrored, sprays a crate and shows its own effect.
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue.h"
#include "content/devices/sprays.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kCrateHalf = 0.5f;
constexpr float kNozzleHeight = 0.5f;  // the crate's middle
constexpr float kSpraySeconds = 3;

// What a spray did to the crate, from the world listing.
using Check = bool (*)(const WorldObject& crate);

struct SprayCase {
  const char* name;
  float reach;      // world units from the nozzle to the crate
  bool lightCrate;  // set the crate on fire first, for the sprays that put fire out
  Check check;
  const char* expected;
};

const SprayCase kCases[] = {
    {"Watergun", 1.5f, true, [](const WorldObject& c) { return !c.onFire; }, "puts the fire out"},
    {"Extinguisher", 1.2f, true, [](const WorldObject& c) { return !c.onFire; }, "puts the fire out"},
    {"Flamethrower", 1.5f, false, [](const WorldObject& c) { return c.onFire && c.temperature > 100; },
     "lights and heats it"},
    {"Freezer", 1.0f, false, [](const WorldObject& c) { return c.temperature < 15; }, "cools it"},
    // Acid eats flesh only: a crate takes no harm, and nothing breaks.
    {"Acid sprayer", 1.2f, false, [](const WorldObject& c) { return !c.onFire && c.temperature < 25; },
     "leaves it be"},
    {"Torch", 0.3f, false, [](const WorldObject& c) { return c.temperature > 100; }, "heats it"},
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

  // Spawns the spray and a crate `reach` ahead of its nozzle, and holds the spray still there, level.
  // Returns the ids of the spray and the crate.
  std::pair<uint32_t, uint32_t> Place(const SprayCase& c, float x, bool mirrored) {
    std::string error;
    uint32_t spray = 0, crate = 0;
    EXPECT_TRUE(driver().Spawn(c.name, {x, 2}, &spray, &error)) << error;
    SceneObject* sprayer = Root(spray);
    EXPECT_NE(sprayer, nullptr);
    if (!sprayer) return {0, 0};
    EXPECT_EQ(sprayer->LocalScale().x < 0, mirrored) << c.name;
    sprayer->Get<Properties>()->Freeze();
    sprayer->SetLocalAngle(0);
    const float ahead = mirrored ? -1.0f : 1.0f;
    const Vec2 nozzle = Vec2(sprayer->FindChild("Nozzle")->Position());
    sprayer->SetPosition(Vec2(sprayer->Position()) + Vec2(x, kNozzleHeight) - nozzle);
    const float crateX = x + ahead * (c.reach + kCrateHalf);
    EXPECT_TRUE(driver().Spawn("Crate", {crateX, kCrateHalf + 0.05f}, &crate, &error)) << error;
    return {spray, crate};
  }

  void Journey(bool mirrored) {
    if (mirrored) TapMirror();
    std::string error;
    float x = mirrored ? 100 : 10;
    std::vector<std::pair<uint32_t, uint32_t>> placed;
    for (const SprayCase& c : kCases) {
      placed.push_back(Place(c, x, mirrored));
      x += 8;
    }
    ASSERT_TRUE(driver().Wait(1, &error)) << error;  // the crates settle
    for (size_t i = 0; i < placed.size(); i++) {
      if (kCases[i].lightCrate) Root(placed[i].second)->Get<Properties>()->Ignite();
      int receivers = 0;
      ASSERT_TRUE(driver().Send(placed[i].first, "Active", std::nullopt, &receivers, &error)) << error;
      EXPECT_EQ(receivers, 1) << kCases[i].name;
    }
    ASSERT_TRUE(driver().Wait(kSpraySeconds, &error)) << error;
    for (size_t i = 0; i < placed.size(); i++) {
      std::optional<WorldObject> crate = Listed(placed[i].second);
      ASSERT_TRUE(crate) << kCases[i].name;
      EXPECT_TRUE(kCases[i].check(*crate)) << kCases[i].name << (mirrored ? " mirrored" : "") << " "
                                           << kCases[i].expected << ": the crate is at " << crate->temperature
                                           << " degrees, " << (crate->onFire ? "burning" : "not burning");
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

TEST_F(SpraysJourneyTest, EachSprayShowsItsEffectOnACrate) {
  Journey(false);
}

TEST_F(SpraysJourneyTest, EachMirroredSpraySpraysBackwardsWithItsEffect) {
  Journey(true);
}

}  // namespace
}  // namespace kb
