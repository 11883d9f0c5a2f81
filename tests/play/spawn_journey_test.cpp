// Journeys through the spawn menu by touches alone: tabs, dragging props into the world, the
// mirror button, undo and the clear panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/catalogue.h"
#include "core/behaviours/bound_scaler.h"
#include "core/global_setting.h"
#include "lib/game_fixture.h"
#include "lib/protocol.h"
#include "persistence/save_file.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"
#include "platform/storage/record_json.h"

namespace kb {
namespace {

// Works the spawn menu of the game scene through the driver, mostly by touch, and judges the
// outcome by the objects, controls and files that are there afterwards. A helper looks its control
// up by name in the driver's current list, presses the middle of it and lets simulated time pass,
// so the next lookup sees the menu as the gesture left it. The page left open and its scroll
// position carry over from one step to the next, which makes the order of taps, swipes and drags
// inside a test matter.
class SpawnJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    Run(0.2f);
  }

  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // Finger 0 makes every gesture here, so each "down" needs its "up" before the next gesture
  // begins.
  void Touch(const std::string& phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }

  // The first control whose object name or label matches, or nullopt when none is listed. A
  // control named "Text" can't match by its label, so a button's caption is not returned in place
  // of the button.
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name || (c.label == name && c.name != "Text")) return c;
    return std::nullopt;
  }
  // The rect holds x, y, width and height: {100, 40, 60, 20} has its centre at (130, 50).
  static Vec2 Centre(const UiControl& c) { return {c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2}; }

  void Tap(const std::string& name) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no control " << name;
    Touch("down", Centre(*c));
    Touch("up", Centre(*c));
    Run(0.1f);
  }
  // Answers a first-time tip when one shows.
  void DismissTip() {
    // Does nothing when no tip is up, so it can follow any drag.
    if (Control("Got it")) Tap("Got it");
  }
  // Drags the menu button `name` sideways off the menu and lets go at screen point `to`.
  void DragOut(const std::string& name, Vec2 to) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no spawn button " << name;
    Vec2 from = Centre(*c);
    Touch("down", from);
    // The finger travels in steps and its last move is exactly at `to`, where it then lifts. From
    // (100, 100) to (300, 140) the first step is at (120, 104).
    for (float t : {0.1f, 0.3f, 0.6f, 1.0f}) Touch("move", from + (to - from) * t);
    Touch("up", to);
    Run(0.3f);
    DismissTip();
  }
  // Swipes the page from the button `from` by `pixels` upwards (negative: down).
  void Swipe(const std::string& name, float pixels) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c);
    Vec2 from = Centre(*c);
    Touch("down", from);
    // Moves straight up or down, so the page scrolls and the button under the finger is not
    // dragged out. With 300 pixels the finger passes 75, 150, 225 and 300 above its start.
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) Touch("move", from + Vec2(0, pixels * t));
    Touch("up", from + Vec2(0, pixels));
    Run(0.5f);
  }

  std::vector<WorldObject> Named(const std::string& name) {
    std::vector<WorldObject> found;
    // Names are compared whole, so a spawned prop is found only with its "(Clone)" ending.
    for (const WorldObject& o : driver().Objects())
      if (o.name == name) found.push_back(o);
    return found;
  }
};

