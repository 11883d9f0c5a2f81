// The medical items on the stock human: fastening, treatment, the limb connector's pull and join,
// the needle's injection and the heart monitor's reading.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/devices/sprays.h"
#include "content/living/medical.h"
#include "core/properties.h"
#include "devices/sprays/spray.h"
#include "living/medical/bandage.h"
#include "living/medical/heart_monitor.h"
#include "living/medical/limb_connector.h"
#include "living/medical/splint.h"
#include "living/medical/syringe.h"
#include "medical_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"

namespace kb {
namespace {

// Puts each medical item on or near the standing human and drives it through its own methods, so
// that the test and not chance decides when it fastens or injects. Items made at (5, 3) start out
// of the body's reach, while those made at a limb's position must find it by themselves. New items
// get a short run of the world before they are judged. A piece that came off is fetched with
// FindChild from the human, because its usual body path no longer leads to it.
class MedicalItemsTest : public StandingHumanTest {
 protected:
  // The id is set before the world runs, so an item that fastens in its first step already carries
  // it. The bandage test passes 7 here and finds the 7 again in the limb's clothesIds.
  Ref<SceneObject> Spawn(std::string_view name, Vec2 at, int objectId = -1) {
    Ref<SceneObject> item = World::Get().Instantiate(MedicalItem(name), Vec3(at, 0));
    item->Get<Properties>()->objectId = objectId;
    return item;
  }
  // Tears the limb off at its joint, as a hard pull would.
  void TearOff(HumanPart part) {
    // A limb hangs on two joints, so both limits drop to 0.001; with one left at its usual
    // strength the limb would stay on. The push of 200 is far above that, but joints break during
    // physics steps, hence the run afterwards.
    HumanController& limb = Limb(part);
    limb.hinge->breakForce = 0.001f;
    limb.distJoint->breakForce = 0.001f;
    limb.rb->AddForce(Vec2(200, 0));
    RunFor(0.1);
  }
  Vec2 At(HumanPart part) { return Vec2(LimbObject(part).Position()); }
};

TEST_F(MedicalItemsTest, ABandageWrapsTheLimbWhereItTouchedAndClosesItsWounds) {
  HumanController& forearm = Limb(HumanPart::LowerArmFront);
  SceneObject& limb = LimbObject(HumanPart::LowerArmFront);
  // Two hits make wounds, so that a woundCount of 0 later proves something. Health is read after
  // them, which makes the gift count from the wounded value.
  forearm.Hit(limb.Position(), 10, Quat(1, 0, 0, 0));
  forearm.Hit(limb.Position(), 10, Quat(1, 0, 0, 0));
  const float health = forearm.health;
  Ref<SceneObject> bandage = Spawn("Bandage", Vec2(5, 3), 7);
  RunFor(0.02);
  Bandage& wrap = *bandage->Get<Bandage>();
  ASSERT_FALSE(wrap.weared) << "nothing under it";
  // Touching the forearm's upper end from the side.
  bandage->SetPosition(limb.TransformPoint(Vec3(0.2f, 0.18f, 0)));
  wrap.WearToObj(limb.Self(), true);
  ASSERT_TRUE(wrap.weared);
  EXPECT_EQ(bandage->ParentPtr(), &limb);
  // The parent and the weared flag are right as soon as WearToObj returns; the missing body and
  // the final place are checked only after a step.
  RunFor(0.02);
  EXPECT_FALSE(bandage->Get<Body>()) << "a part of the limb now";
  // The touch was at local (0.2, 0.18): the sideways 0.2 is dropped, while the 0.18 along the limb
  // is kept to within 0.03.
  EXPECT_NEAR(bandage->LocalPosition().x, 0, 1e-3f) << "centred on the limb's axis";
  EXPECT_NEAR(bandage->LocalPosition().y, 0.18f, 0.03f) << "at the height it touched";
  EXPECT_EQ(forearm.woundCount, 0);
  EXPECT_GE(forearm.health, health + Bandage::kHealthGift - 1) << "without a cap";
  EXPECT_EQ(forearm.clothesIds, std::vector<int>{7}) << "counted once, for saving";
  Collider& own = *bandage->Get<Collider>();
  // Checked against the torso and not the forearm that wears it: the ignoring has to reach the
  // human's other limbs too.
  EXPECT_TRUE(Physics::Get().IsIgnoring(own, *LimbObject(HumanPart::UpperBody).Get<Collider>()));
  wrap.WearToObj(limb.Self(), true);
  EXPECT_EQ(forearm.clothesIds.size(), 1u) << "a worn bandage fastens once";

  wrap.TakeOff();
  EXPECT_TRUE(forearm.clothesIds.empty()) << "taking it off forgets it";
}

TEST_F(MedicalItemsTest, ABandageSpawnedOverALimbFastensByItself) {
  Ref<SceneObject> bandage = Spawn("Bandage", At(HumanPart::LowerLegFront));
  RunFor(0.02);
  // Nothing calls WearToObj here, so the overlap alone has to fasten it. The parent need only be
  // some limb, since limbs can overlap at that spot.
  EXPECT_TRUE(bandage->Get<Bandage>()->weared);
  EXPECT_TRUE(bandage->ParentPtr()->Get<HumanController>());
}

TEST_F(MedicalItemsTest, ASplintNeedsAJointAndSetsTheBoneAgainAndAgain) {
  HumanController& shin = Limb(HumanPart::LowerLegFront);
  SceneObject& limb = LimbObject(HumanPart::LowerLegFront);
  shin.BreakBone();
  RunFor(0.02);
  Ref<SceneObject> splint = Spawn("Splint", Vec2(5, 3));
  RunFor(0.02);
  splint->Get<Splint>()->WearToObj(limb.Self(), true);
  RunFor(0.3);
  ASSERT_TRUE(splint->Get<Splint>()->weared);
  EXPECT_EQ(splint->ParentPtr(), &limb);
  // The hinge's anchor is in the limb's own space, and so is the local position of the splint as
  // the limb's child, so the two heights compare directly.
  const Vec2 joint = shin.hinge->anchor;
  EXPECT_NEAR(splint->LocalPosition().y, joint.y, 1e-3f) << "it sits on the joint";
  EXPECT_FALSE(shin.isBoneBreak);
  // Broken a second time with no new call to WearToObj: the splint already worn has to do the
  // work.
  shin.BreakBone();
  RunFor(0.3);
  EXPECT_FALSE(shin.isBoneBreak) << "set again under the splint";

  Burst(HumanPart::UpperArmFront);
  SceneObject& looseForearm = *human->FindChild("LowerArm");
  Ref<SceneObject> second = Spawn("Splint", Vec2(5, 3));
  RunFor(0.02);
  second->Get<Splint>()->WearToObj(looseForearm.Self(), true);
  EXPECT_FALSE(second->Get<Splint>()->weared) << "a limb on no joint has no bone to set";
}

TEST_F(MedicalItemsTest, ItemsOnOneLimbDoNotShrinkItsColliders) {
  SceneObject& belly = LimbObject(HumanPart::MiddleBody);
  BoxCollider& box = *belly.Get<BoxCollider>();
  // Fastened by hand: spawned over the belly, an item may take the forearm lying across it.
  auto fasten = [&](const char* name) {
    // Handles both kinds of item, since Get gives null for the component an item lacks. Success is
    // judged by the parent, so an item that took another limb counts as a failure.
    Ref<SceneObject> item = Spawn(name, Vec2(5, 3));
    RunFor(0.02);
    if (Splint* splint = item->Get<Splint>()) splint->WearToObj(belly.Self(), false);
    if (LimbConnector* connector = item->Get<LimbConnector>()) connector->WearToObj(belly.Self(), false);
    return item->ParentPtr() == &belly;
  };
  ASSERT_TRUE(fasten("Splint"));
  // The baseline is the size under the first splint, not the bare size: what counts is that
  // further items change nothing more.
  const Vec2 once = box.size;
  ASSERT_TRUE(fasten("Splint"));
  EXPECT_EQ(box.size, once) << "a second splint";
  TearOff(HumanPart::LowerBody);  // a socket for the connector
  ASSERT_TRUE(fasten("Limb connector"));
  EXPECT_EQ(box.size, once) << "a connector";
}

TEST_F(MedicalItemsTest, TheConnectorPullsTheLostLimbBackAndHealsIt) {
  TearOff(HumanPart::LowerArmFront);
  SceneObject& upperArm = LimbObject(HumanPart::UpperArmFront);
  Ref<SceneObject> forearm = human->FindChild("LowerArm")->Self();
  ASSERT_TRUE(forearm) << "the forearm came off";
  HumanController& lost = *forearm->Get<HumanController>();
  // A nonzero rootIndex marks the forearm as a piece apart from the body. Once rejoined it must
  // carry its upper arm's index again.
  ASSERT_NE(lost.rootIndex, 0);
  // Gives the lost limb a wound, so that the zero woundCount at the end shows healing and not a
  // limb that was whole all along.
  lost.Hit(forearm->Position(), 10, Quat(1, 0, 0, 0));
  // Another human's forearm lies loose nearby too: never pulled.
  Ref<SceneObject> other = World::Get().Instantiate(HumanTemplate(), Vec3(3, 0, 0));
  RunFor(0.05);

  Ref<SceneObject> connector = Spawn("Limb connector", Vec2(upperArm.Position()));
  Ref<SceneObject> spare = Spawn("Limb connector", Vec2(upperArm.Position()));
  RunFor(0.02);
  ASSERT_TRUE(connector->Get<LimbConnector>()->weared);
  EXPECT_EQ(connector->Get<LimbConnector>()->trgSecondController.Get(), &lost);
  EXPECT_FALSE(spare->Get<LimbConnector>()->weared) << "one connector per socket";
  RunFor(4);
  EXPECT_FALSE(connector) << "gone once the limb is back";
  EXPECT_EQ(forearm->ParentPtr(), &upperArm);
  EXPECT_EQ(lost.rootIndex, upperArm.Get<HumanController>()->rootIndex);
  EXPECT_EQ(lost.woundCount, 0);
  ASSERT_TRUE(lost.hinge);
  EXPECT_TRUE(lost.hinge->useLimits) << "the rejoined bone healed";
  // The brain's count must be full again: a limb that hangs in place but is not counted would fail
  // here.
  EXPECT_EQ(Brain().controllersCount, Head::kIntactLimbs);
  EXPECT_EQ(other->FindPath(HumanPartPath(HumanPart::LowerArmFront))->ParentPtr()->name, "UpperArmFront");
}

TEST_F(MedicalItemsTest, AConnectorOnALimbThatNeverHadChildrenStaysLoose) {
  // The forearm is the last limb of its arm, so there is no lost one to fetch. The connector keeps
  // its Body, which a fastened item gives up.
  Ref<SceneObject> connector = Spawn("Limb connector", At(HumanPart::LowerArmBack));
  RunFor(0.05);
  EXPECT_FALSE(connector->Get<LimbConnector>()->weared);
  EXPECT_TRUE(connector->Get<Body>());
}

TEST_F(MedicalItemsTest, ANeedleInjectsOnlyWhileStuckAndOnlyALimbFreeOfEffects) {
  Ref<SceneObject> item = Spawn("Healing syringe", Vec2(5, 3));
  RunFor(0.02);
  Syringe& syringe = *item->Get<Syringe>();
  EXPECT_EQ(syringe.materialFilter, "acdo");
  SceneObject& limb = LimbObject(HumanPart::UpperLegFront);
  HumanController& leg = *limb.Get<HumanController>();
  // A contact built by hand, with the needle's blade as its own side, lets the same touch be
  // replayed while only the stuck state or the leg's effect flag changes.
  Contact touch;
  touch.collider = syringe.blades.front();
  touch.otherCollider = Ref<Collider>(limb.Get<Collider>());
  touch.otherBody = leg.rb;
  touch.pointCount = 1;
  syringe.OnContactBegin(touch);
  EXPECT_EQ(leg.healMultiply, 0) << "touching is not stabbing";

  // An entry in hitObjects with the leg's body is what turns the same touch into a stab.
  HitObject stuck;
  stuck.rigBody = leg.rb;
  syringe.hitObjects.push_back(stuck);
  leg.isOnEffect = true;
  syringe.OnContactBegin(touch);
  EXPECT_EQ(leg.healMultiply, 0) << "an effect already runs";
  // Only the flag changes between the refused call and this one, so the refusal came from the
  // running effect and did not use up the syringe.
  leg.isOnEffect = false;
  syringe.OnContactBegin(touch);
  EXPECT_GT(leg.healMultiply, 0);
}

TEST_F(MedicalItemsTest, ANeedleStuckInAWaterGunFillsItWithItsEffect) {
  Ref<SceneObject> gun = World::Get().Instantiate(SprayItem("Watergun"), Vec3(5, 1, 0));
  Ref<SceneObject> item = Spawn("Healing syringe", Vec2(8, 3));
  RunFor(0.02);
  Syringe& syringe = *item->Get<Syringe>();
  Contact touch;
  touch.collider = syringe.blades.front();
  touch.otherCollider = Ref<Collider>(gun->Get<Collider>());
  touch.otherBody = Ref<Body>(gun->Get<Body>());
  touch.pointCount = 1;
  HitObject stuck;
  // The stuck body has to be the same one the contact names, here the gun's instead of a limb's.
  stuck.rigBody = touch.otherBody;
  syringe.hitObjects.push_back(stuck);
  syringe.OnContactBegin(touch);
  Spray& spray = *gun->Get<Spray>();
  EXPECT_EQ(spray.effectName, "HealPx");
  EXPECT_NEAR(spray.effectColor.g, syringe.fluidColor.g, 1e-5f);
  // 43 / 255 is about 0.169, so a fluid of opacity 1 gives a spray colour of alpha 0.169, with its
  // green unchanged.
  EXPECT_NEAR(spray.effectColor.a, syringe.fluidColor.a * 43 / 255, 1e-5f)
      << "a sixth of the fluid's opacity";
}

TEST_F(MedicalItemsTest, HeartBeatFollowsTheBrain) {
  struct Case {
    float integrity, speed;
  };
  // The speed is level from 1500 to 800, peaks at 400 and ends at 0. Halfway points check the
  // slopes: 600 gives 4.5, midway between 2 and 7, and 200 gives 3.5, half of 7.
  for (Case c : {Case{1500, 2}, Case{800, 2}, Case{600, 4.5f}, Case{400, 7}, Case{200, 3.5f}, Case{0, 0}})
    EXPECT_FLOAT_EQ(HeartMonitor::BeatSpeed(c.integrity), c.speed) << c.integrity;
  EXPECT_EQ(HeartMonitor::HeartColor(1500), HeartMonitor::HeartColor(1000));
  EXPECT_EQ(HeartMonitor::HeartColor(0), Color::Black());
  Color failing = HeartMonitor::HeartColor(100);
  EXPECT_GT(failing.r, failing.g) << "red as the brain fails";
}

TEST_F(MedicalItemsTest, TheMonitorFlatLinesOnceForAHumanItSawAlive) {
  Ref<SceneObject> item = Spawn("Heart monitor", At(HumanPart::UpperBody));
  item->Get<Body>()->SetType(BodyType::Static);  // held where the body lies
  RunFor(0.1);
  HeartMonitor& monitor = *item->Get<HeartMonitor>();
  ASSERT_EQ(monitor.upperBody.Get(), &LimbObject(HumanPart::UpperBody));
  EXPECT_TRUE(monitor.wasAlive);
  // Starts below zero so that an empty trace fails too. The peak is sought over 180 frames, three
  // seconds, and measured from the trace's first point, so the monitor's own height does not
  // matter.
  float highest = -1;
  for (int frame = 0; frame < 180; frame++) {
    RunFor(1.0 / 60);
    for (Vec2 p : monitor.pulseLine) highest = std::max(highest, p.y - monitor.pulseLine.front().y);
  }
  EXPECT_GT(highest, 0) << "the beat shows on the trace";
  Limb(HumanPart::Head).health = 0;
  RunFor(0.05);
  EXPECT_TRUE(monitor.deadSound);

  // This monitor finds the same body, but the head was dead before it came, so it has no living
  // state to lose and must stay silent.
  Ref<SceneObject> late = Spawn("Heart monitor", At(HumanPart::UpperBody));
  late->Get<Body>()->SetType(BodyType::Static);
  RunFor(0.1);
  EXPECT_TRUE(late->Get<HeartMonitor>()->upperBody);
  EXPECT_FALSE(late->Get<HeartMonitor>()->deadSound) << "never seen alive";
}

}  // namespace
}  // namespace kb
