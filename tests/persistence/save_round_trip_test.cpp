// Saving and loading in the real game scene: every catalogue object comes back as it was, objects
// welded under others and joints land on the right objects, worn medical items come back fastened
// once, and the selection is handled as the context menu expects.
#include <gtest/gtest.h>

#include <cmath>

#include "content/living/human_parts.h"
#include "core/rigid_body_data.h"
#include "devices/machines/motor_wheel.h"
#include "devices/sprays/spray.h"
#include "interaction/context_menu/save_selection.h"
#include "living/human_controller.h"
#include "living/medical/bandage.h"
#include "living/medical/splint.h"
#include "persistence/moded_object_data.h"
#include "platform/render/sprite_renderer.h"
#include "save_fixture.h"

namespace kb {
namespace {

// A snapshot of one object by value. It holds no reference to the scene, so it can still be
// compared after the object it describes has been destroyed or its scene replaced.
struct PartState {
  std::string name;
  int objectId = 0;
  Vec2 at{0};
  float angle = 0;
  int layer = 0;
  bool frozen = false;
  bool mirrored = false;  // its x scale in the world is negative
};

// Every object component under the roots, in a fixed order, placed from `origin`.
std::vector<PartState> StateOf(const std::vector<Ref<SceneObject>>& roots, Vec3 origin) {
  std::vector<PartState> state;
  for (const Ref<SceneObject>& root : roots) {
    // An empty reference is skipped, so a root that was not made shows up as a difference in the
    // number of rows and not as a crash here.
    if (!root) continue;
    for (Properties* p : root->GetAllInChildren<Properties>()) {
      const SceneObject& o = p->Object();
      // The position is kept relative to `origin`. The tests pass the same centre for the original
      // and for its copy, so a copy placed one unit off differs by one unit in `at`.
      state.push_back({o.name, p->objectId, Vec2(o.Position() - origin), o.Angle(), o.Layer(), p->freezed,
                       o.WorldScale().x < 0});
    }
  }
  // ExpectSame compares row by row, so the order must not depend on how the tree is walked. Parts
  // that share a name are told apart by position: two with the same name at x 1 and x -1 are
  // listed with -1 first.
  std::sort(state.begin(), state.end(), [](const PartState& a, const PartState& b) {
    return std::tie(a.name, a.at.x, a.at.y) < std::tie(b.name, b.at.x, b.at.y);
  });
  return state;
}

void ExpectSame(const std::vector<PartState>& saved, const std::vector<PartState>& loaded,
                std::string_view what) {
  // The assertion leaves this helper before the loop can index past the shorter list. It ends the
  // helper, not the calling test, which goes on to its clean-up. The checks below are EXPECTs, so
  // one run reports each field that differs.
  ASSERT_EQ(saved.size(), loaded.size()) << what;
  for (size_t i = 0; i < saved.size(); i++) {
    EXPECT_EQ(saved[i].name, loaded[i].name) << what;
    EXPECT_EQ(saved[i].objectId, loaded[i].objectId) << what << " " << saved[i].name;
    EXPECT_NEAR(saved[i].at.x, loaded[i].at.x, 1e-3) << what << " " << saved[i].name;
    EXPECT_NEAR(saved[i].at.y, loaded[i].at.y, 1e-3) << what << " " << saved[i].name;
    // Angles are compared around the circle. For 359.995 and 0.001 the plain difference is
    // 359.994, but its remainder by 360 is -0.006, which is within the tolerance.
    EXPECT_NEAR(std::remainder(saved[i].angle - loaded[i].angle, 360.0f), 0, 0.01)
        << what << " " << saved[i].name;
    EXPECT_EQ(saved[i].layer, loaded[i].layer) << what << " " << saved[i].name;
    EXPECT_EQ(saved[i].frozen, loaded[i].frozen) << what << " " << saved[i].name;
    EXPECT_EQ(saved[i].mirrored, loaded[i].mirrored) << what << " " << saved[i].name;
  }
}

// Where the writer puts a lone root's centre.
Vec3 CentreOf(const SceneObject& root) {
  // A root that is an object itself, or has no children, is placed by its own position. Otherwise
  // the centre is the mean of its direct children: two at x 1 and x 3 give x 2, wherever the root
  // stands. The child count test also keeps the division below from dividing by zero.
  if (root.Get<Properties>() || root.ChildCount() == 0) return root.Position();
  Vec3 sum(0);
  for (const Ref<SceneObject>& child : root.Children()) sum += child->Position();
  return sum / float(root.ChildCount());
}

TEST_F(SaveTest, EveryCatalogueObjectComesBackAsItWas) {
  const Vec3 at(20, 3, 0);
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    Ref<SceneObject> original = Make(entry.name, at);
    ASSERT_TRUE(original) << entry.name;
    Frames(2);
    const Vec3 centre = CentreOf(*original);
    // Taken before the save, because the original is destroyed before the copy is loaded and could
    // not be read later. Destroying it first also means that the copy is the one left to measure.
    const std::vector<PartState> saved = StateOf({original}, centre);
    ASSERT_TRUE(SaveAs("item", {original})) << entry.name;
    World::Get().Destroy(original);
    Frame();
    std::vector<Ref<SceneObject>> loaded = LoadAt("item.vepsave", centre);
    ASSERT_EQ(loaded.size(), 1u) << entry.name;
    ExpectSame(saved, StateOf(loaded, centre), entry.name);
    for (auto& o : loaded) World::Get().Destroy(o);
    Frame();
  }
}

class WornItemSaveTest : public SaveTest {
 protected:
  // A medical item fastened on a human's shin, saved with the human and loaded back.
  template <class Item>
  void ComesBackFastenedOnce(std::string_view name) {
    SCOPED_TRACE(name);
    // Every copy of the item on the human; one, fastened on the shin, is right.
    auto onlyOneOn = [](SceneObject& human, const SceneObject& shin) {
      std::vector<Item*> items = human.GetAllInChildren<Item>(true);
      // The size is tested first, so `items[0]` is not read from an empty list. The parent is
      // compared by address: an item lying at the shin but parented elsewhere fails, as does one
      // that hangs there without being marked as worn.
      return items.size() == 1 && items[0]->weared && items[0]->Object().ParentPtr() == &shin;
    };
    // The same path finds the limb on the original and on the loaded human, so both checks look at
    // the same place in the tree.
    const std::string shinPath = HumanPartPath(HumanPart::LowerLegFront);
    Ref<SceneObject> human = Make("Human", Vec3(20, 1, 0));
    Frames(20);
    SceneObject& shin = *human->FindPath(shinPath);
    Ref<SceneObject> item = Make(name, shin.Position());
    // Read now because the item is destroyed along with the human before the load; the limb's list
    // is searched for this number at the end.
    const int id = item->Get<Properties>()->objectId;
    item->Get<Item>()->WearToObj(shin.Self(), false);
    Frames(2);
    ASSERT_TRUE(onlyOneOn(*human, shin));
    ASSERT_TRUE(SaveAs("worn", {human}));
    World::Get().Destroy(human);
    Frame();

    std::vector<Ref<SceneObject>> loaded = LoadAt("worn.vepsave", Vec3(30, 1, 0));
    ASSERT_EQ(loaded.size(), 1u) << "the item has no loose copy of its own";
    Frames(2);
    SceneObject& again = *loaded[0]->FindPath(shinPath);
    EXPECT_TRUE(onlyOneOn(*loaded[0], again));
    const std::vector<int>& ids = again.Get<HumanController>()->clothesIds;
    // A separate check from the one above: a single component on the shin could still have been
    // entered twice in the limb's list, for example once by the load and once by the fastening.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << "counted once on the limb";
    World::Get().Destroy(loaded[0]);
    Frame();
  }
};

// Both runs share one scene, and the helper destroys the human it loaded before it returns, so the
// splint run starts without the bandage's human.
TEST_F(WornItemSaveTest, ABandageOrASplintComesBackFastenedOnceOnItsLimb) {
  ComesBackFastenedOnce<Bandage>("Bandage");
  ComesBackFastenedOnce<Splint>("Splint");
}

// A restart leaves only the files. Every catalogue object, saved plain and mirrored (as the mirrored
// menu spawns it), is made again from its file by a fresh game scene, and once more when that copy
// is pasted through the copy buffer; a plain file spawned mirrored comes back as its mirror image.
TEST_F(SaveTest, EveryCatalogueObjectComesBackAfterARestartMirroredAndPasted) {
  // What must outlive the scene change: a label for messages, the file name without extension, the
  // centre to load at and the expected rows. No scene object is kept.
  struct Saved {
    std::string what, file;
    Vec3 centre;
    std::vector<PartState> state;
  };
  // Each entry adds its plain case and then its mirrored one, so even indexes are plain and odd
  // ones mirrored. The last loop of this test steps by two and depends on that order.
  std::vector<Saved> saved;
  for (const CatalogueEntry& entry : CatalogueEntries())
    for (bool mirrored : {false, true}) {
      Ref<SceneObject> original = Make(entry.name, Vec3(20, 3, 0));
      ASSERT_TRUE(original) << entry.name;
      if (mirrored) original->SetLocalScale(Vec3(-1, 1, 1));
      Frames(2);
      // The number of cases so far names the file, so the first entry writes item0 plain and item1
      // mirrored, and no case overwrites another's file before it is read back.
      Saved s{fmt::format("{}{}", entry.name, mirrored ? " mirrored" : ""),
              fmt::format("item{}", saved.size()), CentreOf(*original)};
      s.state = StateOf({original}, s.centre);
      // Guards the setup: the flip on the root must have reached each part. If it had not, the
      // mirrored cases would quietly repeat the plain ones.
      for (const PartState& part : s.state) ASSERT_EQ(part.mirrored, mirrored) << s.what << " " << part.name;
      ASSERT_TRUE(SaveAs(s.file, {original})) << s.what;
      saved.push_back(std::move(s));
      World::Get().Destroy(original);
      Frame();
    }

  World::Get().LoadScene("Game");
  Frame();
  // The pointer held until now came from the scene that was just replaced, so it is fetched again
  // before anything is loaded through it.
  saves = GlobalSetting::saveSystem.Get();
  ASSERT_NE(saves, nullptr);
  const std::string copy = std::string(kCopySaveName) + kSaveExtension;
  for (const Saved& s : saved) {
    std::vector<Ref<SceneObject>> loaded = LoadAt(s.file + kSaveExtension, s.centre);
    ASSERT_EQ(loaded.size(), 1u) << s.what;
    ExpectSame(s.state, StateOf(loaded, s.centre), s.what + " after a restart");
    // The paste is saved from the loaded copy, not from the original, so this also shows that a
    // loaded object can itself be saved without loss. Each pass overwrites the same copy file, so
    // it has to be read back before the next pass saves. SaveAs takes the bare name, while LoadAt
    // needs the extension.
    ASSERT_TRUE(SaveAs(kCopySaveName, loaded)) << s.what;
    for (auto& o : loaded) World::Get().Destroy(o);
    Frame();
    std::vector<Ref<SceneObject>> pasted = LoadAt(copy, s.centre);
    ASSERT_EQ(pasted.size(), 1u) << s.what;
    ExpectSame(s.state, StateOf(pasted, s.centre), s.what + " pasted");
    for (auto& o : pasted) World::Get().Destroy(o);
    Frame();
  }
  // Each plain file spawned from the mirrored menu: its mirror image.
  for (size_t i = 0; i < saved.size(); i += 2) {
    const Saved& plain = saved[i];
    // The expected image is worked out from the plain rows. These are relative to the centre, so
    // mirroring negates x and the angle and leaves y alone: a part at x 0.4 turned by 30 degrees
    // is expected at x -0.4 turned by -30.
    std::vector<PartState> image = plain.state;
    for (PartState& part : image) {
      part.at.x = -part.at.x;
      part.angle = -part.angle;
      part.mirrored = true;
    }
    // Negating x reverses the order of parts that share a name: rows at x -1 and 2 become 1 and
    // -2. Without a second sort they would be compared with the wrong partners.
    std::sort(image.begin(), image.end(), [](const PartState& a, const PartState& b) {
      return std::tie(a.name, a.at.x, a.at.y) < std::tie(b.name, b.at.x, b.at.y);
    });
    // The last argument asks for the mirrored spawn; the file itself is the plain one.
    std::vector<Ref<SceneObject>> loaded = LoadAt(plain.file + kSaveExtension, plain.centre, true);
    ASSERT_EQ(loaded.size(), 1u) << plain.what;
    ExpectSame(image, StateOf(loaded, plain.centre), plain.what + " from the mirrored menu");
    for (auto& o : loaded) World::Get().Destroy(o);
    Frame();
  }
}

TEST_F(SaveTest, AWeldedObjectIsWrittenAfterItsRootAndFixedUnderItsPartAgain) {
  Ref<SceneObject> plank = Make("Plank", Vec3(20, 2, 0));
  Ref<SceneObject> crate = Make("Crate", Vec3(20.5f, 2.6f, 0));
  // Welding by hand: the body's data is remembered while the crate still has its Body, then the
  // Body is removed and the crate is put under the plank. The loaded crate is checked below for
  // the same state, with data and without a Body.
  crate->Add<RigidBodyData>().Remember();
  World::Get().Destroy(Ref<Component>(crate->Get<Body>()));
  crate->SetParent(plank, true);
  Frame();
  // The crate is listed first on purpose. Its entry refers to its parent by number, so the writer
  // has to put the plank ahead of it whatever the order of the selection.
  ASSERT_TRUE(SaveAs("welded", {crate, plank}));
  SaveObjectDataContainer file = ReadBack("welded.vepsave");
  ASSERT_EQ(file.saveObjectContainers.size(), 2u);
  EXPECT_EQ(file.saveObjectContainers[0].saveObjects.objectId, IdOf("Plank"));
  const SaveObject& welded = file.saveObjectContainers[1].saveObjects;
  EXPECT_EQ(welded.objectId, IdOf("Crate"));
  EXPECT_EQ(welded.parentId, 0) << "the plank is number 0";
  EXPECT_TRUE(file.saveObjectContainers[1].saveObjectChildren.empty());

  std::vector<Ref<SceneObject>> loaded = LoadAt("welded.vepsave", Vec3(30, 2, 0));
  ASSERT_EQ(loaded.size(), 1u) << "the crate is fixed under the plank again";
  // The original pair is still alive and gives the expected child count. The welded crate is
  // looked up as the last child, after those the plank has of its own.
  ASSERT_EQ(loaded[0]->ChildCount(), crate->ParentPtr()->ChildCount());
  SceneObject& again = loaded[0]->Child(loaded[0]->ChildCount() - 1);
  EXPECT_EQ(again.Get<Properties>()->objectId, IdOf("Crate"));
  EXPECT_NE(again.Get<RigidBodyData>(), nullptr);
  EXPECT_EQ(again.Get<Body>(), nullptr);
  // Local positions are compared because the two planks stand ten units apart in the world.
  EXPECT_NEAR(glm::distance(again.LocalPosition(), crate->LocalPosition()), 0, 1e-4);
}

// Numbers follow the order in the file: the mod is 0 and the crates are 1 and 2. If the mod took
// no number, the crates would be 0 and 1, and the rope from 1 to 2 would miss its target.
TEST_F(SaveTest, AMissingModKeepsItsNumberSoLaterJointsLandOnTheRightObjects) {
  const int crate = IdOf("Crate");
  const std::string object =
      R"("scale":{"x":1,"y":1,"z":1},"layer":8,"sortingLayer":"Default","gravity":true)";
  // In these format strings a doubled brace stands for a literal one, {0} is the shared block of
  // fields and {1} the crate's number. The first rope joins the two crates; the second ends at the
  // mod.
  WriteSave(
      "mods.vepsave",
      fmt::format(R"({{"versionId":2,"saveObjectContainers":[)"
                  R"({{"saveObjects":{{"modedObjectId":"not-loaded",{0}}}}},)"
                  R"({{"saveObjects":{{"objectId":{1},"position":{{"x":-1,"y":0,"z":0}},{0},)"
                  R"("constraints":[{{"constraintId":2,"distance":2,"startObjectId":1,"endObjectId":2}},)"
                  R"({{"constraintId":2,"distance":2,"startObjectId":1,"endObjectId":0}}]}}}},)"
                  R"({{"saveObjects":{{"objectId":{1},"position":{{"x":1,"y":0,"z":0}},{0}}}}}]}})",
                  object, crate));
  std::vector<Ref<SceneObject>> loaded = LoadAt("mods.vepsave", Vec3(20, 3, 0));
  ASSERT_EQ(loaded.size(), 2u) << "the mod makes nothing";
  // The list of made roots has two entries, but the table of numbers has three, with an empty slot
  // for the mod.
  ASSERT_EQ(saves->saveIds.size(), 3u);
  EXPECT_FALSE(saves->saveIds[0]);
  Frames(3);  // the joints come one physics step later
  const auto& constraints = loaded[0]->Get<Properties>()->constraints;
  ASSERT_EQ(constraints.size(), 1u) << "the rope to the missing mod is dropped";
  EXPECT_EQ(constraints[0].endObject, loaded[1]);
}

// The missing part is a child entry, so it is counted inside the first container, before the
// second crate. Here the rope to be dropped comes first in the file, which also shows that
// dropping it does not stop the one after it.
TEST_F(SaveTest, AMissingPartKeepsItsNumberSoLaterJointsLandOnTheRightObjects) {
  const int crate = IdOf("Crate");
  const std::string object =
      R"("scale":{"x":1,"y":1,"z":1},"layer":8,"sortingLayer":"Default","gravity":true)";
  // The first crate names a part its template lacks: it takes number 1, the second crate is 2.
  WriteSave(
      "parts.vepsave",
      fmt::format(R"({{"versionId":2,"saveObjectContainers":[)"
                  R"({{"saveObjects":{{"objectId":{1},"position":{{"x":-1,"y":0,"z":0}},{0},)"
                  R"("constraints":[{{"constraintId":2,"distance":2,"startObjectId":0,"endObjectId":1}},)"
                  R"({{"constraintId":2,"distance":2,"startObjectId":0,"endObjectId":2}}]}},)"
                  R"("saveObjectChildren":[{{"objectId":-1,"childName":"Gone","childIndex":[0],{0}}}]}},)"
                  R"({{"saveObjects":{{"objectId":{1},"position":{{"x":1,"y":0,"z":0}},{0}}}}}]}})",
                  object, crate));
  std::vector<Ref<SceneObject>> loaded = LoadAt("parts.vepsave", Vec3(20, 3, 0));
  ASSERT_EQ(loaded.size(), 2u);
  ASSERT_EQ(saves->saveIds.size(), 3u);
  EXPECT_FALSE(saves->saveIds[1]) << "the missing part's number stays empty";
  Frames(3);  // the joints come one physics step later
  const auto& constraints = loaded[0]->Get<Properties>()->constraints;
  ASSERT_EQ(constraints.size(), 1u) << "the rope to the missing part is dropped";
  // The rope that is left was written as 0 to 2. It reaches the second crate because number 1
  // stayed reserved for the missing part.
  EXPECT_EQ(constraints[0].endObject, loaded[1]);
}

TEST_F(SaveTest, AnAttachedObjectWithoutIdentityIsLeftOutAndNoPartKeepsTheSelectionTint) {
  for (bool fromTheController : {false, true}) {
    SCOPED_TRACE(fromTheController ? "the controller's selection" : "a selection of its own");
    Ref<SceneObject> plank = Make("Plank", Vec3(20, 2, 0));
    Ref<SceneObject> stray = Make("Crate", Vec3(20.5f, 2.6f, 0));
    stray->Get<Properties>()->objectId = -1;  // welded on, but from no template the file can name
    stray->Add<RigidBodyData>().Remember();
    World::Get().Destroy(Ref<Component>(stray->Get<Body>()));
    stray->SetParent(plank, true);
    Ref<SceneObject> human = Make("Human", Vec3(23, 3, 0));
    Frame();
    std::vector<SpriteRenderer*> sprites = human->GetAllInChildren<SpriteRenderer>(true);
    // The stray already hangs under the plank, so its sprites are in this list too: being left out
    // of the file must not leave it tinted.
    for (SpriteRenderer* r : plank->GetAllInChildren<SpriteRenderer>(true)) sprites.push_back(r);
    // Sprites with zero alpha are skipped here, and the check after the save accepts 0 or 1:
    // hidden sprites must stay hidden, and the others must be fully opaque again.
    for (SpriteRenderer* r : sprites)
      if (r->color.a != 0) r->color.a = CameraMovementForPhone::kSelectedAlpha;
    if (fromTheController) {
      controller->selectedObjects = {plank, human};
      // With an empty list passed in, the objects come from the controller's selection set on the
      // line above.
      ASSERT_TRUE(SaveSelection({}, "tinted"));
    } else {
      ASSERT_TRUE(SaveAs("tinted", {plank, human}));
    }
    for (SpriteRenderer* r : sprites)
      EXPECT_TRUE(r->color.a == 0 || r->color.a == 1) << r->Object().name << " keeps " << r->color.a;

    SaveObjectDataContainer file = ReadBack("tinted.vepsave");
    // The stray may appear neither as a container of its own nor among the plank's child entries,
    // so both places are checked.
    ASSERT_EQ(file.saveObjectContainers.size(), 2u) << "the plank and the human, not the stray";
    for (const SaveObjectChild& part : file.saveObjectContainers[0].saveObjectChildren)
      EXPECT_NE(part.childName, stray->name);
    std::vector<Ref<SceneObject>> loaded = LoadAt("tinted.vepsave", Vec3(40, 3, 0));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->GetAllInChildren<Properties>().size(), 1u) << "the plank comes back bare";
    // The stray goes with the plank it hangs under. Clearing everything lets the second pass start
    // from the same scene as the first.
    for (auto& o : std::vector<Ref<SceneObject>>{plank, human, loaded[0], loaded[1]}) World::Get().Destroy(o);
    Frame();
  }
}

