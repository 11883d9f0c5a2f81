// The launchers' components on small hand-made objects in a bare world with gravity off: the item
// thrower, the rocket, the homing round, the arrow, the pulse emitter and the random gun.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../core/core_fixture.h"
#include "core/breakable.h"
#include "core/properties.h"
#include "devices/explosives/detonator.h"
#include "devices/firearms/laser.h"
#include "devices/firearms/lool_gun.h"
#include "devices/firearms/pulse.h"
#include "devices/launchers/arrow.h"
#include "devices/launchers/item_thrower.h"
#include "devices/launchers/proto_bullet.h"
#include "devices/launchers/rocket.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

// Each test builds a device from a few boxes, balls and marker objects, fires it, and then reads
// velocities, scales or the number of copies made. Run advances whole frames and suits devices
// timed in seconds, while Steps advances single physics steps for exact cooldowns and impulses.
// References double as the check for removal, since they turn false once their object has been
// destroyed. Objects built inside a loop are destroyed before the next round, so that one case
// cannot get in the way of another.
constexpr float kFrame = 1.0f / 60;

// Counts the objects a template made: the copies carry this marker.
class Thrown : public Component {
 public:
  // Shared by all copies and never lowered, so it counts copies made, including those destroyed
  // since. SetUp clears it because a static outlives a single test.
  static inline int made = 0;
  void OnCreate() override { made++; }
};

class LaunchersTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Physics::Get().SetGravity({0, 0});
    Thrown::made = 0;
  }
  static void Run(float seconds) {
    // The small margin keeps the rounding of repeated additions from adding a frame at the end.
    for (float t = 0; t < seconds - 1e-6f; t += kFrame) World::Get().Frame(kFrame);
  }
  static void Steps(int n) {
    for (int i = 0; i < n; i++) World::Get().Step();
  }
  // A box with a body (dynamic unless `fixed`) and the object component.
  static Ref<SceneObject> Box(const char* name, Vec2 at, Vec2 size, const char* material = "mA Wood",
                              bool fixed = false) {
    Ref<SceneObject> o = World::Get().Create(name);
    o->SetPosition(Vec3(at, 0));
    Body& body = o->Add<Body>();
    // With 1 kg an impulse in N s reads directly as a change of speed in units per second.
    body.SetMass(1);
    if (fixed) body.SetType(BodyType::Static);
    BoxCollider& box = o->Add<BoxCollider>();
    box.size = size;
    // The tests choose behaviour through this name: wood and metal decide whether an arrow sticks,
    // and a homing round passes through "Default".
    box.material.name = material;
    o->Add<Properties>();
    return o;
  }
  // A small ball to throw, 0.1 kg.
  static Template Ball() {
    Ref<SceneObject> o = World::Get().CreateDormant("Ball");
    o->Add<Body>().SetMass(0.1f);
    o->Add<CircleCollider>().radius = 0.05f;
    o->Add<Thrown>();
    return World::Get().MakeTemplate(o);
  }
  // A thrower at the origin whose launch point sits 0.6 along its +x.
  static Ref<ItemThrower> Thrower(float mirror = 1) {
    Ref<SceneObject> gun = Box("Thrower", {0, 0}, {1, 0.2f}, "hG Metal", true);
    gun->SetLocalScale(Vec3(mirror, 1, 1));
    ItemThrower& thrower = gun->Add<ItemThrower>();
    thrower.obj = Ball();
    Ref<SceneObject> point = World::Get().Create("Launch Point", gun);
    point->SetLocalPosition(Vec3(0.6f, 0, 0));
    thrower.objThrower = point;
    // Without an added rotation the ball's angle is exactly the barrel's, which the throw test
    // compares against.
    thrower.rotationAddition = 0;
    thrower.force = 200;  // 1 N s over the 0.005 s step: 10 units per second for the ball
    return thrower;
  }
  static SceneObject* Find(std::string_view name) { return World::Get().Find(name); }
};

