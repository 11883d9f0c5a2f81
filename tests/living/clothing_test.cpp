// Clothing sets on the stock human: putting a set on, what a worn piece becomes, and what taking
// it off or undoing it gives back.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/living/clothing.h"
#include "core/global_setting.h"
#include "interaction/undo_behaviour.h"
#include "living/wear.h"
#include "medical_fixture.h"
#include "persistence/save_data.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"

namespace kb {
namespace {

// Lays clothing sets over the limbs of a standing human, lets the world run a few frames, and
// checks where the pieces end up in the object tree. Going on happens during those frames and not
// in the spawn call, so the checks on worn pieces follow a RunFor. A piece counts as worn once it
// is found below the human, while the set's own root is expected to vanish. Limb masses are read
// before dressing, because a worn piece adds to them.
constexpr int kShirtId = 42;

class ClothingTest : public StandingHumanTest {
 protected:
  // The set laid out as on the human, its first piece over `part`; mirrored with a negative x scale.
  Ref<SceneObject> Spawn(std::string_view name, HumanPart part, float mirror = 1) {
    Ref<SceneObject> set = World::Get().Instantiate(ClothingSet(name), LimbObject(part).Position());
    set->SetLocalScale(Vec3(mirror, 1, 1));
    // The same id goes on whatever set is named, trousers, vest and helmet included; limbs copy it
    // into clothesIds.
    set->Get<SaveData>()->objectId = kShirtId;
    return set;
  }
  // Searches below the human, so loose pieces are left out. The pointers are raw and go stale when
  // pieces come off, which is why tests call this again after a change.
  std::vector<Wear*> Worn() { return human->GetAllInChildren<Wear>(); }
  float Mass(HumanPart part) { return LimbObject(part).Get<Body>()->Mass(); }
  // Pulls a limb off without bursting it, so its object lives on. Both joints get a break force of
  // 0.001, far below the push of 300, and they give way during the physics steps, so the split
  // exists only after the RunFor.
  void TearOff(HumanPart part) {
    HumanController& limb = Limb(part);
    limb.hinge->breakForce = 0.001f;
    limb.distJoint->breakForce = 0.001f;
    limb.rb->AddForce(Vec2(0, -300));
    RunFor(0.3);
  }
};

TEST_F(ClothingTest, AShirtSpawnedOverAHumanGoesOnWhole) {
  const float chest = Mass(HumanPart::UpperBody);
  Ref<SceneObject> set = Spawn("Shirt", HumanPart::UpperBody);
  RunFor(0.05);
  // A Ref reads as false once its object has been destroyed.
  EXPECT_FALSE(set) << "the set's root goes once the pieces are on";
  std::vector<Wear*> worn = Worn();
  ASSERT_EQ(worn.size(), 4u) << "torso, belly and both sleeves";
  for (Wear* piece : worn) {
    SCOPED_TRACE(piece->Object().name);
    HumanController* limb = piece->Object().ParentPtr()->Get<HumanController>();
    ASSERT_TRUE(limb);
    EXPECT_TRUE(piece->weared);
    EXPECT_EQ(limb->partIndex, piece->wearIndex);
    EXPECT_FALSE(piece->Object().Get<Body>()) << "a part of the limb now";
    EXPECT_TRUE(piece->Object().GetAll<Joint>().empty());
    // Exactly one entry: a limb must neither miss the id nor hold it twice.
    EXPECT_EQ(std::count(limb->clothesIds.begin(), limb->clothesIds.end(), kShirtId), 1);
    EXPECT_TRUE(Physics::Get().IsIgnoring(*piece->Object().Get<Collider>(),
                                          *LimbObject(HumanPart::LowerLegBack).Get<Collider>()));
  }
  auto torso = std::find_if(worn.begin(), worn.end(), [&](Wear* w) {
    return w->Object().ParentPtr() == &LimbObject(HumanPart::UpperBody);
  });
  // Stops the test here, since the iterator is dereferenced next.
  ASSERT_NE(torso, worn.end());
  EXPECT_NEAR(Mass(HumanPart::UpperBody), chest + (*torso)->massAddition, 1e-4f);
}

TEST_F(ClothingTest, ASetInsideAnotherObjectGoesOnAndLeavesThatObjectAlone) {
  // As a loaded save has a loose set: a child of some container, not at the top.
  Ref<SceneObject> container = World::Get().Create("Container");
  Ref<SceneObject> keepsake = World::Get().Create("Keepsake");
  keepsake->SetParent(container);
  // Spawn cannot place a set inside a parent, so the set is instantiated directly, with the
  // identity rotation.
  Ref<SceneObject> set = World::Get().Instantiate(
      ClothingSet("Shirt").Root(), container, LimbObject(HumanPart::UpperBody).Position(), Quat(1, 0, 0, 0));
  RunFor(0.05);
  EXPECT_FALSE(set) << "the set's own root goes";
  EXPECT_EQ(Worn().size(), 4u);
  EXPECT_TRUE(container) << "the object it lay in stays";
  EXPECT_TRUE(keepsake);
}

TEST_F(ClothingTest, ALooseSetWhosePiecesAreAllGoneLeavesNoEmptyRootBehind) {
  Ref<SceneObject> set = World::Get().Instantiate(ClothingSet("Trousers"), Vec3(30, 5, 0));
  RunFor(0.05);
  std::vector<Wear*> pieces = set->GetAllInChildren<Wear>();
  ASSERT_GT(pieces.size(), 1u) << "lying loose, away from the human";
  World::Get().Destroy(pieces.front()->ObjectRef());
  RunFor(0.05);
  EXPECT_TRUE(set) << "the rest of the set still hangs together";
  // Asked for afresh, because `pieces` still holds the pointer of the piece destroyed above.
  for (Wear* piece : set->GetAllInChildren<Wear>()) World::Get().Destroy(piece->ObjectRef());
  RunFor(0.05);
  EXPECT_FALSE(set);
}

TEST_F(ClothingTest, TakingOffOrUndoingGivesBackTheIdsAndTheMass) {
  // This setting is static and would carry over into the next test, hence the reset at the end.
  GlobalSetting::undoBehaviour = Ref<UndoBehaviour>(&World::Get().Create("History")->Add<UndoBehaviour>());
  const float hips = Mass(HumanPart::LowerBody), shin = Mass(HumanPart::LowerLegBack);
  // Both rounds use the same human; the second starts from the bare limbs that the first one
  // checks for.
  for (bool byUndo : {false, true}) {
    SCOPED_TRACE(byUndo ? "undo" : "take off");
    Spawn("Trousers", HumanPart::LowerBody);
    RunFor(0.05);
    ASSERT_EQ(Worn().size(), 5u);
    ASSERT_GT(Mass(HumanPart::LowerBody), hips);
    if (byUndo) {
      // Undo is the second round: the trousers taken off in the first round left their group in
      // the history, and this set adds one more.
      ASSERT_EQ(GlobalSetting::undoBehaviour->history.size(), 2u) << "one group per set";
      GlobalSetting::undoBehaviour->Undo();
    } else {
      Worn().back()->TakeOff();  // from a leg: the pieces on other limbs go too
    }
    RunFor(0.05);
    EXPECT_TRUE(Worn().empty());
    EXPECT_NEAR(Mass(HumanPart::LowerBody), hips, 1e-4f);
    EXPECT_NEAR(Mass(HumanPart::LowerLegBack), shin, 1e-4f);
    for (HumanController* limb : human->GetAllInChildren<HumanController>())
      EXPECT_TRUE(limb->clothesIds.empty()) << limb->Object().name;
  }
  GlobalSetting::undoBehaviour = {};
}

TEST_F(ClothingTest, APieceForALimbThatCameOffBurstsAndTheRestIsWorn) {
  Ref<SceneObject> arm = LimbObject(HumanPart::UpperArmBack).Self();
  TearOff(HumanPart::UpperArmBack);
  // The case needs an arm that belongs to another piece than the torso; otherwise all four shirt
  // parts would fit.
  ASSERT_NE(arm->Get<HumanController>()->rootIndex, Limb(HumanPart::UpperBody).rootIndex);
  Spawn("Shirt", HumanPart::UpperBody);
  RunFor(0.05);
  EXPECT_EQ(Worn().size(), 3u);
  EXPECT_TRUE(arm->GetAllInChildren<Wear>().empty());
}

TEST_F(ClothingTest, AKinematicSetNeverGoesOn) {
  Ref<SceneObject> set = Spawn("Helmet", HumanPart::Head);
  // Has to come before the first frames, as those are what would put the helmet on.
  for (Body* body : set->GetAllInChildren<Body>()) body->SetType(BodyType::Kinematic);
  RunFor(0.05);
  EXPECT_TRUE(set);
  EXPECT_TRUE(Worn().empty());
}

TEST_F(ClothingTest, AMirroredSetFacesAsTheLimbDoes) {
  Spawn("Vest", HumanPart::UpperBody, -1);
  RunFor(0.05);
  // With nothing worn, the loop below would pass without checking anything.
  ASSERT_FALSE(Worn().empty());
  // The product of the two x scales is positive when the signs agree: -1 on a limb at -1 gives 1,
  // but -1 on a limb at 1 gives -1.
  for (Wear* piece : Worn())
    EXPECT_GT(piece->Object().WorldScale().x * piece->Object().ParentPtr()->WorldScale().x, 0);
}

}  // namespace
}  // namespace kb
