// Journeys with the explosives and the turret in the game scene: each explosive, plain and
// mirrored, set off between a crate and a human; grenades chaining only with the setting on; a
// turret that finds a human and turns to fire at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/living/human.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "devices/explosives/detonator.h"
#include "devices/firearms/gun.h"
#include "devices/turret/turret.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class ExplosivesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  static Ref<SceneObject> Spawn(std::string_view name, Vec2 at, bool mirrored = false) {
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    if (!entry) return {};
    Ref<SceneObject> object = World::Get().Instantiate(entry->get(), Vec3(at, 0));
    if (mirrored) object->SetLocalScale(Vec3(-1, 1, 1));
    return object;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Look(Vec2 at, float size) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
  }
  // Saves a picture when KB_SHOTS names a folder, for a look at the effects.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("KB_SHOTS");
    if (!folder) return;
    std::string error;
    ASSERT_TRUE(driver().Shot(std::string(folder) + "/" + name + ".png", &error)) << error;
  }
  // Summed over the limbs still on the body; a human blown apart has none.
  static float Health(const Ref<SceneObject>& human) {
    float sum = 0;
    if (!human) return sum;
    for (HumanController* limb : human->GetAllInChildren<HumanController>(true)) sum += limb->health;
    return sum;
  }
  // Decals on the ground within two units of x: older ones elsewhere may go as the limit is kept.
  static int Scorches(float x) {
    int count = 0;
    for (const Ref<SceneObject>& decal : GlobalSetting::decalManager->decalObjects)
      count += decal && decal->Parent() && decal->Parent()->name == "Ground" &&
               std::abs(decal->Position().x - x) < 2;
    return count;
  }
};

// Each explosive is set off as a player would: a tap (the message "Active") on the fused ones, a
// crate dropped on the mine, a drop from a height for the bombs.
TEST_F(ExplosivesJourneyTest, EveryExplosiveFlingsACrateHurtsAHumanAndScorches) {
  struct Case {
    const char* name;
    enum { Tap, Drop, Fall } how;
  };
  const Case cases[] = {{"Grenade", Case::Tap},    {"Flash grenade", Case::Tap}, {"Sticky charge", Case::Tap},
                        {"Land mine", Case::Drop}, {"Aerial bomb", Case::Fall},  {"Large bomb", Case::Fall}};
  constexpr float x = 30;
  for (const Case& c : cases) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (mirrored ? " mirrored" : ""));
      std::string error;
      ASSERT_TRUE(driver().Scene("Game", &error)) << error;  // a clean ground for each
      Ref<SceneObject> crate = Spawn("Crate", {x - 1.3f, 0.5f});
      Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(x + 1.2f, 0, 0));
      Look({x, 2}, 4);
      Wait(0.5f);
      ASSERT_TRUE(crate && human) << "a quiet start";
      const float healthBefore = Health(human);
      const int scorchesBefore = Scorches(x);
      const Vec2 crateBefore(crate->Position());
      const float height = c.how == Case::Fall ? 6 : 0.3f;
      Ref<SceneObject> explosive = Spawn(c.name, {x, height}, mirrored);
      ASSERT_TRUE(explosive);
      Wait(0.3f);
      if (c.how == Case::Tap) explosive->Send("Active", {}, true);
      // The crate that steps on the mine takes its blast; the one beside it is in its shadow.
      if (c.how == Case::Drop) crate = Spawn("Crate", {x, 1.5f});
      Wait(0.1f);
      Shot(std::string(c.name) + (mirrored ? "_mirrored" : "") + "_armed");
      for (int i = 0; i < 60 && explosive; i++) Wait(0.1f);
      EXPECT_FALSE(explosive) << "it went off";
      Wait(0.05f);
      Shot(std::string(c.name) + (mirrored ? "_mirrored" : "") + "_blast");
      // A flash grenade only nudges; the rest throw the crate.
      const float shove = std::string(c.name) == "Flash grenade" ? 0.05f : 0.3f;
      const bool crateFlung =
          !crate || glm::length(crate->Get<Body>()->Velocity()) > 1 ||
          (c.how != Case::Drop && glm::distance(Vec2(crate->Position()), crateBefore) > shove);
      EXPECT_TRUE(crateFlung) << "the crate is thrown or broken: "
                              << (crate ? glm::distance(Vec2(crate->Position()), crateBefore) : -1);
      if (std::string(c.name) == "Flash grenade")
        EXPECT_LE(Health(human), healthBefore) << "a flash hardly hurts";
      else
        EXPECT_LT(Health(human), healthBefore) << "the human is hurt";
      EXPECT_GT(Scorches(x), scorchesBefore) << "the ground is scorched";
    }
  }
}