TEST_F(SaveTest, ASpraysEffectNameAndColourAreSavedAndTheyAloneAreRead) {
  Ref<SceneObject> gun = Make("Watergun", Vec3(20, 3, 0));
  Spray& spray = *gun->Get<Spray>();
  spray.effectName = "Burn";
  spray.effectColor = Color(1, 0.5f, 0, 1);
  Frame();
  ASSERT_TRUE(SaveAs("spray", {gun}));
  const SaveObjectDataContainer file = ReadBack("spray.vepsave");
  ASSERT_EQ(file.saveObjectContainers.size(), 1u);
  const std::vector<AdditionalSaveData>& written = file.saveObjectContainers[0].saveObjects.addData;
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].fieldName, "effectName");
  EXPECT_EQ(written[1].fieldName, "effectColor");
  std::vector<Ref<SceneObject>> loaded = LoadAt("spray.vepsave", Vec3(20, 3, 0));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->Get<Spray>()->effectName, "Burn");
  EXPECT_EQ(loaded[0]->Get<Spray>()->effectColor, Color(1, 0.5f, 0, 1));

  // A file may name any field of any component: only the spray's two are set.
  const float mass = loaded[0]->Get<Body>()->Mass();
  // Each of the four entries is wrong in its own way: a real Spray field that is not a saved one,
  // a field of another component, a saved field whose text is no colour, and a saved field's name
  // under another type.
  WriteSave("spray.vepsave",
            fmt::format(R"({{"versionId":2,"saveObjectContainers":[{{"saveObjects":{{"objectId":{},)"
                        R"("scale":{{"x":1,"y":1,"z":1}},"layer":8,"addData":[)"
                        R"({{"type":"Spray","fieldName":"isShootingLate","fieldData":"true"}},)"
                        R"({{"type":"Rigidbody2D","fieldName":"mass","fieldData":"500"}},)"
                        R"({{"type":"Spray","fieldName":"effectColor","fieldData":"red"}},)"
                        R"({{"type":"Other","fieldName":"effectName","fieldData":"Acid"}}]}}}}]}})",
                        IdOf("Watergun")));
  std::vector<Ref<SceneObject>> odd = LoadAt("spray.vepsave", Vec3(25, 3, 0));
  ASSERT_EQ(odd.size(), 1u);
  // The catalogue's own template supplies the expected values, so the test does not repeat the
  // default name and colour.
  const Spray& fresh = *FindCatalogueEntry("Watergun")->get().Root().Get<Spray>();
  EXPECT_EQ(odd[0]->Get<Spray>()->effectName, fresh.effectName);
  EXPECT_EQ(odd[0]->Get<Spray>()->effectColor, fresh.effectColor) << "a colour that does not read is kept";
  EXPECT_FALSE(odd[0]->Get<Spray>()->isShootingLate);
  EXPECT_FLOAT_EQ(odd[0]->Get<Body>()->Mass(), mass);
}

