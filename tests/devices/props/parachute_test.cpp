// The parachute on a hand-made load in a world without gravity, so that only the parachute and the
// test move it: when it opens and folds, how hard it brakes, burning and water.
#include "devices/props/parachute.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "core/properties.h"
#include "core/splash.h"
#include "devices/props/parachute_render.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/line_renderer.h"

namespace kb {
namespace {

// Builds the chain load, pack, cloth, canopy by hand. The body and the Properties sit on the load,
// while the Parachute sits on the pack below it and is not given either; it has to find them
// itself.
class ParachuteTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Physics::Get().SetGravity({0, 0});
    load = World::Get().Create("Load");
    load->Add<Body>().SetMass(5);
    load->Add<BoxCollider>().size = {0.4f, 0.4f};
    Properties& properties = load->Add<Properties>();
    properties.SetEnabled(false);  // only its fields are read here
    properties.splash = load->Add<Splash>();
    Ref<SceneObject> pack = World::Get().Create("Parachute", load);
    Ref<SceneObject> cloth = World::Get().Create("Cloth", pack);
    Ref<SceneObject> canopy = World::Get().Create("Canopy", cloth);
    // The canopy starts flat, with a y scale of 0, so that reaching 1 later shows it has unfolded.
    canopy->SetLocalScale(Vec3(1, 0, 1));
    parachute = &pack->Add<Parachute>();
    parachute->cloth = cloth;
    parachute->part = canopy;
    parachute->clothRenderer = cloth->Add<LineRenderer>();
    parachute->parachuteRender = cloth->Add<ParachuteRender>();
  }
  // Replaces the whole velocity, so it also undoes any braking so far; the speed is given as a
  // positive number downwards.
  void Fall(float speed) { load->Get<Body>()->SetVelocity({0, -speed}); }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step();
  }
  float ClothHeight() const { return parachute->cloth->LocalPosition().y; }
  Properties& Load() { return *load->Get<Properties>(); }

  Ref<SceneObject> load;
  Parachute* parachute = nullptr;
};

TEST_F(ParachuteTest, TakesTheLoadsBodyAndOpensOnlyAboveTheFallingSpeed) {
  Steps(1);
  EXPECT_EQ(parachute->rigbody, load->Get<Body>());
  EXPECT_EQ(parachute->properties, load->Get<Properties>());
  // The second speed is exactly the threshold, which must not open the canopy: the comparison is
  // strict.
  for (float speed : {5.f, Parachute::kOpenSpeed}) {
    Fall(speed);
    Steps(1);
    EXPECT_FALSE(parachute->isOpenned) << speed;
  }
  Fall(Parachute::kOpenSpeed + 0.5f);
  Steps(1);
  EXPECT_TRUE(parachute->isOpenned);
}

TEST_F(ParachuteTest, OpenCanopyRisesBrakesTheFallAndFoldsWhenItStops) {
  Fall(12);
  Steps(26);
  ASSERT_TRUE(parachute->isOpenned);
  EXPECT_FLOAT_EQ(ClothHeight(), Parachute::kOpenHeight) << "risen in 25 steps";
  EXPECT_TRUE(parachute->part->ActiveSelf());
  EXPECT_TRUE(parachute->parachuteRender->isOpenned);
  EXPECT_FLOAT_EQ(parachute->part->LocalScale().y, 1);
  // Braking: at most 80 N on 5 kg, 16 units/s^2, while falling fast.
  const float before = -load->Get<Body>()->Velocity().y;
  // 100 steps last 0.5 s, so full braking takes off at most 16 x 0.5 = 8 units/s. The loss must
  // lie between half of that, 4, and 8.1.
  Steps(100);
  const float after = -load->Get<Body>()->Velocity().y;
  EXPECT_LT(after, before - 0.5f * 16 * 0.5f);
  EXPECT_GT(after, before - 16 * 0.5f - 0.1f);

  load->Get<Body>()->SetVelocity({0, 0});  // landed
  Steps(1);
  EXPECT_FALSE(parachute->isOpenned);
  // Folding is gradual too: the flag drops after one step, but the cloth needs more steps to come
  // down, and the canopy object is inactive by the end.
  Steps(30);
  EXPECT_EQ(ClothHeight(), 0) << "folded back to rest exactly";
  EXPECT_FALSE(parachute->part->ActiveSelf());
  EXPECT_FALSE(parachute->parachuteRender->isOpenned);
}

TEST_F(ParachuteTest, BurnsOutOnceAlightAndNeverOpensAgain) {
  Load().isOnFire = true;
  Steps(1);
  Load().isOnFire = false;  // put out at once: the cloth chars on
  Fall(12);
  // The two waits bracket the burning: after 151 steps in all the cloth still holds, after 201 it
  // has reached its limit.
  Steps(150);
  EXPECT_TRUE(parachute->isOpenned) << "still opens while not burnt through";
  Steps(50);
  EXPECT_FLOAT_EQ(parachute->burnScale, Parachute::kBurntOut);
  EXPECT_FLOAT_EQ(parachute->clothRenderer->material.GetFloat("_BurnIntens"), Parachute::kBurntOut);
  EXPECT_FALSE(parachute->isOpenned);
  // 20 is well above the 12 that opened it before, so lack of speed cannot be what keeps it
  // folded.
  Fall(20);
  Steps(50);
  EXPECT_FALSE(parachute->isOpenned) << "a burnt canopy never opens";
}

TEST_F(ParachuteTest, FoldsAtOnceInWater) {
  Fall(12);
  Steps(10);
  ASSERT_TRUE(parachute->isOpenned);
  Load().splash->isUnderWater = true;
  for (int i = 0; i < 5; ++i) {
    // The speed is set again before each step, so a fold can be put down to the water and not to a
    // fall that has slowed.
    Fall(12);  // still sinking fast
    Steps(1);
    EXPECT_FALSE(parachute->isOpenned) << "stays folded in water, step " << i;
  }
}

}  // namespace
}  // namespace kb
