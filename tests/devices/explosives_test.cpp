// The explosive's fuse and blast, and the companions that arm it, on small hand-made objects in
// a bare world: no ground unless a test lays one, gravity off so that only the blast moves things.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/core_fixture.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/explosives/arming_companions.h"
#include "devices/explosives/detonator.h"
#include "devices/explosives/explosion_wave.h"
#include "devices/explosives/sticky.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/physics/body.h"
#include "platform/physics/effectors.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

// Counts the "Activate" messages its object receives.
class ActivateCounter : public Component {
 public:
  int count = 0;
  // "Activate" is what an explosive sends out when it is armed. It is not the "Active" message
  // that arms it.
  static void DeclareMessages(Messages<ActivateCounter>& m) { m.On("Activate", &ActivateCounter::Got); }
  void Got() { count++; }
};

// SetUp runs once per test, so a test that resets the world inside a loop must set gravity again,
// and must also make new settings if it depends on them. The plain `settings` pointer does not
// follow a reset.
class ExplosivesTest : public CoreTest {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    CoreTest::SetUp();
    Physics::Get().SetGravity({0, 0});
    settings = &World::Get().Create("Settings")->Add<SettingsData>();
    GlobalSetting::settings = *settings;
    GlobalSetting::envorimentTemperature = 0;  // so that only the blast heats
  }

  // An explosive: a 0.3 unit box with a body and a detonator.
  Ref<Detonator> Explosive(Vec2 at, float radius = 4, float power = 1, float damage = 50) {
    Ref<SceneObject> o = World::Get().Create("Explosive");
    o->SetPosition(Vec3(at, 0));
    o->Add<Body>().SetMass(1);
    o->Add<BoxCollider>().size = {0.3f, 0.3f};
    o->Add<Properties>();
    Detonator& d = o->Add<Detonator>();
    d.explosionRadius = radius;
    d.explosionPower = power;
    d.explosionDamage = damage;
    d.temperatureAddition = 100;
    return d;
  }
  // A box target with a body of 1 kg.
  static Ref<SceneObject> Crate(Vec2 at, Vec2 size = {0.5f, 0.5f}, const char* material = "mA Wood") {
    Ref<SceneObject> o = World::Get().Create("Crate");
    o->SetPosition(Vec3(at, 0));
    // With a mass of 1, the speed a crate gains equals the impulse it received, so tests can read
    // impulses from the velocity.
    o->Add<Body>().SetMass(1);
    BoxCollider& box = o->Add<BoxCollider>();
    box.size = size;
    box.material.name = material;
    o->Add<Properties>();
    return o;
  }
  static void Run(float seconds) {
    // Run(kStep) gives one frame and Run(0.3f) eighteen. The small margin absorbs rounding in the
    // repeated addition, which could otherwise let in an extra frame.
    for (float t = 0; t < seconds - 1e-6f; t += kStep) World::Get().Frame(kStep);
  }
  static float Speed(const Ref<SceneObject>& o) { return glm::length(o->Get<Body>()->Velocity()); }

  SettingsData* settings = nullptr;
};

TEST_F(ExplosivesTest, ArmingTwiceStartsOneFuseAndSendsOneActivate) {
  Ref<Detonator> fuse = Explosive({0, 0});
  fuse->delay = 0.5f;
  // The object is held separately because the blast destroys it together with its detonator. The
  // reference then turns false, and that is how these tests see an explosion.
  Ref<SceneObject> explosive = fuse->ObjectRef();
  ActivateCounter& counter = explosive->Add<ActivateCounter>();
  Run(kStep);
  // Three ways of arming follow: the message, the direct call and the held input. The fuse must
  // run from the first. At 0.3 s the explosive still stands and at 0.6 s it is gone, whereas a
  // fuse restarted each frame would not run out.
  explosive->Send("Active");
  fuse->Active();
  fuse->activationInput = 1;  // held on by a link: arming again each frame changes nothing
  Run(0.3f);
  EXPECT_EQ(counter.count, 1);
  EXPECT_TRUE(explosive);
  Run(0.3f);
  EXPECT_FALSE(explosive) << "one fuse of 0.5 s";
}