TEST_F(SaveTest, WiresKeepTheirSlotsFromVersionTwoAndJoinActivationsBefore) {
  const int wheel = IdOf("Motor wheel");
  // Version 2 keeps the written slots, input 3 and output 1. In the older versions tried here the
  // input becomes 0 for both senders, while output 1 is kept for the range finder and becomes 0
  // for the lever.
  struct Case {
    const char* sender;
    int version;
    int inputID, outputID;  // of the loaded link
  };
  // The file's link: output 1 into input 3.
  const Case cases[] = {
      {"Range finder", 2, 3, 1}, {"Range finder", 1, 0, 1}, {"Lever", 1, 0, 0}, {"Lever", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} in version {}", c.sender, c.version));
    WriteSave("wire.vepsave",
              fmt::format(R"({{"versionId":{0},"saveObjectContainers":[)"
                          R"({{"saveObjects":{{"objectId":{1},"scale":{{"x":1,"y":1,"z":1}},"layer":0,)"
                          R"("constraints":[{{"constraintId":13,"mechCon":{{"inputID":3,"outputID":1}},)"
                          R"("startObjectId":0,"endObjectId":1}}]}}}},)"
                          R"({{"saveObjects":{{"objectId":{2},"position":{{"x":2,"y":0,"z":0}},)"
                          R"("scale":{{"x":1,"y":1,"z":1}},"layer":0}}}}]}})",
                          c.version, IdOf(c.sender), wheel));
    std::vector<Ref<SceneObject>> loaded = LoadAt("wire.vepsave", Vec3(20, 1, 0));
    ASSERT_EQ(loaded.size(), 2u);
    Frames(3);
    // The link is stored on the sender, the start object of the constraint, and points at the
    // wheel as its input side. The components are searched for through the children because they
    // need not sit on the root.
    const auto& links = loaded[0]->GetInChildren<Mechanic>()->connections;
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].inputID, c.inputID);
    EXPECT_EQ(links[0].outputID, c.outputID);
    EXPECT_EQ(links[0].inputMechanic.Get(), loaded[1]->GetInChildren<MotorWheel>());
    for (auto& o : loaded) World::Get().Destroy(o);
    Frame();
  }
}

