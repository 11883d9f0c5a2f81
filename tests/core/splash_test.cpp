/*
 * Drops weightless boxes into trigger pools and checks when a splash appears, where it stands, and
 * how its drops and sound are sized. SetUp fills the GlobalSetting statics with an effect, a sound
 * emitter and a clip, Drop launches a box at a known velocity, and RunFor steps the world until
 * the box has met the water. The outcome is then read from the world: Effects finds the splash
 * clones among the roots, and SoundOf looks for an audio source among the box's children. Two
 * tests skip the world and check the lean and volume formulas directly.
 */
#include "core/splash.h"

#include <gtest/gtest.h>

#include "core/global_setting.h"
#include "core_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

// A pool whose surface is y = 0, the hub's splash templates, and a falling box with a water sensor.
class SplashTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    World& world = World::Get();
    Ref<SceneObject> effect = world.CreateDormant("Splash Effect");
    effect->Add<ParticleSystem>().main.playOnCreate = false;
    // Streaks must stay the first child of the effect, since the entry test reads it as Child(0).
    world.Create("Streaks", effect)->Add<ParticleSystem>().main.playOnCreate = false;
    world.Create("Spray", effect)->Add<ParticleSystem>().main.playOnCreate = false;
    GlobalSetting::splashEffect = world.MakeTemplate(effect);
    Ref<SceneObject> emitter = world.CreateDormant("Sound");
    emitter->Add<AudioSource>();
    GlobalSetting::soundEmmiter = world.MakeTemplate(emitter);
    GlobalSetting::splashSounds = {AudioClip()};
    // With the default depth of 4 the surface lies at -2 + 4 / 2 = 0 and the bottom at -4.
    water = MakeWater(Vec2(0, -2));
  }

  // The surface is at centre.y + depth / 2, so a shallower pool needs a higher centre to keep its
  // surface at 0: depth 0.5 goes with centre -0.25.
  Ref<SceneObject> MakeWater(Vec2 centre, float depth = 4) {
    Ref<SceneObject> pool = World::Get().Create("Water");
    pool->tag = Tag("Water");
    pool->SetLocalPosition(Vec3(centre, 0));
    auto& box = pool->Add<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec2(20, depth);
    return pool;
  }

  // A box whose picture is `pixels` wide at 50 px per unit, at `at` moving at `velocity`.
  Splash& Drop(Vec2 at, Vec2 velocity, int pixels = 50) {
    Ref<SceneObject> box = World::Get().Create("Box");
    box->SetLocalPosition(Vec3(at, 0));
    box->Add<SpriteRenderer>().sprite = Sprite::FromPicture(Picture(pixels, pixels, {255, 255, 255, 255}));
    Body& body = box->Add<Body>();
    // Gravity is off so that the box meets the surface at the velocity the test gave, which the
    // expected volume and drop speed are worked out from.
    body.SetGravityScale(0);
    body.SetVelocity(velocity);
    // The collider matches the picture: 50 pixels make 1 unit, 10 pixels 0.2.
    box->Add<BoxCollider>().size = Vec2(pixels / 50.0f);
    return box->Add<Splash>();
  }

  // Returns raw pointers, so take a new list after running frames that may destroy a splash.
  // Splashes are searched for among the roots because they are not children of the box.
  static std::vector<SceneObject*> Effects() {
    std::vector<SceneObject*> out;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->name == "Splash Effect(Clone)") out.push_back(root.Get());
    return out;
  }
  // Gives null when no child carries a source, which is how a silent entry shows.
  static const AudioSource* SoundOf(const Splash& splash) {
    for (const Ref<SceneObject>& child : splash.Object().Children())
      if (const AudioSource* source = child->Get<AudioSource>()) return source;
    return nullptr;
  }

  Ref<SceneObject> water;
};