TEST_F(LaunchersTest, HeldThrowerWithoutAnimatorKeepsItsDelay) {
  Ref<ItemThrower> thrower = Thrower();
  thrower->shootingDelay = 0.5f;
  thrower->activationInput = 1;
  // The run ends at 1.2 s, well between the third throw at 1 s and a fourth due at 1.5 s, so a
  // frame of drift cannot change the count.
  Run(1.2f);
  EXPECT_EQ(Thrown::made, 3) << "at 0, 0.5 and 1 s, not once a frame";
  thrower->activationInput = 0;
  Run(1);
  EXPECT_EQ(Thrown::made, 3);
}

TEST_F(LaunchersTest, HeldThrowerWithNoDelayOnlyStartsItsAnimation) {
  Ref<ItemThrower> thrower = Thrower();
  thrower->shootingDelay = 0;
  // Set directly instead of through the input. The thrower has no animator here, so there is
  // nothing to carry the throw out and the count stays 0.
  thrower->isShooting = true;
  Run(0.5f);
  EXPECT_EQ(Thrown::made, 0);
}

TEST_F(LaunchersTest, ThrowLeavesAlongTheBarrelAndMirroredTurnsRound) {
  for (float mirror : {1.0f, -1.0f}) {
    Ref<ItemThrower> thrower = Thrower(mirror);
    Steps(1);  // started: it has found its own object component
    Ref<SceneObject> ball = thrower->Throw();
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->Position().x, 0.6f * mirror, 1e-4f);
    EXPECT_EQ(ball->LocalScale(), Vec3(1)) << "the thrown object is never mirrored itself";
    // Adding a full turn before fmod gives one form to both ways of writing a half turn: -180
    // becomes 180, and 180 becomes 540 and then 180.
    EXPECT_NEAR(std::fmod(ball->Angle() + 360, 360), mirror < 0 ? 180 : 0, 1e-3f);
    Steps(2);
    EXPECT_NEAR(ball->Get<Body>()->Velocity().x, 10 * mirror, 0.5f);
    EXPECT_NEAR(ball->Get<Body>()->Velocity().y, 0, 1e-3f);
    // It never touches the thrower it came from.
    const Collider& own = *thrower->Object().Get<Collider>();
    EXPECT_TRUE(Physics::Get().IsIgnoring(*ball->Get<Collider>(), own));
    // The mirrored thrower is built at the same spot, so this one and its ball have to go first.
    World::Get().Destroy(thrower->ObjectRef());
    World::Get().Destroy(ball);
    Steps(1);
  }
}

TEST_F(LaunchersTest, RocketFliesStraightAlongItsHeadingAndGoesFarOutside) {
  Ref<SceneObject> rocket = Box("Rocket", {50, 50}, {0.6f, 0.1f});
  rocket->SetAngle(90);
  rocket->Add<Rocket>();
  Steps(3);
  Vec2 v = rocket->Get<Body>()->Velocity();
  // The expected x is worked out with the rocket's own conversion factor instead of being written
  // as 0, so a rounded factor does not fail the check.
  EXPECT_NEAR(v.x, 25 * std::cos(90 * Rocket::kRadiansPerDegree), 1e-3f);
  EXPECT_NEAR(v.y, 25, 0.01f);
  EXPECT_EQ(rocket->Get<Body>()->AngularVelocity(), 0);

  rocket->SetPosition(Vec3(-500, 50, 0));
  Steps(2);
  EXPECT_FALSE(rocket) << "a rocket far outside the map is removed";
}

// A homing round at the origin, heading along `angle`.
Ref<ProtoBullet> Round(float angle) {
  Ref<SceneObject> o = World::Get().Create("Round");
  // The tag puts this round among those that another homing round looks past when it picks its aim
  // point.
  o->tag = Tag("Bullet");
  Body& body = o->Add<Body>();
  body.SetMass(0.02f);
  o->Add<CircleCollider>().radius = 0.05f;
  ProtoBullet& round = o->Add<ProtoBullet>();
  round.angle = angle;
  round.speed = 20;
  return round;
}