TEST_F(ExplosivesTest, FuseStandsStillWhileTheWorldIsPaused) {
  Ref<Detonator> fuse = Explosive({0, 0});
  Ref<SceneObject> explosive = fuse->ObjectRef();
  fuse->Active();
  World::Get().time.timeScale = 0;
  // These 5 s are frame time. At a time scale of 0 none of it may count towards the fuse.
  Run(5);
  EXPECT_TRUE(explosive);
  World::Get().time.timeScale = 1;
  Run(Detonator::kDefaultDelay + 0.1f);
  EXPECT_FALSE(explosive);
}

// What one blast does to a 1 kg crate, by where it stands and what the blast carries.
TEST_F(ExplosivesTest, BlastPushesHeatsAndFallsOffWithDistance) {
  struct Case {
    const char* what;
    Vec2 crateAt;
    float damage;
    bool pushed, heated;
  };
  // The rays are 4 units long and a crate is 0.5 wide. At 4 its near face is at 3.75, within
  // reach, while its centre lies right at the radius. At 4.5 the near face is at 4.25, and no ray
  // gets there.
  const Case cases[] = {
      {"close by", {1, 0}, 50, true, true},
      {"its centre exactly at the radius: reached by the rays, yet f = 0", {4, 0}, 50, false, true},
      {"no damage pushes nothing, however strong", {1, 0}, 0, false, true},
      {"beyond the rays", {4.5f, 0}, 50, false, false},
  };
  for (const Case& c : cases) {
    World::Get().Reset(7);
    // Gravity is turned off for each new world, since a falling crate would pass for a pushed one.
    Physics::Get().SetGravity({0, 0});
    Ref<SceneObject> crate = Crate(c.crateAt);
    Ref<Detonator> fuse = Explosive({0, 0}, 4, 10, c.damage);
    Run(kStep);
    fuse->Detonate({0, 0});
    Run(kStep);
    EXPECT_EQ(Speed(crate) > 0.01f, c.pushed) << c.what;
    EXPECT_EQ(crate->Get<Properties>()->temperature > 1, c.heated) << c.what;
  }
}

// Rays are not merged per body: a crate covering a quarter of the circle takes ~22 of 90 impulses.
TEST_F(ExplosivesTest, EveryRayThatMeetsABodyPushesItAgain) {
  // A tall plank 1 unit to the right, 2 units tall: it subtends 2 x atan(1) = 90 degrees.
  Ref<SceneObject> plank = Crate({1.1f, 0}, {0.2f, 2});
  Ref<Detonator> fuse = Explosive({0, 0}, 10, 1, 50);
  Run(kStep);
  fuse->Detonate({0, 0});
  Run(kStep);
  const float impulses = plank->Get<Body>()->Velocity().x / 1.0f;  // N s over 1 kg, one per ray
  // 90 rays stand 4 degrees apart, so those from -44 to 44 degrees meet the plank: 23 of them.
  // Merging the rays per body would leave a value near 1.
  EXPECT_NEAR(impulses, 23, 2);
}

TEST_F(ExplosivesTest, ChainReactionOnlyWithTheSettingOnAndNeverTwice) {
  for (bool chain : {false, true}) {
    World::Get().Reset(7);
    Physics::Get().SetGravity({0, 0});
    settings = &World::Get().Create("Settings")->Add<SettingsData>();
    GlobalSetting::settings = *settings;
    Ref<Detonator> first = Explosive({0, 0});
    Ref<Detonator> idle = Explosive({1, 0});
    Ref<Detonator> armed = Explosive({0, 1});
    armed->delay = 1;
    Run(kStep);  // the settings file is read at start
    // Set after the first frame, because the settings read at start would replace an earlier
    // value.
    settings->ExplosionChainReaction = chain;
    armed->Active();
    Ref<SceneObject> idleObject = idle->ObjectRef(), armedObject = armed->ObjectRef();
    first->Detonate({0, 0});
    // By now the longest chain delay has passed, but the armed explosive's own fuse of 1 s has
    // not. The further second below takes it past that fuse as well.
    Run(Detonator::kChainDelayMax + 0.05f);
    EXPECT_EQ(!idleObject, chain) << "an idle explosive goes off only with the setting on";
    EXPECT_TRUE(armedObject) << "an armed one keeps its own fuse";
    Run(1);
    EXPECT_FALSE(armedObject);
  }
}