// The lean is measured from the vertical and takes its sign from x, whether the body rises or
// falls: (7, -7) and (7, 7) both give 45. A level flight would be 90 and is cut to 70. No motion
// and NaN give 0.
TEST_F(SplashTest, LeanFollowsTheMotionFromUprightWithinSeventyDegrees) {
  struct Case {
    Vec2 velocity;
    float lean;
  } cases[] = {{{0, -10}, 0}, {{0, 10}, 0},    {{7, -7}, 45}, {{-7, -7}, -45}, {{7, 7}, 45},
               {{10, 0}, 70}, {{-10, 0}, -70}, {{0, 0}, 0},   {{NAN, 1}, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(Splash::LeanFor(c.velocity), c.lean, 1e-3) << c.velocity.x << ", " << c.velocity.y;
}

TEST_F(SplashTest, VolumeRisesWithSpeedUpToHalf) {
  EXPECT_NEAR(Splash::VolumeFor(10), 0.1f, 1e-6);
  EXPECT_NEAR(Splash::VolumeFor(80), 0.5f, 1e-6);
  EXPECT_NEAR(Splash::VolumeFor(INFINITY), 0.5f, 1e-6);
}

TEST_F(SplashTest, EnteringFastSplashesAtTheSurfaceWithSoundAndSizedDrops) {
  // The box is 1 unit tall, so its lower edge starts 0.1 above the water and reaches it after
  // about 0.01 s.
  Splash& splash = Drop({3, 0.6f}, {0, -10});
  RunFor(0.2);
  ASSERT_TRUE(splash.isUnderWater);
  EXPECT_EQ(splash.water, water);
  ASSERT_EQ(Effects().size(), 1u);
  SceneObject& effect = *Effects()[0];
  EXPECT_NEAR(effect.Position().x, 3, 0.2f);
  EXPECT_NEAR(effect.Position().y, 0, 0.02f);  // on the surface (less its skin), not at the box
  const ParticleSystem& drops = *effect.Get<ParticleSystem>();
  EXPECT_EQ(drops.main.maxParticles, 7);                    // 50 px / 5, at most 7
  EXPECT_NEAR(drops.main.startSize.min, 50.0f / 40, 1e-4);  // 50 px / 40
  EXPECT_NEAR(drops.shape.radius, 50.0f / 80, 1e-4);        // 50 px / 80
  EXPECT_NEAR(drops.shape.rotation, 0, 1e-3);               // straight down, no lean
  EXPECT_NEAR(drops.main.startSpeed.max, 1.0f, 0.05f);      // |vy| / 10
  const ParticleSystem& streaks = *effect.Child(0).Get<ParticleSystem>();
  EXPECT_NEAR(streaks.main.startSize.min, 2 * 50.0f / 40, 1e-4);  // twice a drop
  const AudioSource* sound = SoundOf(splash);
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(sound->volume, 0.1f, 0.01f);
}

// 4 px / 5 is less than one drop, so the lower limit of 2 applies.
TEST_F(SplashTest, SmallPicturesThrowTwoDropsAtLeast) {
  Drop({3, 0.6f}, {0, -10}, 4);
  RunFor(0.2);
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0]->Get<ParticleSystem>()->main.maxParticles, 2);
}

TEST_F(SplashTest, InAndOutWithinTheDelayShowsOneSplashAndEndsOutOfWater) {
  // The pool's top half unit, crossed at 10 units/s: in and out again within 0.1 s.
  World::Get().Destroy(water);
  MakeWater(Vec2(0, -0.25f), 0.5f);
  // This box is 0.2 units tall. It touches the water after 0.5 units and is clear of the bottom
  // after 1.2, so it is wet for about 0.07 s.
  Splash& splash = Drop({3, 0.6f}, {0, -10}, 10);
  RunFor(0.4);
  EXPECT_FALSE(splash.isUnderWater);
  for (auto& w : warnings) ADD_FAILURE() << w;
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(SplashTest, LeavingOneOfTwoOverlappingPoolsLeavesTheObjectOutOfWater) {
  MakeWater(Vec2(0, -3));  // the same surface, deeper
  Splash& splash = Drop({3, 0.6f}, {0, -10});
  RunFor(0.2);
  ASSERT_TRUE(splash.isUnderWater);
  splash.Get<Body>()->SetVelocity({0, -20});
  RunFor(0.5);  // past the first pool's bottom, still in the second
  EXPECT_FALSE(splash.isUnderWater);
}

TEST_F(SplashTest, SlowBodiesAndSwitchedOffSensorsChangeStateWithoutSplashing) {
  // Already half in the water when created, so the entry is noticed without any fall; its 0.4
  // units/s is too slow for a splash.
  Splash& slow = Drop({3, 0.05f}, {0, -0.4f});
  Splash& quiet = Drop({-3, 0.6f}, {0, -10});
  // Must be set before the first frames run, as the box enters almost at once.
  quiet.effect = false;
  RunFor(0.3);
  EXPECT_TRUE(slow.isUnderWater);
  EXPECT_TRUE(quiet.isUnderWater);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(SoundOf(slow), nullptr);
}

TEST_F(SplashTest, DraggedInAndOutWhilePausedFollowsWithoutSplashing) {
  Splash& splash = Drop({3, 2}, {0, 0});
  RunFor(0.05);
  World::Get().time.timeScale = 0;
  // With the clock stopped the body cannot travel, so the move is made by position; the water
  // state must still follow.
  splash.Object().SetPosition(Vec2(3, -1));
  RunFor(0.05);
  EXPECT_TRUE(splash.isUnderWater);
  splash.Object().SetPosition(Vec2(3, 3));
  RunFor(0.05);
  EXPECT_FALSE(splash.isUnderWater);
  EXPECT_TRUE(Effects().empty());
}

TEST_F(SplashTest, DestroyingTheObjectRemovesItsSplash) {
  Splash& splash = Drop({3, 0.6f}, {0, -10});
  RunFor(0.2);
  ASSERT_EQ(Effects().size(), 1u);
  // The splash is a root of its own, so destroying the box does not take it along through the
  // hierarchy; it has to be removed separately.
  World::Get().Destroy(splash.ObjectRef());
  RunFor(0.05);
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
}  // namespace kb