TEST_F(SaveTest, TheCopyBufferAndRefusedNamesAddNoButton) {
  Category* saved = SpawnButtonsList::SavesCategory();
  ASSERT_NE(saved, nullptr);
  // Counted before the first save, so the checks measure what this test adds and do not depend on
  // buttons that were already there.
  const size_t buttons = saved->buttons.size();
  Ref<SceneObject> crate = Make("Crate", Vec3(20, 3, 0));
  ASSERT_TRUE(SaveAs("Copy", {crate}));
  EXPECT_TRUE(std::filesystem::exists(SavePath("Copy.vepsave")));
  EXPECT_EQ(saved->buttons.size(), buttons);
  for (const char* bad : {"", "../up", "a/b", "-x"}) EXPECT_FALSE(SaveAs(bad, {crate})) << bad;
  ASSERT_TRUE(SaveAs("car", {crate}));
  ASSERT_TRUE(SaveAs("car", {crate}));
  // The total also covers the refused names above: one button for both saves of "car", and none
  // for the copy or the refusals.
  EXPECT_EQ(saved->buttons.size(), buttons + 1) << "saving twice under one name keeps one button";
}

TEST_F(SaveTest, AFailedWriteIsReportedAndKeepsTheSelection) {
  // A directory of that name makes opening the file for writing fail without relying on file
  // permissions.
  std::filesystem::create_directories(SavePath("car.vepsave"));  // a folder where the file should go
  Ref<SceneObject> crate = Make("Crate", Vec3(20, 3, 0));
  std::vector<Ref<SceneObject>> selection{crate};
  EXPECT_FALSE(saves->Save("car", kSaveVersion, selection));
  // Save takes the list by reference and empties it on success, so an unchanged size shows that
  // the player's selection survives the failure.
  EXPECT_EQ(selection.size(), 1u);
  // Through the context menu's path the player is told.
  controller->selectedObjects = {crate};
  EXPECT_FALSE(SaveSelection({}, "car"));
  EXPECT_EQ(controller->selectedObjects.size(), 1u);
  EXPECT_TRUE(Shown("Could not save: ")) << ::testing::PrintToString(ShownMessages());
}