// The projectiles that would fly on for ever through empty space, made at (50, 50) heading +x.
TEST_F(LaunchersTest, LaserHomingRoundAndArrowAreRemovedFarOutsideTheMap) {
  // Each case holds a function, not an object, so a projectile is made only when its turn comes
  // and the three never share the spot.
  struct Case {
    const char* name;
    std::function<Ref<SceneObject>()> make;
  } cases[] = {
      {"laser",
       [] {
         Ref<SceneObject> o = Box("Laser", {50, 50}, {0.3f, 0.05f});
         o->Add<Laser>();
         return o;
       }},
      {"homing round",
       [] {
         Ref<SceneObject> o = Round(0)->ObjectRef();
         o->SetPosition(Vec3(50, 50, 0));
         return o;
       }},
      {"arrow",
       [] {
         Ref<SceneObject> o = Box("Arrow", {50, 50}, {0.8f, 0.05f});
         o->Add<Arrow>();
         o->Get<Body>()->SetVelocity({30, 0});
         return o;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<SceneObject> shot = c.make();
    Run(0.1f);
    // Surviving here first shows that the later removal comes from the position, not from a
    // projectile that vanishes anyway.
    ASSERT_TRUE(shot) << "inside the map it flies on";
    shot->SetPosition(Vec3(-500, 50, 0));
    Run(0.05f);
    EXPECT_FALSE(shot);
  }
}

TEST_F(LaunchersTest, HomingRoundLooksPastOtherRoundsAndFliesOnPastItsTarget) {
  for (float x : {1.0f, 1.5f, 2.0f}) {  // rounds in the line of fire
    Ref<SceneObject> other = World::Get().Create("Other round");
    other->tag = Tag("Bullet");
    other->SetPosition(Vec3(x, 0, 0));
    other->Add<CircleCollider>().radius = 0.05f;
  }
  Ref<SceneObject> wall = Box("Wall", {4, 0}, {0.2f, 2}, "hG Metal", true);
  Ref<ProtoBullet> round = Round(0);
  Steps(1);
  // The wall is 0.2 thick and centred on x = 4, so its near face lies at 3.9. Stopping at the
  // nearest round would give about 0.95.
  EXPECT_NEAR(round->targetPosition.x, 3.9f, 0.02f) << "the wall's face, not the rounds before it";
  EXPECT_NEAR(round->targetPosition.y, 0, 1e-3f);

  // Without anything ahead it flies straight on and keeps its course past the aim point.
  World::Get().Destroy(wall);
  Ref<ProtoBullet> lone = Round(90);
  Run(0.1f);
  Vec2 v = lone->rigbody->Velocity();
  EXPECT_GT(v.y, 19);
  // A fast round (a unit a frame) skips over the arrival distance round a target ahead of it.
  lone->speed = 60;
  lone->targetPosition = lone->Object().Position() + Vec3(0, 1.5f, 0);
  Run(0.1f);
  // At 60 units per second, 0.1 s covers about 6 units, four times the distance to the target, so
  // the round has gone past it by now.
  EXPECT_TRUE(lone->stopGoToTarget);
  EXPECT_GT(lone->rigbody->Velocity().y, 55) << "it flies on past the target instead of turning back";
}

TEST_F(LaunchersTest, HomingRoundDamagesABreakableAndGoesOutButPassesWhatHasNoMaterial) {
  Ref<SceneObject> ghost = Box("Ghost", {1, 0}, {0.2f, 1}, "Default", true);
  Ref<SceneObject> plank = Box("Plank", {2, 0}, {0.2f, 1}, "mA Wood", true);
  Breakable& breakable = plank->Add<Breakable>();
  // Read from the component, so the check does not depend on the default health.
  float health = breakable.health;
  Ref<ProtoBullet> round = Round(0);
  round->damage = 15;
  // At 20 units per second this covers 6 units, far beyond the plank at 2. A round that the ghost
  // had stopped would leave the plank's health unchanged.
  Run(0.3f);
  EXPECT_FALSE(round) << "the plank stops it";
  EXPECT_FLOAT_EQ(breakable.health, health - 15);
  EXPECT_TRUE(ghost);
}

TEST_F(LaunchersTest, ArrowSticksPointFirstIntoWoodButGlancesOffMetal) {
  for (const char* material : {"mA Wood", "hG Metal"}) {
    // The target's near face is at x = 1 and the arrow's tip starts at 0.4. At 30 units per second
    // the gap of 0.6 closes in 0.02 s, leaving most of the run for the outcome to show.
    Ref<SceneObject> target = Box("Target", {1.2f, 0}, {0.4f, 1}, material);
    Ref<SceneObject> shaft = Box("Arrow", {0, 0}, {0.8f, 0.05f});
    shaft->Get<Body>()->SetMass(0.08f);
    Arrow& arrow = shaft->Add<Arrow>();
    arrow.length = 0.8f;
    shaft->Get<Body>()->SetVelocity({30, 0});
    Run(0.2f);
    // The first letter tells the two names apart: "mA Wood" starts with m, "hG Metal" does not.
    bool wood = material[0] == 'm';
    EXPECT_EQ(arrow.stuck, wood) << material;
    if (wood) {
      ASSERT_TRUE(arrow.hold);
      EXPECT_EQ(arrow.hold->connectedBody.Get(), target->Get<Body>());
    }
    World::Get().Destroy(target);
    World::Get().Destroy(shaft);
    Steps(1);
  }
}

// A pulse emitter at the origin facing +x; the pulse is an empty marker object.
Ref<Pulse> Emitter() {
  Ref<SceneObject> o = World::Get().Create("Emitter");
  o->Add<Body>().SetMass(2);
  o->Add<BoxCollider>().size = {0.6f, 0.3f};
  o->Add<Properties>();
  Pulse& pulse = o->Add<Pulse>();
  Ref<SceneObject> wave = World::Get().CreateDormant("Wave");
  wave->Add<Thrown>();
  pulse.pulseEffect = World::Get().MakeTemplate(wave);
  Ref<SceneObject> point = World::Get().Create("Point", o);
  point->SetLocalPosition(Vec3(0.4f, 0, 0));
  pulse.pulseTransform = point;
  pulse.recoil = -200;
  return pulse;
}

TEST_F(LaunchersTest, PulseFiresOncePerCooldownHoweverItIsAsked) {
  Ref<Pulse> pulse = Emitter();
  Steps(1);  // the cooldown is seen to be over
  pulse->Active();
  pulse->Active();
  EXPECT_EQ(Thrown::made, 1) << "a second \"Active\" in the same step waits for the cooldown";
  pulse->activationInput = 1;
  // After 99 steps the cooldown has come down from 10 to about 0.1, so the held input must still
  // wait. The next two steps take it past zero and allow one more pulse.
  Steps(99);
  EXPECT_EQ(Thrown::made, 1);
  Steps(2);
  EXPECT_EQ(Thrown::made, 2) << "10, lowered by 0.1 a step: 100 steps";
}

TEST_F(LaunchersTest, PulseKicksBackUnlessLevitating) {
  for (bool levitate : {false, true}) {
    Ref<Pulse> pulse = Emitter();
    pulse->Get<Properties>()->levitate = levitate;
    Steps(1);
    pulse->Shoot();
    Steps(2);
    float vx = pulse->Get<Body>()->Velocity().x;
    if (levitate)
      EXPECT_EQ(vx, 0);
    else
      EXPECT_LT(vx, -0.2f) << "negative recoil pushes it back along its barrel";
    World::Get().Destroy(pulse->ObjectRef());
    Steps(1);
  }
}

// A random gun at the origin whose muzzle aims along +x (or -x mirrored), with one action bound.
Ref<LoolGun> RandomGun(void (LoolGun::*action)(), float mirror = 1) {
  Ref<SceneObject> o = World::Get().Create("Random gun");
  o->SetLocalScale(Vec3(mirror, 1, 1));
  LoolGun& gun = o->Add<LoolGun>();
  Ref<SceneObject> muzzle = World::Get().Create("Muzzle", o);
  muzzle->SetLocalPosition(Vec3(0.5f, 0, 0));
  gun.muzzleFlash = muzzle;
  Ref<SceneObject> spark = World::Get().CreateDormant("Spark");
  spark->Add<Thrown>();
  gun.hitEffect = World::Get().MakeTemplate(spark);
  Ref<LoolGun> self = gun;
  // With a single bound event the random choice has one possible result, which makes the tests
  // repeatable.
  gun.boundEvents = {[self, action] { (self.Get()->*action)(); }};
  return gun;
}

TEST_F(LaunchersTest, RandomGunAimsTheWayItFacesAndIgnoresWaterAndBounds) {
  Ref<SceneObject> ahead = Box("Ahead", {3, 0}, {0.5f, 0.5f});
  Ref<SceneObject> behind = Box("Behind", {-3, 0}, {0.5f, 0.5f});
  Ref<LoolGun> gun = RandomGun(&LoolGun::RandomScaler, -1);
  gun->Active();
  EXPECT_EQ(Thrown::made, 1);
  EXPECT_NE(behind->LocalScale(), Vec3(1)) << "the mirrored gun strikes what is in front of its muzzle";
  EXPECT_EQ(ahead->LocalScale(), Vec3(1));

  for (const char* tag : {"Water", "Bound"}) {
    // The screen stands between the mirrored muzzle at x = -0.5 and the box behind, whose near
    // face is at -2.75.
    Ref<SceneObject> screen = Box(tag, {-1.5f, 0}, {0.2f, 2}, "hG Metal", true);
    screen->tag = Tag(tag);
    // The first shot gave the box a random scale, so "nothing changes" has to be measured against
    // the scale it has now.
    Vec3 scale = behind->LocalScale();
    // Without this wait the shot would be held back by the cooldown, and the checks below would
    // pass without testing the screen.
    Steps(100);  // the cooldown
    gun->Active();
    // The count is still the one effect from the first shot.
    EXPECT_EQ(Thrown::made, 1) << tag << ": no hit effect";
    EXPECT_EQ(behind->LocalScale(), scale) << tag << ": nothing changes";
    World::Get().Destroy(screen);
  }
}

TEST_F(LaunchersTest, MakeExplosiveArmsAnExistingExplosiveWithItsOwnValues) {
  Ref<SceneObject> bomb = Box("Bomb", {3, 0}, {0.5f, 0.5f});
  Detonator& own = bomb->Add<Detonator>();
  own.explosionRadius = 2;
  // A delay of 5 s also keeps the bomb from going off during the 100 steps below, which last 0.5
  // s.
  own.delay = 5;
  Ref<SceneObject> crate = Box("Crate", {0, 3}, {0.5f, 0.5f});
  Ref<LoolGun> gun = RandomGun(&LoolGun::MakeExplosive);
  gun->Active();
  EXPECT_TRUE(own.acivated);
  EXPECT_EQ(own.explosionRadius, 2);
  EXPECT_EQ(own.delay, 5);
  EXPECT_EQ(bomb->GetAll<Detonator>().size(), 1u);

  // Something plain becomes an explosive of the gun's own and goes off at once.
  gun->Object().SetAngle(90);
  Steps(100);
  gun->Active();
  // Looked up straight after the shot with no step in between, since a detonator with no delay
  // goes off at once.
  Detonator* made = crate->Get<Detonator>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->explosionRadius, LoolGun::kExplosiveRadius);
  EXPECT_EQ(made->delay, 0);
  EXPECT_TRUE(made->acivated);
}

TEST_F(LaunchersTest, RandomForceFreesAFrozenTarget) {
  Ref<SceneObject> crate = Box("Crate", {3, 0}, {0.5f, 0.5f});
  crate->Get<Properties>()->Freeze();
  Ref<LoolGun> gun = RandomGun(&LoolGun::AddRandomForce);
  Steps(1);
  gun->Active();
  EXPECT_EQ(crate->Get<Body>()->Type(), BodyType::Dynamic);
  EXPECT_FALSE(crate->Get<Properties>()->freezed);
  Steps(2);
  // An impulse of 5 N s gives 1 kg a speed of 5; the bound of 4 leaves room for drag.
  EXPECT_GT(glm::length(crate->Get<Body>()->Velocity()), 4) << "at least 5 N s on 1 kg";
}

}  // namespace
}  // namespace kb
