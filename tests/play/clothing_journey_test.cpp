// Journeys of the clothing on the game's Default map: each set spawned over a human through the
// spawn menu's road goes on, a helmet dropped on a head goes on, a mirrored set fits a mirrored
// human, and taking off or undoing a set leaves the human as it was.
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue.h"
#include "content/living/clothing.h"
#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "core/global_setting.h"
#include "interaction/undo_behaviour.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// Fixture for a map with no human in it until a test makes one. Its void helpers assert inside
// themselves, and a failed ASSERT returns only from the helper that holds it, so the test body
// carries on after a failed Spawn or Wait. Look only takes a picture and checks nothing about its
// content.
class ClothingJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }
  // A mirror of -1 turns the human left to right by negating its x scale, while 1 leaves it as
  // built.
  Ref<SceneObject> Human(float x, float mirror = 1) {
    Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(x, 0, 0));
    human->SetLocalScale(Vec3(mirror, 1, 1));
    return human;
  }
  void Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    ASSERT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Look(Vec2 at, float size, const std::string& file) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  static Vec2 At(const Ref<SceneObject>& human, HumanPart part) {
    return Vec2(human->FindPath(HumanPartPath(part))->Position());
  }
  // Counts Wear components over the whole hierarchy, so a set counts once for each of its pieces:
  // a shirt adds 4, not 1.
  static size_t Worn(const Ref<SceneObject>& human) { return human->GetAllInChildren<Wear>().size(); }
  // An entry's id is its index in CatalogueEntries(), the first match winning; -1 means that no
  // entry has the name.
  static int IdOf(const std::string& name) {
    auto entries = CatalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == name) return int(i);
    return -1;
  }
};

TEST_F(ClothingJourneyTest, EverySetGoesOnAndComesOffAgain) {
  Ref<SceneObject> human = Human(20);
  Wait(1);
  struct Case {
    const char* name;
    HumanPart over;
    size_t pieces;
  };
  const Case cases[] = {{"Helmet", HumanPart::Head, 1},
                        {"Shirt", HumanPart::UpperBody, 4},
                        {"Trousers", HumanPart::LowerBody, 5},
                        {"Vest", HumanPart::UpperBody, 2}};
  size_t worn = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limb's position is read again for each set, so any shift of the human since the last one
    // does not spoil the aim.
    Spawn(c.name, At(human, c.over));
    Wait(0.2f);
    // The total runs 1, 5, 10, 12, so a set that pushed off an earlier one would fail here even if
    // it went on itself.
    worn += c.pieces;
    ASSERT_EQ(Worn(human), worn);
    // The id is looked for on the limb the set was spawned over, not on the others it may cover.
    const auto& ids = human->FindPath(HumanPartPath(c.over))->Get<HumanController>()->clothesIds;
    EXPECT_NE(std::find(ids.begin(), ids.end(), IdOf(c.name)), ids.end()) << "its catalogue id, for saving";
  }
  Wait(3);
  EXPECT_EQ(Worn(human), worn) << "the clothes stay on a standing human";
  Look(Vec2(20.6f, 1.1f), 1.4f, "/tmp/clothing_dressed.png");

  ASSERT_TRUE(GlobalSetting::undoBehaviour);
  GlobalSetting::undoBehaviour->Undo();  // the vest, the newest set
  Wait(0.1f);
  // 12 pieces less the vest's 2 leaves 10.
  EXPECT_EQ(Worn(human), worn - 2);
  // One piece, on a lower leg, is told to come off, and all 5 pieces of its set must go: 12 - 7 =
  // 5, which is the helmet's 1 and the shirt's 4.
  human->FindPath(HumanPartPath(HumanPart::LowerLegBack))->GetInChildren<Wear>()->TakeOff();
  Wait(0.1f);
  EXPECT_EQ(Worn(human), worn - 7) << "the whole pair of trousers";
  // Removing the pieces is not enough: the ids of the vest and the trousers must also be gone from
  // every limb, or a save would still list them.
  for (HumanController* limb : human->GetAllInChildren<HumanController>())
    for (int id : limb->clothesIds) EXPECT_TRUE(id == IdOf("Helmet") || id == IdOf("Shirt")) << id;
}

TEST_F(ClothingJourneyTest, AHelmetDroppedOnAHeadAndAMirroredSetGoOn) {
  Ref<SceneObject> human = Human(20);
  Ref<SceneObject> mirrored = Human(23, -1);
  Wait(1);
  // Starts 1.2 above the head, so the helmet has to fall onto it during the wait instead of being
  // spawned in place.
  Spawn("Helmet", At(human, HumanPart::Head) + Vec2(0, 1.2f));
  Wait(1.5f);
  EXPECT_EQ(Worn(human), 1u) << "dropped on the head";

  Ref<SceneObject> shirt =
      World::Get().Instantiate(ClothingSet("Shirt"), Vec3(At(mirrored, HumanPart::UpperBody), 0));
  // Set before any frame runs, so the shirt is already mirrored when it first meets the human.
  shirt->SetLocalScale(Vec3(-1, 1, 1));
  Wait(0.2f);
  ASSERT_EQ(Worn(mirrored), 4u);
  // World scale multiplies the scales up the hierarchy, so a piece left at -1 under a parent at -1
  // would read +1 and fail.
  for (Wear* piece : mirrored->GetAllInChildren<Wear>())
    EXPECT_LT(piece->Object().WorldScale().x, 0) << "faces as the mirrored human does";
  Wait(2);
  EXPECT_EQ(Worn(mirrored), 4u);
  Look(Vec2(24.2f, 1.1f), 1.4f, "/tmp/clothing_mirrored.png");
}

}  // namespace
}  // namespace kb