TEST_F(SaveTest, UnsaveableObjectsLeaveTheSelectionUntintedAndAnEmptyOneSavesNothing) {
  Ref<SceneObject> stray = Make("Crate", Vec3(20, 3, 0));
  stray->Get<Properties>()->objectId = -1;
  stray->Get<SpriteRenderer>()->color.a = 0.7f;
  std::vector<Ref<SceneObject>> selection{stray};
  // Having nothing to write is not a failure: Save returns true, writes a file without containers
  // and clears the selection. The tint is still removed from the object that was left out.
  ASSERT_TRUE(saves->Save("none", kSaveVersion, selection));
  EXPECT_EQ(stray->Get<SpriteRenderer>()->color, Color::White());
  EXPECT_TRUE(ReadBack("none.vepsave").saveObjectContainers.empty());
  EXPECT_TRUE(selection.empty());
}

TEST_F(SaveTest, APreviewMakesAndPlacesButSetsNothingUp) {
  Ref<SceneObject> crate = Make("Crate", Vec3(20, 3, 0));
  crate->Get<Properties>()->Freeze();
  ASSERT_TRUE(SaveAs("frozen", {crate}));
  // Load is called directly here because the returned container itself is under test: it holds the
  // crate as its single child and is what gets destroyed at the end.
  Ref<SceneObject> box = saves->Load("frozen.vepsave", true, Vec3(0), false, true);
  ASSERT_TRUE(box);
  ASSERT_EQ(box->ChildCount(), 1);
  // The crate was frozen when it was saved, so finding it unfrozen shows that the preview did not
  // apply the saved state.
  EXPECT_FALSE(box->Child(0).Get<Properties>()->freezed);
  box->Get<SelfDestroyOnEnable>()->SelfDestroy();
  Frame();
  EXPECT_FALSE(box) << "a preview goes with its container";
}

}  // namespace
}  // namespace kb
