// Journeys of the medical items on the game's Default map: a bandage stops bleeding, a splint
// holds a broken bone, the limb connector rejoins a torn arm, each syringe's effect shows, and the
// heart monitor beeps and flat-lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "content/living/medical.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "lib/game_fixture.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/medical/bandage.h"
#include "living/medical/heart_monitor.h"
#include "living/medical/limb_connector.h"
#include "living/medical/splint.h"
#include "living/medical/syringe.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// Every test starts from a fresh Game scene loaded in SetUp, places humans and items from their
// templates straight into the shared World, and lets the driver run time forward before it reads
// component fields. The usual order is spawn, settle for a second or so, act, wait, check, because
// contacts and effects only show after time has passed. The helpers turn a failed driver call into
// a fatal assertion with the driver's error text, but such an assertion leaves only the helper,
// and the calling test goes on. Screenshots are written along the way and are not compared with
// anything.
class MedicalJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }
  // A turned human starts 0.2 above the ground because its body then lies level with the root.
  // Human(10) stands at (10, 0), while Human(10, -90) lies from (10, 0.2).
  Ref<SceneObject> Human(float x, float angle = 0) {
    return World::Get().Instantiate(HumanTemplate(), Vec3(x, angle == 0 ? 0 : 0.2f, 0), RotationZ(angle));
  }
  Ref<SceneObject> Item(std::string_view name, Vec2 at, float angle = 0) {
    return World::Get().Instantiate(MedicalItem(name), Vec3(at, 0), RotationZ(angle));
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
  void Shot(const std::string& file) {
    std::string error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  // The lookup goes by path under the human, and the part must be found there. A torn limb gets
  // another parent, so the connector test takes its forearm references while the arm is still
  // whole.
  static SceneObject& LimbObject(const Ref<SceneObject>& human, HumanPart part) {
    return *human->FindPath(HumanPartPath(part));
  }
  static HumanController& Limb(const Ref<SceneObject>& human, HumanPart part) {
    return *LimbObject(human, part).Get<HumanController>();
  }
  static std::vector<HumanController*> Limbs(const Ref<SceneObject>& human) {
    return human->GetAllInChildren<HumanController>();
  }
};

TEST_F(MedicalJourneyTest, ABandageStopsTheBleeding) {
  Ref<SceneObject> human = Human(10);
  Wait(1);
  // The thighs and the forearm in front of them bleed; the bandage dropped on them wraps one the
  // player sees, never the back thigh hidden behind the others.
  for (HumanPart part : {HumanPart::UpperLegFront, HumanPart::UpperLegBack, HumanPart::LowerArmFront}) {
    SceneObject& leg = LimbObject(human, part);
    // Four hits of 8 land at local heights -0.1, 0, 0.1 and 0.2, spread along the limb so that it
    // has several wounds for one bandage to close.
    for (int i = 0; i < 4; i++)
      leg.Get<HumanController>()->Hit(leg.TransformPoint(Vec3(0.05f, 0.1f * i - 0.1f, 0)), 8,
                                      Quat(1, 0, 0, 0));
  }
  Wait(0.5f);
  ASSERT_GE(Limb(human, HumanPart::UpperLegFront).woundCount, 2) << "it bleeds";
  Look({10.3f, 1}, 1.2f);
  Shot("/tmp/medical_bleeding.png");
  const Vec2 thigh(LimbObject(human, HumanPart::UpperLegFront).Position());
  Item("Bandage", thigh + Vec2(0.08f, 0));
  Wait(0.5f);
  // A worn bandage becomes a child of the limb it wraps, so the limb is found by looking through
  // the direct children of each one for a Bandage.
  HumanController* wrapped = nullptr;
  for (HumanController* limb : Limbs(human))
    for (const Ref<SceneObject>& child : limb->Object().Children())
      if (child && child->Get<Bandage>()) wrapped = limb;
  // Fatal, because the checks below read through this pointer.
  ASSERT_TRUE(wrapped) << "the bandage is on a limb";
  EXPECT_NE(wrapped->partIndex, int(HumanPart::UpperLegBack));
  EXPECT_EQ(wrapped->woundCount, 0) << "the bandage closed the wounds";
  // The blood is compared exactly after two seconds: even a slow leak from a closed limb would
  // change the number.
  const float blood = wrapped->blood;
  Wait(2);
  EXPECT_EQ(wrapped->blood, blood) << "no more blood lost there";
  Shot("/tmp/medical_bandaged.png");
}

TEST_F(MedicalJourneyTest, TheMedicalPageListsEveryItem) {
  std::string error;
  const std::vector<CatalogueItem> entries = driver().Catalogue();
  std::vector<std::string> medical;
  for (const CatalogueItem& entry : entries)
    if (entry.page == "Medical") medical.push_back(entry.name);
  // The four are the bandage, the splint, the limb connector and the heart monitor; the rest is
  // one entry per syringe kind. Another kind of item on this page makes the count fail until the
  // four is raised.
  EXPECT_EQ(medical.size(), 4 + SyringeKinds().size());
  uint32_t id = 0;
  for (const std::string& name : medical) {
    EXPECT_TRUE(driver().Spawn(name, Vec2(20, 2), &id, &error)) << name << ": " << error;
    EXPECT_NE(id, 0u) << name;
  }
  Wait(1);
}

TEST_F(MedicalJourneyTest, ASplintHoldsABrokenBone) {
  Ref<SceneObject> human = Human(10);
  Wait(1);
  HumanController& shin = Limb(human, HumanPart::LowerLegFront);
  SceneObject& leg = LimbObject(human, HumanPart::LowerLegFront);
  // The splint waits two units away from the human, so it plays no part until WearToObj puts it
  // on.
  Ref<SceneObject> splint = Item("Splint", Vec2(12, 3));
  Wait(0.1f);
  shin.BreakBone();
  Wait(0.1f);
  // The break has to last without the splint first; otherwise the unbroken bone seen later would
  // prove nothing about it.
  ASSERT_TRUE(shin.isBoneBreak);
  splint->Get<Splint>()->WearToObj(leg.Self(), true);
  Wait(0.5f);
  EXPECT_FALSE(shin.isBoneBreak) << "set under the splint";
  // The splint must keep working for as long as it is worn, not just at the moment it is put on,
  // so the same bone is broken three more times with half a second to set each time.
  for (int i = 0; i < 3; i++) {
    shin.BreakBone();
    Wait(0.5f);
    EXPECT_FALSE(shin.isBoneBreak) << "set again, time " << i;
  }
  Look({10.3f, 0.6f}, 0.9f);
  Shot("/tmp/medical_splint.png");
}

TEST_F(MedicalJourneyTest, ItemsSitTheSameWayOnAMirroredHuman) {
  Ref<SceneObject> human = Human(10);
  // A negative x scale on the root mirrors all the limbs below it, so an item that becomes a child
  // of a limb inherits the flip.
  human->SetLocalScale(Vec3(-1, 1, 1));
  Wait(1);
  SceneObject& shin = LimbObject(human, HumanPart::LowerLegFront);
  SceneObject& forearm = LimbObject(human, HumanPart::LowerArmFront);
  Limb(human, HumanPart::LowerLegFront).BreakBone();
  Ref<SceneObject> splint = Item("Splint", Vec2(12, 3));
  Ref<SceneObject> bandage = Item("Bandage", Vec2(13, 3));
  Wait(0.1f);
  splint->Get<Splint>()->WearToObj(shin.Self(), true);
  // The bandage starts off the limb's centre, at local (0.2, -0.1), so its local x near 0 at the
  // end shows that wearing it moved it into place.
  bandage->SetPosition(forearm.TransformPoint(Vec3(0.2f, -0.1f, 0)));
  bandage->Get<Bandage>()->WearToObj(forearm.Self(), true);
  Wait(1);
  EXPECT_FALSE(Limb(human, HumanPart::LowerLegFront).isBoneBreak);
  for (const Ref<SceneObject>& item : {splint, bandage}) {
    ASSERT_TRUE(item->Get<Properties>());
    EXPECT_GT(item->LocalScale().x, 0) << item->name << " keeps its own facing inside the limb";
    // These are positions in the limb's own space, so mirroring must not change them: -kJointShift
    // for the splint and 0 for the bandage, each within 0.02.
    EXPECT_NEAR(item->LocalPosition().x, item == splint ? -Splint::kJointShift : 0, 0.02f) << item->name;
  }
  Look({10, 1}, 1.2f);
  Shot("/tmp/medical_mirrored.png");
}

TEST_F(MedicalJourneyTest, TheConnectorRejoinsATornArm) {
  Ref<SceneObject> human = Human(10);
  Wait(1);
  HumanController& forearm = Limb(human, HumanPart::LowerArmFront);
  // Held as a Ref from before the tear, so the same forearm can be followed through being torn off
  // and joined again.
  Ref<SceneObject> lost = forearm.ObjectRef();
  // Two joints hold the forearm to the arm, and either one could keep it on. Both are weakened so
  // that the impulse below is enough to tear it away.
  forearm.hinge->breakForce = 1;
  forearm.distJoint->breakForce = 1;
  forearm.rb->AddImpulse(Vec2(3, 1));
  Wait(1);
  // A torn limb is moved up to the human's root, which is how the test tells it from an attached
  // one.
  ASSERT_EQ(lost->ParentPtr(), human.Get()) << "torn off";
  Look({10.6f, 1}, 1.4f);
  Shot("/tmp/medical_torn.png");
  SceneObject& upperArm = LimbObject(human, HumanPart::UpperArmFront);
  Ref<SceneObject> connector = Item("Limb connector", Vec2(upperArm.Position()));
  Wait(0.05f);
  ASSERT_TRUE(connector->Get<LimbConnector>()->weared);
  Wait(0.3f);
  Shot("/tmp/medical_connector_pulling.png");
  Wait(5);
  // A Ref tests false once its object has been destroyed.
  EXPECT_FALSE(connector) << "the connector goes once the arm is back";
  EXPECT_EQ(lost->ParentPtr(), &upperArm);
  EXPECT_EQ(forearm.rootIndex, 0);
  // The hinge is read from the forearm again, since the one weakened above broke, and it must
  // exist before its limits can be checked.
  ASSERT_TRUE(forearm.hinge);
  EXPECT_TRUE(forearm.hinge->useLimits) << "the bone healed";
  // Two more seconds catch a joint that holds at first and then gives way.
  Wait(2);
  EXPECT_EQ(lost->ParentPtr(), &upperArm) << "it stays on";
  Shot("/tmp/medical_rejoined.png");
}

// Each syringe thrown needle first into a human's chest.
TEST_F(MedicalJourneyTest, EachSyringeStabsInAndItsEffectShows) {
  // One row per syringe. A null prepare means that an untouched human will do. The test must give
  // false before the needle and true afterwards, so a state the human already has cannot pass.
  // Both members are plain function pointers, so the lambdas may not capture anything.
  struct Case {
    const char* syringe;
    void (*prepare)(const Ref<SceneObject>&);
    bool (*worked)(const Ref<SceneObject>&);
  };
  auto any = [](const Ref<SceneObject>& human, bool (*test)(const HumanController&)) {
    auto limbs = human->GetAllInChildren<HumanController>();
    return std::any_of(limbs.begin(), limbs.end(), [&](HumanController* l) { return test(*l); });
  };
  static decltype(any)* anyLimb = &any;
  const Case cases[] = {
      {"Healing syringe",
       [](const Ref<SceneObject>& h) {
         for (HumanController* l : h->GetAllInChildren<HumanController>()) l->health = 50;
       },
       [](const Ref<SceneObject>& h) {
         auto limbs = h->GetAllInChildren<HumanController>();
         return std::all_of(limbs.begin(), limbs.end(), [](HumanController* l) { return l->health >= 100; });
       }},
      {"Infection syringe", nullptr,
       [](const Ref<SceneObject>& h) {
         // The needle goes into the chest but the head is read, so the effect has to spread beyond
         // the limb that was stabbed.
         return h->FindPath("Head")->Get<Head>()->color == HumanController::kInfectionColor;
       }},
      {"Regeneration syringe", [](const Ref<SceneObject>& h) { Limb(h, HumanPart::FootBack).health = 0; },
       [](const Ref<SceneObject>& h) { return Limb(h, HumanPart::FootBack).health == 100; }},
      {"Immortality syringe", nullptr,
       [](const Ref<SceneObject>& h) { return Limb(h, HumanPart::Head).isImmortal; }},
      {"Water breath syringe", nullptr,
       [](const Ref<SceneObject>& h) { return h->FindPath("Head")->Get<Head>()->canBreathUnderWater; }},
      {"Fire-proof syringe", nullptr,
       [](const Ref<SceneObject>& h) { return !Limb(h, HumanPart::Head).properties->canBurn; }},
      {"Bone syringe",
       [](const Ref<SceneObject>& h) {
         for (HumanPart p : {HumanPart::UpperBody, HumanPart::UpperArmFront, HumanPart::UpperArmBack,
                             HumanPart::MiddleBody})
           Limb(h, p).BreakBone();
       },
       [](const Ref<SceneObject>& h) {
         int broken = 0;
         for (HumanPart p : {HumanPart::UpperBody, HumanPart::UpperArmFront, HumanPart::UpperArmBack,
                             HumanPart::MiddleBody})
           broken += Limb(h, p).isBoneBreak ? 1 : 0;
         // One healed bone is enough. All four are broken beforehand, so the count is 4 and the
         // test is false; with one set it is 3 and the test passes.
         return broken < 4;
       }},
  };
  (void)anyLimb;
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.syringe);
    Ref<SceneObject> human = Human(x);
    Wait(1);
    if (c.prepare) c.prepare(human);
    Wait(0.05f);
    ASSERT_FALSE(c.worked(human)) << "not before the needle";
    // Needle first (+x after a quarter turn clockwise) at the chest, from behind.
    Ref<SceneObject> syringe = Item(c.syringe, Vec2(x - 0.9f, 1.62f), -90);
    // At 7 units per second the 0.9 gap to the human takes about 0.13 seconds, well inside the
    // wait below. The small upward speed offsets the fall on the way.
    syringe->Get<Body>()->SetVelocity(Vec2(7, 0.6f));
    Wait(0.25f);
    EXPECT_FALSE(syringe->Get<Syringe>()->hitObjects.empty()) << "it stabbed in";
    if (std::string(c.syringe) == "Healing syringe") {
      Look({x, 1.3f}, 1.1f);
      Shot("/tmp/medical_syringe_in.png");
    }
    Wait(1.5f);
    EXPECT_TRUE(c.worked(human));
    // Earlier humans stay in the scene, so each case moves 4 units along to keep clear of them.
    x += 4;
  }
}

