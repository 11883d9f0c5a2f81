/*
 * Feeds hand-made hit lists to ParticleEffect::Deliver, so no test depends on a particle flying.
 * The fixture owns one effect on an emitter whose system does not play on creation; Target builds
 * the struck object and Hit sends it one report under a chosen effect name. What happened is then
 * read from the temperature, from the names the Receiver heard, or from the body. Hit uses the
 * collider of the latest Target call, so a test has to finish with one target before it makes the
 * next.
 */
#include "core/effects/particle_effect.h"

#include <gtest/gtest.h>

#include "core/effects/particle_helpers.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

// Records what reaches it by name. `Forbidden` is an ordinary public method that declares no
// message: no effect name may reach it.
struct Receiver : Component {
  std::vector<std::string> heard;
  // Grows only in HealPx, the one message here that carries an argument, so its size counts the
  // HealPx deliveries.
  std::vector<Vec3> points;
  void HealPx(Vec3 point) {
    heard.push_back("HealPx");
    points.push_back(point);
  }
  void Ignite() { heard.push_back("Ignite"); }
  void Extinguish() { heard.push_back("Extinguish"); }
  void Forbidden() { heard.push_back("Forbidden"); }
  static void DeclareMessages(Messages<Receiver>& m) {
    m.On("HealPx", &Receiver::HealPx);
    m.On("Ignite", &Receiver::Ignite);
    m.On("Extinguish", &Receiver::Extinguish);
  }
};

class ParticleEffectTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> emitterObject = World::Get().Create("Emitter");
    emitterObject->Add<ParticleSystem>().main.playOnCreate = false;
    effect = &emitterObject->Add<ParticleEffect>();
  }
  // A 1 x 1 box with a body at `at`, a Properties at `temperature` and a Receiver.
  SceneObject& Target(Vec2 at = {5, 0}, float temperature = 20, bool withProperties = true) {
    Ref<SceneObject> target = World::Get().Create("Target");
    target->SetLocalPosition(Vec3(at, 0));
    // Without gravity the target is still at `at` after the frame below, and the hit points chosen
    // by the tests lie where they expect them.
    target->Add<Body>().SetGravityScale(0);
    collider = &target->Add<BoxCollider>();
    if (withProperties) target->Add<Properties>().temperature = temperature;
    target->Add<Receiver>();
    World::Get().Frame(1.0f / 60);
    // Set a second time because a frame has run since: the tests compare to 1e-4 and need exactly
    // this start, whatever the frame did to the value.
    if (withProperties) target->Get<Properties>()->temperature = temperature;
    return *target;
  }
  // One report of `count` particles striking the target.
  void Hit(SceneObject& target, const std::string& name, std::vector<Vec2> points) {
    effect->effectName = name;
    std::vector<ParticleHit> hits;
    for (Vec2 p : points) hits.push_back({.point = p, .collider = Ref<Collider>(collider)});
    effect->Deliver(target, hits);
  }
  // Needs a target made with Properties; the test of objects without them looks at the heard names
  // instead.
  static float Temperature(SceneObject& o) { return o.Get<Properties>()->temperature; }
  static const std::vector<std::string>& Heard(SceneObject& o) { return o.Get<Receiver>()->heard; }

  ParticleEffect* effect = nullptr;
  Collider* collider = nullptr;
};

TEST_F(ParticleEffectTest, ExtinguishingAndFreezingStepTheTemperature) {
  // Freezing takes 0.14 from a target above zero and 0.07 from one below, and a limb loses 0.3
  // more: 10 becomes 9.56. The floor is -217. A limb at -216.9 would reach -217.27 and stops at
  // -217, while a start already under the floor, such as -220, comes back unchanged and is not
  // raised to it.
  struct Case {
    float start;
    bool limb;
    float freezer;  // after one freezing report
  } freezing[] = {{10, true, 10 - 0.44f},  {-5, true, -5 - 0.37f},      {10, false, 10 - 0.14f},
                  {-5, false, -5 - 0.07f}, {-217.05f, false, -217.05f}, {-220, true, -220},
                  {-216.9f, true, -217}};
  for (const Case& c : freezing)
    EXPECT_NEAR(ParticleEffect::Frozen(c.start, c.limb), c.freezer, 1e-4) << c.start << " limb " << c.limb;

  // A step of 1 towards the second argument, from either side and never past it: 25 gives 24 and
  // 15 gives 16, but 20.5 and 19.5 both stop at 20.
  struct Towards {
    float start, after;
  } extinguishing[] = {{25, 24}, {20.5f, 20}, {15, 16}, {19.5f, 20}, {20, 20}};
  for (const Towards& c : extinguishing)
    EXPECT_NEAR(ParticleEffect::Extinguished(c.start, 20), c.after, 1e-5) << c.start;
}