TEST_F(SpawnJourneyTest, PropsDraggedFromTheMenuLandInTheWorldAndGoByUndoAndClear) {
  // Every tab shows its own page; the Misc page holds the props.
  for (const char* tab :
       {"Living", "Medical", "Firearms", "Melee", "Explosives", "Machines", "Saves", "Misc"}) {
    Tap(tab);
    // Misc comes last in the list, which leaves its page open for the drags that follow.
    EXPECT_EQ(Control("Crate").has_value(), std::string(tab) == "Misc") << tab;
  }

  DragOut("Crate", {300, 140});
  DragOut("Plank", {450, 140});
  Swipe("Crate", 300);
  DragOut("Melon", {600, 110});
  Run(1);
  ASSERT_EQ(Named("Crate(Clone)").size(), 1u);
  ASSERT_EQ(Named("Plank(Clone)").size(), 1u);
  ASSERT_EQ(Named("Melon(Clone)").size(), 1u);
  WorldObject crate = Named("Crate(Clone)")[0];
  EXPECT_NEAR(crate.screen.x, 300, 20) << "the crate lands where the finger let go";
  EXPECT_LT(crate.at.y, 2) << "and falls to the ground";

  // A release over the menu spawns nothing. (The page is scrolled down to the melon now.)
  std::optional<UiControl> melon = Control("Melon");
  ASSERT_TRUE(melon);
  // Sixty pixels to the left is a sideways drag that still ends over the menu, so the count stays
  // at the one melon from before.
  DragOut("Melon", Centre(*melon) + Vec2(-60, 0));
  EXPECT_EQ(Named("Melon(Clone)").size(), 1u);

  Tap("Mirror");
  Run(0.5f);
  // Takes back the earlier swipe of 300 to bring the crate's button into reach again; it starts on
  // the melon's because that is the one in view.
  Swipe("Melon", -300);
  DragOut("Crate", {700, 140});
  std::vector<WorldObject> crates = Named("Crate(Clone)");
  ASSERT_EQ(crates.size(), 2u);

  Tap("Undo");
  Run(0.1f);
  crates = Named("Crate(Clone)");
  ASSERT_EQ(crates.size(), 1u) << "undo takes back the last spawn only";
  // The two crates were let go 400 pixels apart, so 40 pixels of slack still tell which of them is
  // left.
  EXPECT_NEAR(crates[0].screen.x, 300, 40) << "the first crate stays";

  Tap("Clear");
  Run(0.6f);
  Tap("Clear everything");
  EXPECT_EQ(Named("Plank(Clone)").size(), 1u) << "one press only arms the button";
  Tap("Clear everything");
  Run(0.2f);
  EXPECT_TRUE(Named("Crate(Clone)").empty());
  EXPECT_TRUE(Named("Plank(Clone)").empty());
  EXPECT_TRUE(Named("Melon(Clone)").empty());
  SceneObject* bound = World::Get().Find("Left bound");
  ASSERT_NE(bound, nullptr) << "the map's bounds stay";
  ASSERT_NE(bound->Get<BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(bound->Get<BoxCollider>()->size.x, 2 - BoundScaler::kSkin) << "a thin skin off";
  // Clearing takes what was spawned, while the map's own bodies are still listed.
  EXPECT_FALSE(Named("World body").empty());
}

// Saves on the saves page: a bad file gets no button, a delete asks first, and a save whose
// objects the game does not have spawns nothing.
TEST_F(SpawnJourneyTest, SavesPageDeletesASaveAfterAskingAndAnUnloadableSaveSpawnsNothing) {
  SaveObjectDataContainer save;
  save.icon = EncodePng(Picture(64, 64, {200, 120, 60, 255}));
  save.versionId = 2;
  save.iconSize = {64, 64};
  std::string folder = SavesFolder();
  ASSERT_TRUE(EnsureFolder(folder));
  // Turned to text before an object is added below, so Cart and Copy are valid saves with nothing
  // in them and only Tower holds an object.
  std::string text = ToJson(save);
  for (const char* name : {"Cart.vepsave", "Copy.vepsave"})
    ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, name),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  save.saveObjectContainers.resize(1);
  save.saveObjectContainers[0].saveObjects.objectId = 100000;  // no such template
  save.saveObjectContainers[0].saveObjects.scale = Vec3(1);
  std::string tower = ToJson(save);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "Tower.vepsave"),
                              std::span(reinterpret_cast<const uint8_t*>(tower.data()), tower.size())));
  // An empty file, which can't be read as a save.
  ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "Broken.vepsave"), std::span<const uint8_t>()));
  std::string error;
  // SetUp opened the scene before these files were written, so it is loaded again for the menu to
  // list them.
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  Run(0.2f);
  Tap("Saves");
  EXPECT_TRUE(Control("Cart"));
  EXPECT_TRUE(Control("Tower"));
  std::vector<CatalogueItem> saves;
  for (const CatalogueItem& item : driver().Catalogue())
    if (item.page == "Saves") saves.push_back(item);
  // The three are the paste entry Copy, which comes first, then Cart and Tower; Broken adds none.
  ASSERT_EQ(saves.size(), 3u) << "the copy buffer is pasted from its own entry, not listed as a save";
  EXPECT_EQ(saves[0].name, "Copy");
  EXPECT_FALSE(Control("Broken"));

  int spawnsBefore = GlobalSetting::spawnedObjects;
  // Let go at a point off the menu, so the load is really tried and then refused.
  DragOut("Tower", {400, 140});
  EXPECT_EQ(GlobalSetting::spawnedObjects, spawnsBefore) << "a refused load counts nothing";

  std::optional<UiControl> cart = Control("Cart");
  ASSERT_TRUE(cart);
  // The delete badge sits in the button's top-right corner.
  Vec2 corner(cart->rect.x + cart->rect.z - 10, cart->rect.y + cart->rect.w - 10);
  // Ten pixels in from the right and top edges, y growing upwards: a button at {100, 200, 80, 80}
  // is pressed at (170, 270).
  Touch("down", corner);
  Touch("up", corner);
  Run(0.3f);
  EXPECT_TRUE(std::filesystem::exists(JoinPath(folder, "Cart.vepsave"))) << "nothing goes before the answer";
  Tap("Yes");
  Run(0.2f);
  EXPECT_FALSE(std::filesystem::exists(JoinPath(folder, "Cart.vepsave")));
  EXPECT_FALSE(Control("Cart"));
  EXPECT_TRUE(Control("Tower"));
}

