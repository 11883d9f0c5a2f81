/*
 * Builds the spawn menu from short page lists and checks the object tree, the button lists and the
 * shared catalogue that come out. Most tests hand SpawnPages to BuildMenu and then walk
 * menu.Object(), where child i is page i and that page's child 0 holds the category titles and
 * button rows. Save files and SpawnButtonsList entries have to be in place before the build, which
 * reads them; later changes go through AddMod or the save system, and the tree is looked at after
 * some frames. The easing, mod listing and icon fit tests build no menu.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "interaction/spawn/buttons_type.h"
#include "interaction/spawn/spawn_icon_fit.h"
#include "persistence/save_system.h"
#include "spawn_fixture.h"

namespace kb {
namespace {

using SpawnMenuTest = SpawnTest;

// Titles and rows are recognised by object name, suffix included. A button is named after its
// entry instead, such as "C0" below.
constexpr const char* kTitle = "Category(Clone)";
constexpr const char* kRow = "Row(Clone)";

TEST_F(SpawnMenuTest, CategoriesMakeRowsOfThreeAndARowOfTwoGetsASpacer) {
  struct Case {
    int buttons;
    std::vector<std::string> content;  // the page content's children, in order
  };
  // The number of rows is the button count divided by three, rounded up: 4 makes 3 + 1 and 5 makes
  // 3 + 2, so both need two rows, and 6 fills two exactly. With no buttons the title stands alone.
  const Case cases[] = {
      {0, {kTitle}},
      {2, {kTitle, kRow}},
      {4, {kTitle, kRow, kRow}},
      {5, {kTitle, kRow, kRow}},
      {6, {kTitle, kRow, kRow}},
  };
  SpawnPages pages;
  for (const Case& c : cases)
    pages.push_back({"P" + std::to_string(c.buttons), {CategoryOf("C", c.buttons)}});
  // The saves page is a page like the others, so the five cases give a menu of six children.
  pages.push_back(SavesPage());
  SpawnMenuSorting& menu = BuildMenu(pages);
  ASSERT_EQ(menu.Object().ChildCount(), static_cast<int>(pages.size()));
  for (size_t i = 0; i < std::size(cases); i++) {
    SceneObject& content = menu.Object().Child(static_cast<int>(i)).Child(0);
    EXPECT_EQ(Names(content), cases[i].content) << cases[i].buttons << " buttons";
    // The empty category has no row; without this its title would be examined as the last row.
    if (content.ChildCount() < 2) continue;
    SceneObject& last = content.Child(content.ChildCount() - 1);
    // A spacer comes after the row's buttons, so only the last child needs a look. Counts 2 and 5
    // leave a remainder of 2 and get one; 4 leaves 1 and 6 leaves 0, and neither does.
    bool spacer = last.ChildCount() > 0 && last.Child(last.ChildCount() - 1).name == "Empty(Clone)";
    EXPECT_EQ(spacer, cases[i].buttons % 3 == 2) << cases[i].buttons << " buttons";
  }
  // 0 + 2 + 4 + 5 + 6 buttons; the saves page adds none, as no save was written.
  EXPECT_EQ(menu.buttonObjects.size(), 17u);
  SceneObject& first = *menu.buttonObjects.front();
  EXPECT_EQ(first.name, "C0");
  EXPECT_EQ(first.GetInChildren<Text>(true)->text, "C0");
  // Page 0 is hidden, so its title is only found with the flag that takes in inactive objects.
  EXPECT_EQ(menu.Object().Child(0).Child(0).Child(0).GetInChildren<Text>(true)->text, "C");
  // One page shows: the first with entries.
  EXPECT_FALSE(menu.Object().Child(0).ActiveSelf());
  EXPECT_TRUE(menu.Object().Child(1).ActiveSelf());
}

TEST_F(SpawnMenuTest, SavesPageListsReadableSavesButNeverTheCopyBuffer) {
  WriteSave("car.vepsave");
  WriteSave("My.boat.vepsave");
  WriteSave("Copy.vepsave");
  // These three bytes are no picture, so the save counts as broken although the file itself was
  // written by the normal helper.
  WriteSave("badicon.vepsave", {1, 2, 3});
  std::filesystem::create_directories(dataDir / kSavesFolder);
  WriteText(dataDir / kSavesFolder / "broken.vepsave", "{not json");
  // The content is valid JSON, so it is the extension alone that keeps this file off the page.
  WriteText(dataDir / kSavesFolder / "notes.txt", "{}");
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so it must be removed before the test ends.
  // It is in place only during the build, when broken saves are reported.
  int sink = Log::AddSink([&](LogType, std::string_view m) { lines.emplace_back(m); });
  SpawnMenuSorting& menu = BuildMenu({SavesPage()});
  Log::RemoveSink(sink);

  std::vector<std::string> labels;
  for (const auto& b : SpawnButtonsList::SavesCategory()->buttons) labels.push_back(b->name + "|" + b->path);
  // The label stops at the first dot, so "My.boat.vepsave" reads "My", while the path keeps the
  // whole file name needed to load it.
  EXPECT_EQ(labels, (std::vector<std::string>{"My|My.boat.vepsave", "car|car.vepsave"}));
  EXPECT_EQ(menu.saveButtonObjects.size(), 2u);
  for (const char* bad : {"Broken save: badicon.vepsave", "Broken save: broken.vepsave"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), bad), lines.end()) << bad;
  EXPECT_EQ(SpawnButtonsList::localSpawnButtonList, SpawnButtonsList::spawnButtonList);
}

TEST_F(SpawnMenuTest, ModsJoinTheirCategoryOrOneMadeForTheirCustomCategory) {
  Ref<SceneObject> tank = World::Get().CreateDormant("Tank");
  // The page name is this lambda's second argument but the record's fifth field, after both names
  // and both categories.
  auto mod = [&](std::string name, std::string type, std::string category, std::string custom) {
    SpawnButtonsList::modedObjects.push_back({name, name, category, custom, type, tank, {}});
  };
  // "Nope" is not a category of the page, so the custom name decides and a category is made for
  // it. Sherman then joins that one, and Cog goes to Parts, which exists, so its custom name is
  // not used. Ghost names a page that is not there and is left out.
  mod("Panzer", "Machines", "Nope", "Tanks");
  mod("Sherman", "Machines", "Nope", "TANKS");
  mod("Cog", "Machines", "Parts", "Tanks");
  mod("Ghost", "Nowhere", "Parts", "x");
  BuildMenu({{"Machines", {{"Parts", {Entry("Gear")}}}}, SavesPage()});

  const SpawnButtonList& page = SpawnButtonsList::spawnButtonList->front();
  ASSERT_EQ(page.category.size(), 2u);
  EXPECT_EQ(page.category[0].buttons.size(), 2u) << "Gear and Cog";
  // The made category is named in lower case, which is how "Tanks" and "TANKS" meet in one.
  EXPECT_EQ(page.category[1].name, "tanks");
  EXPECT_EQ(page.category[1].buttons.size(), 2u) << "both tanks, whatever their case";
  EXPECT_EQ(page.category[1].buttons[0]->Object, tank);
}

TEST_F(SpawnMenuTest, RebuiltSavesPageKeepsOtherPagesAndFollowsTheMirror) {
  WriteSave("car.vepsave");
  SpawnMenuSorting& menu = BuildMenu({{"Misc", {CategoryOf("Other", 2)}}, SavesPage()});
  // Revert only starts the turn from 1 to -1; the time run after it lets the easing finish, or the
  // scale would be read half way.
  menu.Revert();
  CoreTest::RunFor(0.5);
  Ref<SceneObject> misc = menu.buttonObjects.front();
  EXPECT_FLOAT_EQ(misc->LocalScale().x, -1);
  // The button stands at -1, so the scales between it and the label must cancel that for the
  // product to come out as 1.
  EXPECT_FLOAT_EQ(misc->GetInChildren<Text>()->Object().WorldScale().x, 1) << "labels read the right way";

  // A new save arrives through the save system, with a same-named file replaced in place.
  SaveSystem& saves = World::Get().Create("Saves")->Add<SaveSystem>();
  SaveObjectDataContainer container;
  container.icon = EncodePng(Picture(4, 4, {0, 0, 255, 255}));
  container.iconSize = {4, 4};
  // "car" replaces the existing entry, "van" adds one and "Copy" stays off the page, so two save
  // buttons are left, and four in total with the two on Misc.
  saves.AddSaveToSpawnMenu(container, "car");
  saves.AddSaveToSpawnMenu(container, "van");
  saves.AddSaveToSpawnMenu(container, "Copy");
  World::Get().Frame(1.0f / 60);

  ASSERT_EQ(menu.Object().ChildCount(), 2);
  EXPECT_EQ(menu.saveButtonObjects.size(), 2u);
  EXPECT_EQ(menu.buttonObjects.size(), 4u);
  EXPECT_TRUE(misc) << "the Misc page is untouched";
  for (const Ref<SceneObject>& b : menu.saveButtonObjects) {
    EXPECT_TRUE(b->IsChildOf(menu.Object().Child(1)));
    EXPECT_FLOAT_EQ(b->LocalScale().x, -1) << "built in the menu's mirror state";
  }
  // Turning back must reach the rebuilt save buttons as well as the old Misc ones, so the loop
  // goes over the full button list.
  menu.Revert();
  CoreTest::RunFor(0.5);
  for (const Ref<SceneObject>& b : menu.buttonObjects) EXPECT_FLOAT_EQ(b->LocalScale().x, 1);
}

TEST_F(SpawnMenuTest, MirrorEasesWithSmoothstepOnUnscaledTime) {
  const double start = World::Get().time.unscaledTime;
  // The third argument is the start time and the fourth the duration. Started 0.1 s ago with 0.2 s
  // to run, t is 0.5 and smoothstep gives 0.25 * (3 - 1) = 0.5, half way from 1 to -1, which is 0.
  // After 5 s t is clamped to 1, so the value rests at -1.
  EXPECT_FLOAT_EQ(SpawnMenuSorting::Lerp(1, -1, start, 0.2f), 1);
  EXPECT_FLOAT_EQ(SpawnMenuSorting::Lerp(1, -1, start - 0.1, 0.2f), 0);
  EXPECT_FLOAT_EQ(SpawnMenuSorting::Lerp(1, -1, start - 5, 0.2f), -1);
}

TEST_F(SpawnMenuTest, TabsShowExactlyOnePage) {
  SpawnMenuSorting& menu = BuildMenu({{"A", {CategoryOf("a", 1)}}, {"B", {CategoryOf("b", 1)}}, SavesPage()});
  Ref<SceneObject> bar = World::Get().Create("Tabs");
  bar->Add<RectTransform>();
  ButtonsType& tabs = bar->Add<ButtonsType>();
  Ref<SceneObject> tab = World::Get().CreateDormant("Tab");
  tab->Add<RectTransform>();
  tab->Add<ChangeSpawnIndex>();
  CreateUiObject("Icon", tab).Add<Image>();
  tabs.preset = World::Get().MakeTemplate(tab);
  tabs.spawnContainer = menu.ObjectRef();
  tabs.typeButtons = {{"A", {}}, {"B", {}}, {"Saves", {}}};
  // The tabs are made from typeButtons when a frame runs, so the preset and the list must be set
  // before it.
  World::Get().Frame(1.0f / 60);
  ASSERT_EQ(Names(*bar), (std::vector<std::string>{"A", "B", "Saves"}));
  // The build leaves page A showing, so starting from the last tab makes each press a real change
  // of page. The saves page can be shown by its tab even though it is empty.
  for (int i : {2, 1, 0}) {
    bar->Child(i).Get<ChangeSpawnIndex>()->ChangeIndex();
    for (int page = 0; page < 3; page++) EXPECT_EQ(menu.Object().Child(page).ActiveSelf(), page == i);
  }
}

TEST_F(SpawnMenuTest, ModListingFiltersByNameAndActivationAndSkipsBadFiles) {
  std::filesystem::path mods = dataDir / "Mods";
  std::filesystem::create_directories(mods);
  WriteText(mods / "BigTank.vepmod", R"({"isActivated":true})");
  WriteText(mods / "tank.old.vepmod", R"({"isActivated":false})");
  WriteText(mods / "Car.vepmod", R"({"isActivated":true})");
  WriteText(mods / "Tankette.vepmod", "{broken");
  WriteText(mods / "tank.txt", R"({"isActivated":true})");
  // With an empty folder argument the Mods folder is read. The name may match anywhere and in
  // either case; Tankette matches too but cannot be parsed, and tank.txt has the wrong extension.
  EXPECT_EQ(SpawnMenuSorting::GetList(false, "", "tank"),
            (std::vector<std::string>{"BigTank.vepmod", "tank.old.vepmod"}));
  // The first argument keeps only activated mods, which drops tank.old.
  EXPECT_EQ(SpawnMenuSorting::GetList(true, "", "TANK"), (std::vector<std::string>{"BigTank.vepmod"}));
  EXPECT_EQ(SpawnMenuSorting::GetList(false, "", "").size(), 3u);
  EXPECT_TRUE(SpawnMenuSorting::GetList(false, (dataDir / "none").string(), "").empty());
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST_F(SpawnMenuTest, AModLoadedAfterTheMenuWasBuiltJoinsItsPageInPlace) {
  SpawnMenuSorting& menu = BuildMenu(
      {{"Machines", {{"Parts", {Entry("Gear")}}}}, {"Misc", {CategoryOf("Other", 2)}}, SavesPage()});
  const int pages = menu.Object().ChildCount();
  // Kept to prove identity later: a page rebuilt by mistake would be a different object at the
  // same index.
  Ref<SceneObject> machines = menu.Object().Child(0).Self();
  Ref<SceneObject> tank = World::Get().CreateDormant("Tank");
  menu.AddMod({"Panzer", "Panzer", "Nope", "Tanks", "Misc", tank, {}});
  menu.AddMod({"Ghost", "Ghost", "Parts", "", "Nowhere", tank, {}});  // no such page: nothing
  CoreTest::RunFor(0.1);

  ASSERT_EQ(menu.Object().ChildCount(), pages) << "the page is replaced, not added";
  EXPECT_EQ(menu.Object().Child(0).Self(), machines) << "other pages stay as they were";
  // Looked up after the change, since the page that stood at this index before has been replaced.
  SceneObject& misc = menu.Object().Child(1);
  EXPECT_FALSE(misc.ActiveSelf()) << "a hidden page stays hidden";
  auto labels = misc.GetAllInChildren<Text>(true);
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](Text* t) { return t->text == "Panzer"; }));
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](Text* t) { return t->text == "tanks"; }));
  // A reference to a destroyed object tests false, so it is checked before the name is read.
  auto panzer = std::find_if(menu.buttonObjects.begin(), menu.buttonObjects.end(),
                             [](const Ref<SceneObject>& b) { return b && b->name == "Panzer"; });
  ASSERT_NE(panzer, menu.buttonObjects.end());
  EXPECT_EQ(std::count_if(menu.buttonObjects.begin(), menu.buttonObjects.end(),
                          [](const Ref<SceneObject>& b) { return !b; }),
            0)
      << "the old page's buttons are forgotten";
}

TEST_F(SpawnMenuTest, IconFitFillsTheBoxAndLaysLongItemsAlongItsDiagonal) {
  struct Case {
    int width, height;  // the sprite's pixels
    Vec2 size;          // the icon's size, before any turn
    float angle;        // degrees
  };
  // A 120 box: a melon is enlarged in whole steps; a plank (along x) and a spear (along y) turn to
  // point up to the right, their turned bounds (w + h) / sqrt 2 filling the box; a gun four times
  // longer than tall is the first to turn, one a little shorter stays level.
  const Case cases[] = {
      {36, 28, {108, 84}, 0},          {100, 12, {151.52f, 18.18f}, 45}, {10, 120, {13.05f, 156.67f}, -45},
      {96, 24, {135.76f, 33.94f}, 45}, {86, 22, {120, 30.70f}, 0},
  };
  // Level, 36 x 28 could grow 120 / 36 = 3.33 times and takes the whole step 3, giving 108 x 84.
  // Turned, 100 x 12 grows by 120 * 1.4142 / 112 = 1.515 to 151.5 x 18.2. At 86 x 22 the ratio is
  // 3.9, under four, so it stays level and grows by 120 / 86 = 1.395.
  World& world = World::Get();
  for (const Case& c : cases) {
    Ref<SceneObject> icon = world.Create("Icon");
    icon->Add<RectTransform>();
    icon->Add<Image>().sprite = Sprite::FromPicture(Picture(c.width, c.height, {255, 255, 255, 255}));
    SpawnIconFit& fit = icon->Add<SpawnIconFit>();
    fit.box = Vec2(120);
    fit.OnLateFrame();
    Vec2 size = icon->Get<RectTransform>()->sizeDelta;
    EXPECT_NEAR(size.x, c.size.x, 0.05f) << c.width << " x " << c.height;
    EXPECT_NEAR(size.y, c.size.y, 0.05f) << c.width << " x " << c.height;
    Quat expected = RotationZ(c.angle);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(icon->LocalRotation(), expected)), 1, 1e-5f)
        << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace kb