// A lit fuse crackles: its sparks fly out as streaks at angles of their own, not all one way.
TEST_F(ExplosivesJourneyTest, LitFuseSparksPointEveryWhichWay) {
  Ref<SceneObject> grenade = Spawn("Grenade", {40, 0.3f});
  ASSERT_TRUE(grenade);
  Look({40, 1}, 1.5f);
  Wait(0.3f);
  grenade->Send("Active", {}, true);
  Wait(0.4f);
  Shot("Grenade_fuse_sparks");
  ParticleSystem* sparks = nullptr;
  for (ParticleSystem* p : grenade->GetAllInChildren<ParticleSystem>())
    if (p->Object().name == "Fuse Sparks") sparks = p;
  ASSERT_NE(sparks, nullptr);
  std::vector<Particle> live;
  ASSERT_GE(sparks->GetParticles(live), 4) << "the fuse burns";
  float lowest = live[0].rotation, highest = live[0].rotation;
  for (const Particle& spark : live)
    lowest = std::min(lowest, spark.rotation), highest = std::max(highest, spark.rotation);
  EXPECT_GT(highest - lowest, 45) << "the sparks point different ways";
}

TEST_F(ExplosivesJourneyTest, GrenadesChainOnlyWithTheSettingOn) {
  for (bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "chain on" : "chain off");
    GlobalSetting::settings->ExplosionChainReaction = chain;
    const float x = chain ? 60 : 20;
    Ref<SceneObject> first = Spawn("Grenade", {x, 0.3f});
    Ref<SceneObject> second = Spawn("Grenade", {x + 1.5f, 0.3f});
    Ref<SceneObject> third = Spawn("Grenade", {x + 3, 0.3f});
    Look({x + 1.5f, 2}, 4);
    Wait(0.3f);
    first->Send("Active", {}, true);
    Wait(Detonator::kDefaultDelay + 0.1f);
    EXPECT_FALSE(first);
    Wait(0.6f);
    EXPECT_EQ(!second, chain);
    EXPECT_EQ(!third, chain) << "the chain runs on from the second";
  }
}

TEST_F(ExplosivesJourneyTest, TurretFindsAHumanAndShootsIt) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    const float x = mirrored ? 60 : 20;
    Ref<SceneObject> turret = Spawn("Turret", {x, 0.58f}, mirrored);
    ASSERT_TRUE(turret);
    Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(x + (mirrored ? -4 : 4), 0, 0));
    Look({x, 2}, 4);
    Turret* control = turret->Get<Turret>();
    bool fired = false;
    for (int i = 0; i < 120 && !fired; i++) {
      std::string error;
      driver().RunFrame();
      fired = control->gun->activationInput > 0;
    }
    EXPECT_TRUE(fired) << "it aims at the human and fires";
    EXPECT_TRUE(control->target);
    const float healthBefore = Health(human);
    Wait(0.15f);
    Shot(std::string("turret") + (mirrored ? "_mirrored" : ""));
    Wait(1.5f);
    EXPECT_LT(Health(human), healthBefore) << "its bullets hit the human";
  }
}

}  // namespace
}  // namespace kb