TEST_F(MedicalJourneyTest, TheMonitorBeepsThenFlatLines) {
  Ref<SceneObject> human = Human(10, -90);        // lying on its back, head towards +x
  human->FindPath("Head")->Get<Head>()->Flash();  // dazzled, so it stays down
  Wait(1.5f);
  SceneObject& chest = LimbObject(human, HumanPart::UpperBody);
  Ref<SceneObject> item = Item("Heart monitor", Vec2(chest.Position().x, 0.3f));
  HeartMonitor& monitor = *item->Get<HeartMonitor>();
  int spikes = 0;
  // 240 frames of a sixtieth make four seconds. The pulse is sampled every frame because a single
  // long wait could step over a short spike. The count is of frames with a raised pulse, not of
  // beats.
  for (int frame = 0; frame < 240; frame++) {
    Wait(1.0f / 60);
    if (monitor.pulseAddition > 0) spikes++;
  }
  Look({chest.Position().x, 0.5f}, 1.2f);
  Shot("/tmp/medical_monitor_alive.png");
  ASSERT_TRUE(monitor.upperBody) << "the body lies in it";
  EXPECT_GT(spikes, 0) << "it beeps";
  // Taking the head's health to 0 is enough to kill the human, and the monitor must notice within
  // 0.2 seconds.
  Limb(human, HumanPart::Head).health = 0;
  Wait(0.2f);
  EXPECT_TRUE(monitor.deadSound) << "the flat line";
  Wait(3);
  Shot("/tmp/medical_monitor_dead.png");
}

}  // namespace
}  // namespace kb