// The driver's own road into the menu: every catalogue entry is listed and each can be spawned.
TEST_F(SpawnJourneyTest, CatalogueListsEveryEntryAndSpawnPlacesEachOne) {
  std::vector<CatalogueItem> items = driver().Catalogue();
  ASSERT_EQ(items.size(), CatalogueEntries().size() + 1) << "no saves yet: the catalogue and the paste entry";
  float x = 5;
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    auto item = std::find_if(items.begin(), items.end(),
                             [&](const CatalogueItem& i) { return i.name == entry.name; });
    ASSERT_NE(item, items.end()) << entry.name;
    EXPECT_EQ(item->page, entry.page);
    EXPECT_EQ(item->category, entry.category);

    uint32_t id = 0;
    std::string error;
    ASSERT_TRUE(driver().Spawn(std::string(entry.name), {x, 1}, &id, &error)) << error;
    // Listed with no wait after the spawn, before the object has had time to fall or roll away
    // from x.
    std::vector<WorldObject> objects = driver().Objects();
    // A human is listed by its limbs, each naming the new root.
    auto made =
        std::find_if(objects.begin(), objects.end(), [&](const WorldObject& o) { return o.root == id; });
    ASSERT_NE(made, objects.end()) << entry.name;
    // A prop of one body is its own root and carries the entry's name. For a human the match is a
    // limb, so only its place is checked, within half of the 3 units between neighbours.
    if (made->id == id) {
      EXPECT_EQ(made->name, std::string(entry.name) + "(Clone)");
      EXPECT_NEAR(made->at.x, x, 0.2f);
    } else {
      EXPECT_NEAR(made->at.x, x, 1.5f) << entry.name << ": its limbs stand about the point";
    }
    x += 3;
  }

  const std::pair<const char*, const char*> lines[] = {
      {R"({"do":"catalogue"})",
       R"({"ok":true,"entries":[{"name":"Human","page":"Living","category":"Humans"})"},
      {R"({"do":"spawn","name":"Unicorn","at":[1,1]})",
       R"({"ok":false,"error":"no spawn-menu entry \"Unicorn\"")"},
      {R"({"do":"spawn","name":"Crate"})", R"({"ok":false,"error":"\"at\" must be)"},
      {R"({"do":"spawn","name":"Crate","at":[1,2]})", R"({"ok":true,"id":)"},
  };
  for (auto [line, start] : lines) {
    std::string answer = HandleRequest(driver(), line);
    // Only the start of the answer is compared, because what follows, such as the new object's id,
    // is not fixed.
    EXPECT_EQ(answer.substr(0, std::string(start).size()), start) << line;
  }
}

}  // namespace
}  // namespace kb