TEST_F(ExplosivesTest, AnExplosiveDetonatesOnce) {
  Ref<Detonator> fuse = Explosive({0, 0});
  Ref<SceneObject> crate = Crate({1, 0});
  Run(kStep);
  fuse->Detonate({0, 0});
  fuse->Detonate({0, 0});  // an impact in the same step as the fuse
  Run(kStep);
  // Kept as a plain number because the reset below discards the crate. The same blast is then set
  // off once in a fresh world, and a second push in the first run would show as a higher speed.
  const float once = Speed(crate);
  World::Get().Reset(7);
  Physics::Get().SetGravity({0, 0});
  crate = Crate({1, 0});
  fuse = Explosive({0, 0});
  Run(kStep);
  fuse->Detonate({0, 0});
  Run(kStep);
  EXPECT_NEAR(once, Speed(crate), 1e-4f);
}

TEST_F(ExplosivesTest, ShakeIsNeverLoweredAndDividedByDistanceOnlyBeyondOneUnit) {
  // Distances of 0.2 and 1 give the same shake, so a blast close to the camera does not grow
  // without limit.
  EXPECT_EQ(Detonator::ShakeFor(400, 100, 0.2f), Detonator::ShakeFor(400, 100, 1));
  // The damage counts by its size, whatever its sign: 400 x 100 / 8000 is 5, and at 4 units that
  // becomes 1.25.
  EXPECT_FLOAT_EQ(Detonator::ShakeFor(400, -100, 4), 400 * 100 / 8000.0f / 4);
  Ref<SceneObject> cameraObject = World::Get().Create("Camera");
  GlobalSetting::mainCamera = cameraObject->Add<Camera>();
  auto& controller = cameraObject->Add<CameraMovementForPhone>();
  controller.shakeIntensity = 2.5f;
  Ref<Detonator> fuse = Explosive({0, 0}, 4, 400, 100);  // a shake of 5 at the camera
  Run(kStep);
  // Set again after the frame, so that the value before the blast is known whatever the controller
  // did in its own update.
  controller.shakeIntensity = 2.5f;
  fuse->Detonate({0, 0});
  EXPECT_FLOAT_EQ(controller.shakeIntensity, 5);
  controller.shakeIntensity = 9;
  // This blast is also worth 5. The result must stay 9, neither replaced by 5 nor raised to 14.
  Explosive({0, 0}, 4, 400, 100)->Detonate({0, 0});
  EXPECT_FLOAT_EQ(controller.shakeIntensity, 9) << "a stronger shake stays";
}

TEST_F(ExplosivesTest, ArmedStickyChargeHoldsToMaterialsButNotToGround) {
  struct Case {
    const char* material;
    int joints;
  };
  for (const Case& c : {Case{"mA Wood", 2}, Case{"Ground", 0}, Case{"Default", 0}}) {
    World::Get().Reset(7);
    // Gravity is needed here to bring the charge down. Its underside starts at 0.45 and the
    // floor's top is at 0.25, a fall of 0.2 units or about 0.2 s, well within the 0.5 s run below.
    Physics::Get().SetGravity({0, -9.8f});
    Ref<SceneObject> floor = Crate({0, 0}, {4, 0.5f}, c.material);
    floor->Get<Body>()->SetType(BodyType::Static);
    Ref<Detonator> charge = Explosive({0, 0.6f});
    // The fuse is far longer than the test, so the charge is still there when its joints are
    // counted.
    charge->delay = 100;
    Sticky& sticky = charge->Object().Add<Sticky>();
    Run(kStep);
    charge->Active();
    EXPECT_TRUE(sticky.activated) << "the arming explosive's Activate";
    Run(0.5f);
    EXPECT_EQ(charge->Object().GetAll<Joint>().size(), size_t(c.joints)) << c.material;
  }
}