TEST_F(ParticleEffectTest, NamedEffectsActOncePerReportHoweverManyParticles) {
  SceneObject& target = Target({5, 0}, 30);
  Hit(target, "Ignite", {{5, 0}, {5, 0.1f}, {5, 0.2f}});
  // Three particles add 5 once; acting per particle would give 45.
  EXPECT_NEAR(Temperature(target), 35, 1e-4);
  EXPECT_EQ(Heard(target), std::vector<std::string>{"Ignite"});

  Hit(target, "Extinguish", {{5, 0}, {5, 0.1f}});
  EXPECT_NEAR(Temperature(target), 34, 1e-4);
  Hit(target, "Freezer", {{5, 0}});
  EXPECT_NEAR(Temperature(target), 34 - 0.14f, 1e-4);
  // The first Extinguish comes from the report of two particles, the second from the Freezer
  // report, which sends the target the same message.
  EXPECT_EQ(Heard(target), (std::vector<std::string>{"Ignite", "Extinguish", "Extinguish"}));
}

TEST_F(ParticleEffectTest, OtherNamesSendOneMessagePerHitWithItsLocalPoint) {
  SceneObject& target = Target({5, 0});
  target.SetLocalAngle(90);
  Hit(target, "HealPx", {{5, 0.1f}, {5.2f, 0}, {5, -0.3f}});
  const Receiver& receiver = *target.Get<Receiver>();
  ASSERT_EQ(receiver.points.size(), 3u);
  EXPECT_NEAR(receiver.points[0].x, 0.1f, 1e-4);  // turned a quarter: world up is local +x
  // The offset from the target's centre is turned back by 90 degrees, (x, y) to (y, -x), so the
  // world offset (0.2, 0) arrives as (0, -0.2).
  EXPECT_NEAR(receiver.points[1].y, -0.2f, 1e-4);
  EXPECT_NEAR(receiver.points[2].x, -0.3f, 1e-4);
}

TEST_F(ParticleEffectTest, NamesFromFilesReachDeclaredHandlersOnly) {
  SceneObject& target = Target({5, 0});
  // Undeclared methods, engine callbacks, a declared name with no argument, empty and odd names.
  for (const char* name :
       {"Forbidden", "OnDestroy", "OnStart", "Destroy", "SetActive", "", "HealPx\n", "healpx"})
    Hit(target, name, {{5, 0}});
  EXPECT_TRUE(Heard(target).empty());
  // Would fail if "SetActive" or "Destroy" from the list had reached the object itself.
  EXPECT_TRUE(target.ActiveSelf());
  EXPECT_EQ(target.Send("HealPx"), 0);  // declared with a point: a bare name does not reach it
}

TEST_F(ParticleEffectTest, PushShovesMovingBodiesAwayAndSkipsStaticOnes) {
  SceneObject& target = Target({5, 0});
  Hit(target, "Push", {{5, 0}});
  World::Get().Frame(1.0f / 60);
  EXPECT_GT(target.Get<Body>()->Velocity().x, 0);

  SceneObject& wall = Target({-5, 0});
  wall.Get<Body>()->SetType(BodyType::Static);
  Hit(wall, "Push", {{-5, 0}});
  World::Get().Frame(1.0f / 60);
  EXPECT_EQ(wall.Position().x, -5);
}

TEST_F(ParticleEffectTest, ObjectsWithoutPropertiesGetNeitherChangeNorMessage) {
  SceneObject& ground = Target({5, 0}, 20, false);
  // The Receiver declares Ignite and HealPx, so the silence comes from the absent Properties and
  // not from an unknown name.
  for (const char* name : {"Ignite", "Freezer", "HealPx"}) Hit(ground, name, {{5, 0}});
  EXPECT_TRUE(Heard(ground).empty());
}

TEST_F(ParticleEffectTest, ColourSetKeepsEachSystemsAlpha) {
  Ref<SceneObject> blood = World::Get().Create("Blood");
  auto& system = blood->Add<ParticleSystem>();
  system.main.startColor = MinMaxColor(Color(1, 1, 1, 0.6f));
  auto& colours = blood->Add<ParticleColorSet>();
  colours.particleSystems = {Ref<ParticleSystem>(&system)};
  colours.color = Color(0.5f, 0, 0, 0);  // fully transparent: only the tone is taken
  colours.Set();
  EXPECT_EQ(system.main.startColor.min, Color(0.5f, 0, 0, 0.6f));
  EXPECT_EQ(system.main.startColor.max, Color(0.5f, 0, 0, 0.6f));
  EXPECT_EQ(RandomColor::Blend(0), Color(1, 0, 0, 1));
  EXPECT_NEAR(RandomColor::Blend(999).b, 0.999f, 1e-5);
}

}  // namespace
}  // namespace kb
