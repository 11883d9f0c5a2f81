// Loading hand-written and hostile save files: every version reads, and a broken file is refused
// whole, leaves nothing behind and does not stop the next file from loading.
#include <gtest/gtest.h>

#include "living/human_controller.h"
#include "persistence/save_text.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/storage/png.h"
#include "save_fixture.h"

namespace kb {
namespace {

// A fragment without outer braces, to be pasted into a record. The scale has to be there: a record
// that leaves it out reads as scale 0 and is refused, as one of the broken cases below shows.
constexpr const char* kPlaced = R"("scale":{"x":1,"y":1,"z":1},"layer":8,"sortingLayer":"Default")";

std::string File(int version, const std::string& containers) {
  return fmt::format(R"({{"versionId":{},"iconSize":{{"x":64,"y":64}},"saveObjectContainers":[{}]}})",
                     version, containers);
}

// The extra text follows kPlaced inside saveObjects, so it must begin with its own comma, as in
// ,"parentId":1.
std::string CrateRecord(int id, const std::string& extra = "") {
  return fmt::format(R"({{"saveObjects":{{"objectId":{},{}{}}},"saveObjectChildren":[]}})", id, kPlaced,
                     extra);
}

class SaveLoadTest : public SaveTest {
 protected:
  // A human whose head record carries a 3 x 2 red picture, written the way `version` writes it.
  std::string HumanWithPicture(int version) {
    Picture picture(3, 2, Color32{255, 0, 0, 255});
    std::vector<uint8_t> png = EncodePng(picture);
    // The name is taken from the catalogue's human, whose first child is the head, so that
    // childName and childIndex [0] point at the same object.
    std::string head = FindCatalogueEntry("Human")->get().Root().Child(0).name;
    std::string bytes = "[";
    for (size_t i = 0; i < png.size(); i++) bytes += (i ? "," : "") + std::to_string(png[i]);
    bytes += "]";
    // Version 0 holds the PNG as an array of byte values under "texture"; later versions hold it
    // as a text of pairs under "textureOPT".
    std::string texture = version == 0 ? fmt::format(R"("texture":{})", bytes)
                                       : fmt::format(R"("textureOPT":"{}")", BytesToAscii(png));
    return fmt::format(
        R"({{"saveObjects":{{"objectId":{0},"scale":{{"x":1,"y":1,"z":1}}}},"saveObjectChildren":[)"
        R"({{"objectId":-1,{1},"isHuman":true,"humanData":[{{{2},"textureSize":{{"x":3,"y":2}},)"
        R"("health":40,"blood":60,"infected":true,"integrity":900,"takenObjectId":-1}}],)"
        R"("childName":"{3}","childIndex":[0]}}]}})",
        IdOf("Human"), kPlaced, texture, head);
  }
};

TEST_F(SaveLoadTest, FilesOfEveryVersionLoadTheirHumansSkin) {
  for (int version : {0, 1, 2}) {
    WriteSave("old.vepsave", File(version, HumanWithPicture(version)));
    // Load is called directly, not through LoadAt, because the container must still hold the
    // human: its first child is the human and that one's first child is the head.
    Ref<SceneObject> box = saves->Load("old.vepsave", false, Vec3(20, 3, 0), false, false);
    ASSERT_TRUE(box) << "version " << version;
    SceneObject& head = box->Child(0).Child(0);
    const Sprite& sprite = head.Get<SpriteRenderer>()->sprite;
    EXPECT_EQ(sprite.Rect().width, 3) << "the picture's size is the PNG's";
    EXPECT_EQ(sprite.Rect().height, 2);
    const HumanController& limb = *head.Get<HumanController>();
    EXPECT_EQ(limb.health, 40);
    EXPECT_EQ(limb.blood, 60);
    EXPECT_TRUE(limb.infected);
    // Each version's human is released and given a frame before the next file loads.
    box->Get<SelfDestroyOnEnable>()->SelfDestroy();
    Frame();
  }
}

TEST_F(SaveLoadTest, ABrokenFileIsRefusedWholeAndTheNextOneLoads) {
  const int crate = IdOf("Crate");
  const std::string good = CrateRecord(crate);
  // The end object is index 1, but the file that uses this holds a single crate, index 0.
  const std::string rope = R"(,"constraints":[{"constraintId":2,"startObjectId":0,"endObjectId":1}])";
  // Each entry spoils one thing in a file that would otherwise load. Parent ids are positions in
  // the container list: in "fixed under itself" the second crate, index 1, names parent 1, and in
  // the loop crate 0 names 1 while crate 1 names 0. The scale case simply leaves the scale out,
  // and 1e999 is beyond the range of a double.
  const std::pair<const char*, std::string> broken[] = {
      {"not JSON", "{\"versionId\":2,"},
      {"not a save", "[1,2,3]"},
      {"a version from the future", File(3, good)},
      {"a template the game lacks", File(2, CrateRecord(100000))},
      {"a negative template", File(2, CrateRecord(-1))},
      {"a layer past 31",
       File(2, fmt::format(R"({{"saveObjects":{{"objectId":{},"scale":{{"x":1,"y":1,"z":1}},"layer":40}}}})",
                           crate))},
      {"a scale of 0", File(2, fmt::format(R"({{"saveObjects":{{"objectId":{}}}}})", crate))},
      {"a joint to nothing", File(2, CrateRecord(crate, rope))},
      {"an erase replayed",
       File(2,
            CrateRecord(crate, R"(,"constraints":[{"constraintId":1,"startObjectId":0,"endObjectId":-2}])"))},
      {"a negative slot",
       File(
           2,
           CrateRecord(
               crate,
               R"(,"constraints":[{"constraintId":13,"mechCon":{"inputID":-1},"startObjectId":0,"endObjectId":-2}])"))},
      {"fixed under itself", File(2, good + "," + CrateRecord(crate, R"(,"parentId":1)"))},
      {"fixed round a loop",
       File(2, CrateRecord(crate, R"(,"parentId":1)") + "," + CrateRecord(crate, R"(,"parentId":0)"))},
      {"a number that is not finite", File(2, CrateRecord(crate, R"(,"position":{"x":1e999,"y":0,"z":0})"))},
      {"a worn item the game lacks",
       [&] {
         // A replace of length 0 inserts, so the worn item goes in just before "health", inside
         // the head's humanData.
         std::string h = HumanWithPicture(2);
         return File(2, h.replace(h.find("\"health\""), 0, "\"clothesIds\":[99999],"));
       }()},
      {"a picture of odd length",
       [&] {
         // The key, its quotes, the colon and the opening quote are 14 characters, so the extra
         // digit becomes the first character of the picture and makes its length odd.
         std::string h = HumanWithPicture(2);
         return File(2, h.replace(h.find("\"textureOPT\":\"") + 14, 0, "1"));
       }()},
      {"a picture that is no PNG",
       [&] {
         // Here the first pair is overwritten, not inserted: the length stays even, but the place
         // where the PNG signature begins is spoiled.
         std::string h = HumanWithPicture(2);
         return File(2, h.replace(h.find("\"textureOPT\":\"") + 14, 2, "00"));
       }()},
  };
  // A frame runs before the count, so objects still settling from the start-up do not blur the
  // comparison.
  Frame();
  const size_t before = LiveObjects();
  int warned = 0;
  // Only warnings that name this file are counted, so other log lines cannot disturb the count,
  // which is set back to 0 before each load.
  const int sink = Log::AddSink([&](LogType type, std::string_view line) {
    warned += type == LogType::Warning && line.starts_with("Broken save: broken.vepsave");
  });
  for (const auto& [what, text] : broken) {
    WriteSave("broken.vepsave", text);
    warned = 0;
    EXPECT_FALSE(saves->Load("broken.vepsave", false, Vec3(20, 3, 0), false, false)) << what;
    EXPECT_EQ(warned, 1) << what << ": the file is named in one warning";
    // Anything the failed load marked for destruction gets a frame to go before the objects are
    // counted.
    Frame();
    EXPECT_EQ(LiveObjects(), before) << what << ": nothing is left behind";
  }
  std::filesystem::remove(SavePath("broken.vepsave"));
  warned = 0;
  EXPECT_FALSE(saves->Load("broken.vepsave", false, Vec3(20, 3, 0), false, false));
  EXPECT_EQ(warned, 1) << "a file that is gone is named too";
  // The sink holds a reference to the local counter, so it must be gone before the test returns.
  Log::RemoveSink(sink);
  // This is the same crate record that several broken files were built from, loaded after all the
  // refusals; one record gives one object.
  WriteSave("good.vepsave", File(2, good));
  EXPECT_EQ(LoadAt("good.vepsave", Vec3(20, 3, 0)).size(), 1u);
}

}  // namespace
}  // namespace kb
