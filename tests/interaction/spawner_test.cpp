/*
 * Exercises what a menu button does to the world and what can be done about it afterwards:
 * spawning a copy, previewing a drag, deleting a save, undoing and clearing. SetUp puts a
 * SaveSystem and an UndoBehaviour in the world and publishes them through GlobalSetting, where the
 * spawn count and the tip settings also live. Results are read from that shared state and from
 * each spawner's lastObject. Destruction is checked after a frame has run, when a reference to a
 * destroyed object tests false.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/properties.h"
#include "core/settings_data.h"
#include "interaction/spawn/clear_buttons.h"
#include "interaction/spawn/spawn_containers.h"
#include "interaction/undo_behaviour.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "persistence/save_system.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/services/analytics_service.h"
#include "shell/statistic_manager_controller.h"
#include "spawn_fixture.h"

namespace kb {
namespace {

class SpawnerTest : public SpawnTest {
 protected:
  void SetUp() override {
    SpawnTest::SetUp();
    World& world = World::Get();
    Ref<SceneObject> systems = world.Create("Systems");
    saves = &systems->Add<SaveSystem>();
    undo = &systems->Add<UndoBehaviour>();
    GlobalSetting::saveSystem = *saves;
    GlobalSetting::undoBehaviour = *undo;
    crate = Prop("Crate");
    // An object's id is its index in this list, so Human is 0 and the crate 1. Changing the order
    // changes the id the first test expects.
    saves->objectsIDs = {Prop("Human"), crate};
  }

  // Makes a template to spawn from and returns its root, which is not an object in play.
  // Properties is where a spawned copy's id is read back.
  static Ref<SceneObject> Prop(const char* name) {
    World& world = World::Get();
    Ref<SceneObject> root = world.CreateDormant(name);
    root->Add<Properties>();
    root->Add<SpriteRenderer>();
    return world.MakeTemplate(root).RootRef();
  }
  // A spawner on a preview holder of x scale `mirror`, as a menu button has it.
  Spawner& Button(Ref<SceneObject> object, const std::string& path = "", float mirror = 1) {
    Ref<SceneObject> holder = World::Get().Create("Preview");
    // The mirror sits on the parent, not on the spawner's own object, so a spawner has to take it
    // from above itself.
    holder->SetLocalScale(Vec3(mirror, 1, 1));
    Ref<SceneObject> icon = World::Get().Create("Icon", holder);
    Spawner& spawner = icon->Add<Spawner>();
    spawner.spawnObject = object;
    spawner.path = path;
    return spawner;
  }
  // Sets the four tip flags, so that spawns in a test about something else show no tip.
  void AllTipsSeen() {
    SettingsData& s = World::Get().Create("Settings")->Add<SettingsData>();
    s.weaponTutorial = s.rotationTutorial = s.contextTutorial = s.selectTutorial = true;
    GlobalSetting::settings = s;
  }

  // Both point at components of the Systems object and own nothing, so they hold only as long as
  // that object lives.
  SaveSystem* saves = nullptr;
  UndoBehaviour* undo = nullptr;
  Ref<SceneObject> crate;
};

TEST_F(SpawnerTest, SpawnedCopyTakesItsIdentityMirrorAndUndoGroup) {
  AllTipsSeen();
  World::Get().Create("Analytics")->Add<StatisticManagerController>();
  Spawner& plain = Button(crate);
  // The z of 7 is there to be dropped: the copy must land at z 0 whatever depth the point had.
  plain.SpawnAt({3, 4, 7});
  // Read before the next spawn, while this record is still the newest.
  const AnalyticsRecord& sent = AnalyticsService::Get().Recent().back();
  EXPECT_EQ(sent.name, "ObjectSpawned");
  EXPECT_EQ(sent.params, (AnalyticsParams{{"Crate", "true"}})) << "the template's name, as a flag";
  ASSERT_TRUE(plain.lastObject);
  EXPECT_EQ(Vec2(plain.lastObject->Position()), Vec2(3, 4));
  EXPECT_EQ(plain.lastObject->Position().z, 0);
  EXPECT_EQ(plain.lastObject->Get<Properties>()->objectId, 1);
  EXPECT_TRUE(plain.lastObject->ActiveInHierarchy());

  Spawner& mirrored = Button(crate, "", -1);
  mirrored.SpawnAt({0, 0, 0});
  EXPECT_EQ(mirrored.lastObject->LocalScale(), Vec3(-1, 1, 1));

  // This template is not in objectsIDs, so the copy still spawns but carries the id -1.
  Spawner& stranger = Button(Prop("Stranger"));
  stranger.SpawnAt({0, 0, 0});
  EXPECT_EQ(stranger.lastObject->Get<Properties>()->objectId, -1);

  // Three spawns make three groups, so one undo takes back one spawn.
  ASSERT_EQ(undo->history.size(), 3u);
  EXPECT_EQ(undo->history[0].obj, std::vector<Ref<SceneObject>>{plain.lastObject});
}

TEST_F(SpawnerTest, EveryThirdSpawnAsksForAnAdAndTheCountStartsAgain) {
  AllTipsSeen();
  Spawner& spawner = Button(crate);
  std::vector<int> counts;
  for (int i = 0; i < 7; i++) {
    spawner.SpawnAt({0, 0, 0});
    // The third spawn asks and resets within the same call, so a 3 is never seen here: the count
    // reads 1, 2, 0 and starts over.
    counts.push_back(GlobalSetting::spawnedObjects);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(SpawnerTest, FirstSpawnsShowOneTipEachAndAWeaponShowsItsOwnFirst) {
  SettingsData& settings = World::Get().Create("Settings")->Add<SettingsData>();
  GlobalSetting::settings = settings;
  Ref<SceneObject> gun = Prop("Gun");
  // The tag is what marks the object as a weapon for the tips.
  gun->tag = Tag("Weapon");
  Spawner& guns = Button(gun);
  Spawner& crates = Button(crate);
  // Reads the flags afresh at each call, in the order weapon, rotation, context, select.
  auto seen = [&] {
    return std::vector<bool>{settings.weaponTutorial, settings.rotationTutorial, settings.contextTutorial,
                             settings.selectTutorial};
  };
  crates.SpawnAt({0, 0, 0});
  EXPECT_EQ(seen(), (std::vector<bool>{false, true, false, false}));
  // The rotation tip has been seen and context would be next, but a weapon's own tip goes before
  // it, and only one is shown per spawn.
  guns.SpawnAt({0, 0, 0});
  EXPECT_EQ(seen(), (std::vector<bool>{true, true, false, false}));
  // The two remaining general tips take one spawn each, context and then select.
  crates.SpawnAt({0, 0, 0});
  crates.SpawnAt({0, 0, 0});
  EXPECT_EQ(seen(), (std::vector<bool>{true, true, true, true}));
  EXPECT_NE(ReadText(dataDir / SettingsData::kFileName).find("\"SelectTutorial\":true"), std::string::npos)
      << "each tip is stored the moment it shows";
}

TEST_F(SpawnerTest, SaveButtonWhoseFileIsGoneOrUnreadableSpawnsAndCountsNothing) {
  AllTipsSeen();
  std::filesystem::create_directories(dataDir / kSavesFolder);
  WriteText(dataDir / kSavesFolder / "junk.vepsave", "not a save");
  std::vector<std::string> said;
  const int sink = Log::AddSink([&](LogType, std::string_view m) { said.emplace_back(m); });
  // The messages are parts of what is logged, matched as substrings. The last path points out of
  // the saves folder and has another extension; it is refused with a message like the others.
  struct Case {
    const char* path;
    const char* message;  // what the player is told; "" for a button with no save at all
  } cases[] = {{"", ""},
               {"Copy.vepsave", "Nothing copied yet: choose Copy in an object's menu first"},
               {"gone.vepsave", "no longer there"},
               {"junk.vepsave", "cannot be read"},
               {"../setting.txt", "This save"}};
  for (const Case& c : cases) {
    // Cleared for each case, so a message from an earlier button cannot satisfy a later one.
    said.clear();
    Spawner& spawner = Button({}, c.path);
    spawner.SpawnAt({0, 0, 0});
    EXPECT_FALSE(spawner.lastObject) << c.path;
    // An empty string is found in any line, so the message is checked for being empty first; the
    // button with no save then counts as told nothing.
    const bool told = std::ranges::any_of(said, [&](const std::string& line) {
      return *c.message && line.find(c.message) != std::string::npos;
    });
    EXPECT_EQ(told, *c.message != 0) << c.path;
  }
  // Dragging the copy button with nothing copied previews nothing and warns of nothing.
  said.clear();
  GhostRenderer& ghost = World::Get().Create("Preview")->Add<GhostRenderer>();
  ghost.path = kCopySaveFile;
  ghost.OnDrag();
  EXPECT_FALSE(ghost.lastGhost);
  EXPECT_TRUE(said.empty());
  Log::RemoveSink(sink);
  // None of the five presses may move the ad count or leave an undo group behind.
  EXPECT_EQ(GlobalSetting::spawnedObjects, 0);
  EXPECT_TRUE(undo->history.empty());
}

TEST_F(SpawnerTest, DeletingASaveRemovesItsFileAndTheEntryOfThatPath) {
  // Both saves get the label "My", since a label ends at the first dot. Only the path tells them
  // apart, so a deletion that went by name could remove the wrong entry.
  WriteSave("My.car.vepsave");
  WriteSave("My.vepsave");
  // Built before the deletion, so that the open menu has to follow it: the file, the catalogue
  // entry and the button must go together.
  SpawnMenuSorting& menu = BuildMenu({SavesPage()});
  ASSERT_EQ(menu.saveButtonObjects.size(), 2u);
  Spawner& spawner = Button({}, "My.car.vepsave");
  spawner.DeleteSave();
  World::Get().Frame(1.0f / 60);
  EXPECT_FALSE(std::filesystem::exists(dataDir / kSavesFolder / "My.car.vepsave"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / kSavesFolder / "My.vepsave"));
  ASSERT_EQ(SpawnButtonsList::SavesCategory()->buttons.size(), 1u);
  EXPECT_EQ(SpawnButtonsList::SavesCategory()->buttons[0]->path, "My.vepsave");
  EXPECT_EQ(menu.saveButtonObjects.size(), 1u);

  // A path without the save extension is refused.
  Spawner& other = Button({}, "notes.txt");
  WriteText(dataDir / kSavesFolder / "notes.txt", "x");
  other.DeleteSave();
  EXPECT_TRUE(std::filesystem::exists(dataDir / kSavesFolder / "notes.txt"));
}

TEST_F(SpawnerTest, ContainerReleasesItsChildrenUnlessTheyMustGo) {
  World& world = World::Get();
  for (bool mustBeDestroyed : {false, true}) {
    Ref<SceneObject> container = world.Create("Container");
    container->SetLocalPosition({5, 0, 0});
    Ref<SceneObject> part = world.Create("Part", container);
    part->SetLocalPosition({1, 0, 0});
    // Not a child of the container, so it goes only because removeObjects lists it, in both rounds
    // of the loop.
    Ref<SceneObject> stale = world.Create("Stale");
    auto& self = container->Add<SelfDestroyOnEnable>();
    self.mustBeDestroyed = mustBeDestroyed;
    self.removeObjects = {stale};
    self.SelfDestroy();
    world.Frame(1.0f / 60);
    EXPECT_FALSE(container);
    EXPECT_FALSE(stale);
    // With mustBeDestroyed the child goes down with its container; without it the child is
    // released and lives on. Its place in the world is then 5 + 1 = 6, and a release that kept the
    // local position would leave it at 1.
    EXPECT_EQ(bool(part), !mustBeDestroyed);
    if (part) {
      EXPECT_FLOAT_EQ(part->Position().x, 6) << "released where it was";
    }
  }
}

TEST_F(SpawnerTest, DragPreviewCopiesTheSpritesAtHalfOpacityMirroredWithTheMenu) {
  Ref<SceneObject> root = World::Get().CreateDormant("Pair");
  root->Add<SpriteRenderer>().color = Color(1, 0.5f, 0.5f, 1);
  Ref<SceneObject> child = World::Get().Create("Child", root);
  child->SetLocalPosition({1, 0, 0});
  child->Add<SpriteRenderer>().orderInLayer = 3;
  // The piece each copied sprite is shown on: the preview is built from copies of this template,
  // not from the object's own components.
  Ref<SceneObject> pieceRoot = World::Get().CreateDormant("Ghost");
  pieceRoot->Add<SpriteRenderer>();
  SpawnMenuSorting& menu = BuildMenu({SavesPage()});
  // Set directly rather than through Revert, since the preview takes its mirror from the menu's
  // target and needs no turn to play out.
  menu.targetScale = -1;

  Ref<SceneObject> holder = World::Get().Create("Preview");
  GhostRenderer& ghost = holder->Add<GhostRenderer>();
  ghost.root = root;
  ghost.ghostTemplate = World::Get().MakeTemplate(pieceRoot);
  ghost.sorting = menu;
  ghost.OnDrag();
  ASSERT_TRUE(ghost.lastGhost);
  // The source has the child nested under its root, but the preview is flat: one piece for each
  // sprite, side by side.
  ASSERT_EQ(ghost.lastGhost->ChildCount(), 2);
  EXPECT_FLOAT_EQ(ghost.lastGhost->LocalScale().x, -1);
  SpriteRenderer* first = ghost.lastGhost->Child(0).Get<SpriteRenderer>();
  // Only the alpha is halved, from 1 to 0.5. The green was 0.5 to begin with and must stay so, not
  // fall to 0.25.
  EXPECT_FLOAT_EQ(first->color.a, 0.5f);
  EXPECT_FLOAT_EQ(first->color.g, 0.5f);
  SceneObject& second = ghost.lastGhost->Child(1);
  EXPECT_EQ(second.Get<SpriteRenderer>()->orderInLayer, 3);
  // The child sat at +1 from its root, and the preview's x scale of -1 turns that into -1.
  EXPECT_FLOAT_EQ(second.Position().x - ghost.lastGhost->Position().x, -1) << "mirrored about the finger";
  ghost.EndDrag();
  World::Get().Frame(1.0f / 60);
  EXPECT_FALSE(ghost.lastGhost);
  EXPECT_TRUE(root) << "a template stays for the next drag";
}

TEST_F(SpawnerTest, DragPreviewOfAMissingSaveIsNothingAndNoBrokenSave) {
  // The folder exists, so the missing file is the only thing the preview can stumble on.
  std::filesystem::create_directories(dataDir / kSavesFolder);
  warnings.clear();
  Ref<SceneObject> holder = World::Get().Create("Preview");
  GhostRenderer& ghost = holder->Add<GhostRenderer>();
  ghost.path = "Copy.vepsave";  // the paste entry before anything was copied
  ghost.OnDrag();
  EXPECT_FALSE(ghost.lastGhost);
  // The message is evaluated only when the check fails, and then there is a first warning to
  // print.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SpawnerTest, UndoRemovesTheNewestGroupThatStillHasAnObject) {
  World& world = World::Get();
  Ref<SceneObject> a = world.Create("A"), b = world.Create("B"), c1 = world.Create("C1"),
                   c2 = world.Create("C2");
  undo->Undo();  // an empty history does nothing
  undo->AddElement(a);
  // Two objects added in one call form one group and are undone together.
  undo->AddElement(std::vector<Ref<SceneObject>>{c1, c2});
  undo->AddElement(b);
  // Leaves three kinds of group, newest first: b's with nothing alive, then one with only c2
  // alive, then a's. One press skips the first, removes c2 and stops, leaving a's group in the
  // history.
  world.Destroy(b);  // deleted some other way
  world.Destroy(c1);
  world.Frame(1.0f / 60);
  undo->Undo();
  world.Frame(1.0f / 60);
  EXPECT_FALSE(c2) << "the dead group is dropped and the partly live one goes in the same press";
  EXPECT_TRUE(a);
  EXPECT_EQ(undo->history.size(), 1u);
  // Clearing forgets the history without touching the objects, so the undo that follows has
  // nothing to remove and a lives.
  undo->Clear();
  undo->Undo();
  world.Frame(1.0f / 60);
  EXPECT_TRUE(a);
}

TEST_F(SpawnerTest, ClearButtonActsOnASecondPressWhileStillRed) {
  Ref<SceneObject> button = World::Get().Create("Button");
  button->Add<Image>();
  auto& test = button->Add<ClearButtonFoolTest>();
  int cleared = 0;
  test.onConfirm = [&] { cleared++; };
  World::Get().Frame(1.0f / 60);
  test.Press();
  EXPECT_EQ(cleared, 0);
  RunFor(0.1);
  EXPECT_GT(button->Get<Image>()->color.r - button->Get<Image>()->color.g, 0.2f) << "armed shows red";
  test.Press();
  EXPECT_EQ(cleared, 1);
  // Confirming used up the armed state, so this press only arms again and the count stays at 1.
  test.Press();
  RunFor(2);  // one fade step a frame: 100 steps run out the meter
  EXPECT_FLOAT_EQ(test.foolTester, 0);
  test.Press();
  EXPECT_EQ(cleared, 1) << "a press after the fade arms again";
}

TEST_F(SpawnerTest, ClearingSweepsByRootAndKeepsBoundsAndEasterEggs) {
  World& world = World::Get();
  // A null tag leaves the object untagged, and body decides whether it has physics; the sweeps
  // below choose by these two.
  auto make = [&](const char* name, const char* tag, bool body) {
    Ref<SceneObject> o = world.Create(name);
    if (tag) o->tag = Tag(tag);
    if (body) o->Add<Body>();
    return o;
  };
  // Here the root has the tag and a child has the controller, so health must be looked for below
  // the tagged object.
  auto human = [&](const char* name, float health) {
    Ref<SceneObject> root = make(name, "Ragdoll", false);
    world.Create("Body", root)->Add<HumanController>().health = health;
    return root;
  };
  // As the catalogue builds one: the tag and the bodies on the limbs, the root bare.
  auto catalogueHuman = [&](const char* name, float health) {
    Ref<SceneObject> root = make(name, nullptr, false);
    Ref<SceneObject> limb = world.Create("Head", root);
    limb->tag = Tag("Ragdoll");
    limb->Add<Body>();
    limb->Add<HumanController>().health = health;
    return root;
  };
  Ref<SceneObject> alive = human("Alive", 60), dead = human("Dead", 0);
  Ref<SceneObject> spawnedAlive = catalogueHuman("Human", 60), spawnedDead = catalogueHuman("Corpse", 0);
  Ref<SceneObject> gib = make("Gib", "Gib", true);
  // Health decides who is a corpse: those at 60 stay and those at 0 go. For a catalogue human the
  // tag is on the head, so the sweep must go up from it and remove the root, which is what the
  // references here hold.
  ClearButtons::ClearCorpses();
  world.Frame(1.0f / 60);
  EXPECT_TRUE(alive);
  EXPECT_FALSE(dead);
  EXPECT_TRUE(spawnedAlive);
  EXPECT_FALSE(spawnedDead);
  ClearButtons::ClearGibs();
  world.Frame(1.0f / 60);
  EXPECT_FALSE(gib);
  ClearButtons::ClearLiving();
  world.Frame(1.0f / 60);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(spawnedAlive);

  // Each of the first three has a body, which alone would get it swept; the tags on the ground and
  // the egg are what keep them.
  Ref<SceneObject> prop = make("Prop", nullptr, true), bound = make("Ground", "Bound", true);
  Ref<SceneObject> egg = make("Egg", "EasterEgg", true), plain = make("Plain", nullptr, false);
  Ref<SceneObject> clothes = make("Helmet", nullptr, false), again = catalogueHuman("Human", 60);
  // The root has neither tag nor body of its own; the body is on a child, so the set is only
  // removed if the sweep acts on the root above it.
  clothes->Add<WearRoot>();
  world.Create("Head", clothes)->Add<Body>();
  // Gives the history an entry, so that the last check shows it was emptied by the sweep and not
  // empty from the start.
  undo->AddElement(prop);
  ClearButtons::ClearEverything();
  world.Frame(1.0f / 60);
  EXPECT_FALSE(prop);
  EXPECT_TRUE(bound);
  EXPECT_TRUE(egg);
  EXPECT_TRUE(plain) << "no body and no tag of its kinds";
  EXPECT_FALSE(clothes) << "a set of clothes lying about";
  EXPECT_FALSE(again) << "a human from the catalogue";
  EXPECT_TRUE(undo->history.empty());
}

}  // namespace
}  // namespace kb