TEST_F(ExplosivesTest, LandMineArmsOnAnythingButWater) {
  for (const char* tag : {"Water", "Untagged"}) {
    World::Get().Reset(7);
    Physics::Get().SetGravity({0, 0});
    Ref<Detonator> mine = Explosive({0, 0});
    mine->delay = 100;
    Ref<SceneObject> plate = World::Get().Create("Plate", mine->ObjectRef());
    BoxCollider& sensor = plate->Add<BoxCollider>();
    sensor.isTrigger = true;
    sensor.size = {1, 1};
    mine->Object().Add<LandMineDetonate>();
    Run(kStep);
    Ref<SceneObject> visitor = Crate({0.2f, 0});
    // The tag is set before the next frame, so the sensor's first contact with the visitor already
    // sees it. The crate at 0.2 lies inside the sensor, which reaches 0.5 to each side.
    visitor->tag = Tag(tag);
    Run(3 * kStep);
    EXPECT_EQ(mine->acivated, std::string(tag) != "Water") << tag;
  }
}

TEST_F(ExplosivesTest, HardImpactDetonatesAtOnceButASoftOneDoesNot) {
  // The bomb's front is 0.75 units from the wall. Even at speed 1 it arrives within the 1 s run,
  // so the slow case is a real impact below the force of 5 and not a miss.
  for (float speed : {1.0f, 8.0f}) {
    World::Get().Reset(7);
    Physics::Get().SetGravity({0, 0});
    Ref<SceneObject> wall = Crate({1, 0}, {0.2f, 2});
    wall->Get<Body>()->SetType(BodyType::Static);
    Ref<Detonator> bomb = Explosive({0, 0});
    DetonateOnImpact& impact = bomb->Object().Add<DetonateOnImpact>();
    impact.detonator = bomb;
    impact.detonateForce = 5;
    Ref<SceneObject> bombObject = bomb->ObjectRef();
    bombObject->Get<Body>()->SetVelocity({speed, 0});
    Run(1);
    EXPECT_EQ(!bombObject, speed > 5) << speed;
  }
}

// Both waves run 200 physics steps at their starting force; the ring fades out as it goes, the
// band chars what it sweeps over.
TEST_F(ExplosivesTest, ShockWavesRunDownAndRemoveThemselves) {
  Ref<SceneObject> ring = World::Get().Create("Ring");
  ExplosionWave& wave = ring->Add<ExplosionWave>();
  wave.spriteRenderer = ring->Add<SpriteRenderer>();
  wave.effector = ring->Add<PointEffector>();
  Ref<SceneObject> crate = Crate({3, 0});
  crate->Add<SpriteRenderer>();
  crate->Get<Properties>()->SetMaterial();  // char shows in its own material
  Ref<SceneObject> band = World::Get().Create("Band");
  BoxCollider& area = band->Add<BoxCollider>();
  area.isTrigger = true;
  area.size = {0.05f, 0.05f};
  area.SetEnabled(false);
  band->Add<DirectExplosionWave>();
  int steps = 0;
  float lastAlpha = 1;
  // The limit of 400 ends the loop if the ring is never removed; the step count then fails the
  // check instead of the test hanging.
  while (ring && steps < 400) {
    World::Get().Step();
    steps++;
    // The ring may have gone in the step just taken, so it is tested again before its sprite is
    // read.
    if (ring) {
      EXPECT_LE(ring->Get<SpriteRenderer>()->color.a, lastAlpha);
      lastAlpha = ring->Get<SpriteRenderer>()->color.a;
    }
  }
  EXPECT_EQ(steps, 200);
  EXPECT_NEAR(ExplosionWave::AlphaAt(ExplosionWave::kStartForce), 0.5f, 1e-6f);
  EXPECT_NEAR(ExplosionWave::AlphaAt(0), 0, 1e-6f);
  // The loop ended with the ring, so the band must have removed itself by the same step.
  EXPECT_FALSE(band);
  EXPECT_GT(crate->Get<Properties>()->BurnScale(), 0) << "the band chars what it sweeps over";
}

}  // namespace
}  // namespace kb
