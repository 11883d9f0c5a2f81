// The Living page's other humans: what each one does that the stock human does not, the bite of
// the infected, and the popping of a burning popcorn human.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/living/human_parts.h"
#include "content/living/human_variants.h"
#include "core/properties.h"
#include "living/bite.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/popcorn_human.h"
#include "platform/math/random.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

class HumanVariantsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> ground = World::Get().Create("Ground");
    ground->SetPosition(Vec2(0, -0.5f));
    ground->Add<BoxCollider>().size = Vec2(100, 1);
  }
  static Ref<SceneObject> Spawn(const char* name, Vec2 at) {
    Ref<SceneObject> human = World::Get().Instantiate(HumanVariant(name), Vec3(at, 0));
    human->SetLocalScale(Vec3(1.01f, 1.01f, 1));  // no random size: the distances below are exact
    return human;
  }
  static HumanController& Limb(Ref<SceneObject> human, HumanPart part) {
    return *human->FindPath(HumanPartPath(part))->Get<HumanController>();
  }
  static int CountRoots(std::string_view name) {
    int n = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->name == name) n++;
    return n;
  }
};

TEST_F(HumanVariantsTest, TheImmortalShrugsOffHarmFireAndTearing) {
  Ref<SceneObject> human = Spawn("Immortal", Vec2(0, 0));
  RunFor(0.1);
  HumanController& arm = Limb(human, HumanPart::UpperArmFront);
  arm.Hit(arm.Object().Position(), 500, Quat(1, 0, 0, 0));
  arm.properties->Ignite();
  RunFor(0.1);
  EXPECT_EQ(arm.health, HumanController::kFullHealth);
  EXPECT_FALSE(arm.properties->isOnFire);
  EXPECT_EQ(arm.distJoint->breakForce, Joint::kUnbreakable);
  EXPECT_EQ(arm.hinge->breakForce, Joint::kUnbreakable) << "a hard fall snaps no joint loose";
}

TEST_F(HumanVariantsTest, EachHumanBleedsItsOwnColour) {
  const struct {
    const char* name;
    bool infected;
  } cases[] = {{"Infected", true}, {"Robot", false}, {"Popcorn human", false}};
  const Color stock = HumanController().color;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<SceneObject> human = Spawn(c.name, Vec2(0, 0));
    RunFor(0.05);
    HumanController& leg = Limb(human, HumanPart::LowerLegFront);
    EXPECT_NE(leg.BloodColor(), stock);
    EXPECT_EQ(leg.infected, c.infected);
    if (c.infected) {
      EXPECT_EQ(leg.BloodColor(), HumanController::kInfectionColor);
    }
    World::Get().Destroy(human);
    RunFor(0.02);
  }
}

// A plain human standing face to face with the infected, so close that the infected's mouth
// reaches its head.
class BiteTest : public HumanVariantsTest {
 protected:
  void SetUp() override {
    HumanVariantsTest::SetUp();
    biter = Spawn("Infected", Vec2(0, 0));
    RunFor(0.05);
  }
  // The plain human comes within reach only now, so its head enters the mouth's trigger.
  HumanController& Victim() {
    victim = Spawn("Human", Vec2(0.26f, 0));
    RunFor(0.05);
    return Limb(victim, HumanPart::Head);
  }
  Ref<SceneObject> biter, victim;
};

TEST_F(BiteTest, AnInfectedLivingMouthInfectsWhatItTouches) {
  HumanController& head = Victim();
  EXPECT_GT(head.onInfectMultiply, 0);  // the infection runs on the bitten head
  RunFor(1.0);
  EXPECT_TRUE(head.infected);
  EXPECT_EQ(head.headScript->color, HumanController::kInfectionColor);
}

TEST_F(BiteTest, NoBiteFromTheDeadOrTheCuredOrIntoTheInfected) {
  const struct {
    const char* what;
    void (*prepare)(HumanController& biterHead);
  } cases[] = {
      {"a dead biter", [](HumanController& h) { h.health = 0; }},
      {"a cured biter", [](HumanController& h) { h.infected = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HumanController& own = Limb(biter, HumanPart::Head);
    c.prepare(own);
    HumanController& head = Victim();
    EXPECT_EQ(head.onInfectMultiply, 0);
    EXPECT_FALSE(head.infected);
    World::Get().Destroy(victim);
    World::Get().Destroy(biter);
    RunFor(0.02);
    biter = Spawn("Infected", Vec2(0, 0));
    RunFor(0.05);
  }
  // Into the infected: a second infected human's head is not infected again.
  Ref<SceneObject> other = Spawn("Infected", Vec2(0.26f, 0));
  RunFor(0.05);
  EXPECT_EQ(Limb(other, HumanPart::Head).onInfectMultiply, 0);
}

TEST_F(HumanVariantsTest, ABurningPopcornLimbPopsOnlyWhileItHasBlood) {
  Rng().Seed(7);
  for (float blood : {100.0f, 0.0f}) {
    SCOPED_TRACE(blood);
    Ref<SceneObject> human = Spawn("Popcorn human", Vec2(0, 0));
    RunFor(0.05);
    HumanController& limb = Limb(human, HumanPart::UpperLegFront);
    PopcornHuman& corn = *limb.Get<PopcornHuman>();
    limb.blood = blood;
    limb.properties->isOnFire = true;
    limb.properties->temperature = 150;
    const int before = CountRoots("Popcorn(Clone)");
    int pops = 0;
    for (int step = 0; step < 2000 && pops == 0; step++) {
      corn.OnPhysicsStep();  // the limb's own step, without the fire's cooling between
      pops = CountRoots("Popcorn(Clone)") - before;
    }
    EXPECT_EQ(pops > 0, blood > 0);
    World::Get().Destroy(human);
    RunFor(0.02);
  }
}

}  // namespace
}  // namespace kb
