// The mod loader on the real game scene: hand-written files of each kind and format load into
// dormant copies that the spawn menu offers on the same visit; broken files are reported one by
// one and the next file still loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/core_fixture.h"
#include "content/game/game_scene.h"
#include "content/menu/mod_list.h"
#include "content/mods/mod_loading.h"
#include "core/properties.h"
#include "core/ui/messages.h"
#include "core/ui/smooth_panels.h"
#include "devices/firearms/gun.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "living/head.h"
#include "living/pixel.h"
#include "mod_texts.h"
#include "persistence/get_mods_list.h"
#include "persistence/mod_loader.h"
#include "persistence/moded_object_data.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/record_json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using namespace modtext;

// Fixture for loading mods in the game scene. A test writes its files first, then calls StartGame
// and runs enough frames for the loader to work through them. Log lines are collected from SetUp
// on, so the reports made during loading can be checked afterwards.
class ModLoaderTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Input::Get().Reset();
    // The list of loaded mods is static and outlives a world. Without the reset a test would find
    // the mods of the one before it.
    SpawnButtonsList::ResetStatics();
    AnalyticsService::Get().Reset();
    AnalyticsService::Get().SetFilePath("");
    sink_ = Log::AddSink([this](LogType, std::string_view line) { lines.emplace_back(line); });
    RegisterGameScene(World::Get(), "Game");
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it must go before the fixture does.
    Log::RemoveSink(sink_);
    CoreTest::TearDown();
    SpawnButtonsList::ResetStatics();
  }

  // Makes the mods folder when needed. A test that never calls this starts without one.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dataDir / kModsFolder);
    WriteText(dataDir / kModsFolder / name, text);
  }
  // The step is fixed, so a number of frames is always the same stretch of game time.
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  // Runs one frame before looking up the loader; frame counts in the tests come on top of it. The
  // pointer belongs to this visit of the scene and must be fetched again after another LoadScene.
  void StartGame() {
    World::Get().LoadScene("Game");
    Frames(1);
    loader = World::Get().Find("Mod Loader")->Get<ModLoader>();
  }
  // Points into the static list itself, so take it once loading is over. Null when no mod has that
  // name.
  static const ModedObject* Mod(const std::string& name) {
    for (const ModedObject& m : SpawnButtonsList::modedObjects)
      if (m.name == name) return &m;
    return nullptr;
  }
  // Compares whole lines: a line with anything added before or after does not count.
  bool Logged(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int CorruptedEvents() const {
    return int(std::count_if(AnalyticsService::Get().Recent().begin(), AnalyticsService::Get().Recent().end(),
                             [](const AnalyticsRecord& r) {
                               return r.kind == AnalyticsRecord::Kind::Tracker && r.name == "CorruptedMod";
                             }));
  }
  // The texts of the rising messages on the screen.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      for (LogMessage* m : root->GetAllInChildren<LogMessage>())
        if (m->text) out.push_back(m->text->text);
    return out;
  }
  // Also false while there is no menu at all.
  static bool MenuHasButton(const std::string& name) {
    SpawnMenuSorting* menu = GlobalSetting::spawnMenu.Get();
    return menu && std::any_of(menu->buttonObjects.begin(), menu->buttonObjects.end(),
                               [&](const Ref<SceneObject>& b) { return b && b->name == name; });
  }

  ModLoader* loader = nullptr;
  std::vector<std::string> lines;

 private:
  int sink_ = 0;
};

TEST_F(ModLoaderTest, MiscModBecomesADormantCopyOfferedByTheMenuOnThisVisit) {
  PartText part;
  // The arguments run shape, material, offset x and y, then size. The second collider is thus a
  // circle with material 2 at (0.2, 0.1) and radius 0.3, as checked below.
  part.colliders = Box(0.8f, 0.5f) + "," + modtext::Collider(1, 2, 0.2f, 0.1f, 0.3f, 0);
  part.canBeTaken = true;
  part.canGlow = true;
  // Lights columns 0 to 10 and rows 0 to 9. The value carries its own quotes because it is placed
  // into a JSON array.
  part.glowMap = "\"00000A0A\"";
  part.canFloat = true;
  ModText mod;
  mod.parts = {Part(part)};
  Write("box.vepmod", Current(mod));
  StartGame();
  EXPECT_FALSE(MenuHasButton("box"));  // the menu is built before the file loads
  Frames(6);

  const ModedObject* box = Mod("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->id, "box2026121915010250");
  EXPECT_EQ(box->type, "Misc");
  EXPECT_EQ(box->customCategory, "my things");
  ASSERT_TRUE(box->Object);
  // The stored copy is a pattern to spawn from, so it must stay inactive and take no part in the
  // scene.
  EXPECT_FALSE(box->Object->ActiveInHierarchy());
  EXPECT_EQ(box->Object->Get<ModedObjectData>()->id, box->id);
  EXPECT_EQ(box->Object->Layer(), ModLoader::kFloatLayer);
  const Sprite& sprite = box->Object->Get<SpriteRenderer>()->sprite;
  EXPECT_EQ(sprite.Rect().width, 40);
  // 40 pixels at 40 pixels per unit make the box one unit wide.
  EXPECT_FLOAT_EQ(sprite.PixelsPerUnit(), 40);
  EXPECT_EQ(box->icon.Rect().width, 32);
  // The template's collider gave way to the file's two, with the game's materials.
  EXPECT_EQ(box->Object->GetAll<kb::Collider>().size(), 2u);
  auto* boxCollider = box->Object->Get<BoxCollider>();
  auto* circle = box->Object->Get<CircleCollider>();
  ASSERT_TRUE(boxCollider && circle);
  EXPECT_EQ(boxCollider->size, Vec2(0.8f, 0.5f));
  EXPECT_FLOAT_EQ(circle->radius, 0.3f);
  EXPECT_EQ(circle->material, GlobalSetting::physicMaterials[2]);
  Properties* properties = box->Object->Get<Properties>();
  EXPECT_TRUE(properties->canBeTaken);
  ASSERT_TRUE(properties->grabTransform);
  EXPECT_EQ(properties->grabTransform->LocalPosition(), Vec3(0.25f, 0, 0));
  ASSERT_TRUE(properties->meltMap);
  // The map takes the width of the part's picture, not the extent of the lit rectangle.
  EXPECT_EQ(properties->meltMap->Width(), 40);

  EXPECT_TRUE(MenuHasButton("box"));
  EXPECT_TRUE(Logged("Done"));
  // Loading is over: the panel slid away and stays there.
  auto* slide = loader->logsMenu->Get<UISmoothSlide>();
  EXPECT_TRUE(slide->hold);
  // -1 means that no file is being loaded.
  EXPECT_EQ(loader->loadIndex, -1);
  EXPECT_LE(loader->logs.size(), ModLoader::kProgressLines);

  // A second visit loads nothing again; the mod is still offered.
  World::Get().LoadScene("Game");
  Frames(8);
  // The list survives the change of scene; loading the file a second time would make this 2.
  EXPECT_EQ(SpawnButtonsList::modedObjects.size(), 1u);
  EXPECT_TRUE(MenuHasButton("box"));
}

// Five files each fail at a different check. One good file lies among them, along with one whose
// extension is in capitals.
TEST_F(ModLoaderTest, EachBrokenFileIsReportedAndTheNextOneLoads) {
  ModText unknownPage;
  unknownPage.type = "Nowhere";
  ModText noMaterial;
  noMaterial.parts = {Part({.colliders = Box(1, 1, -1)})};
  ModText badPicture;
  // Three letters cannot form pairs, so the texture fails before any picture is decoded.
  badPicture.parts = {Part({.texture = "ABC"})};
  ModText badScale;
  badScale.parts = {Part({.pixelsPerUnit = 0})};
  Write("a_notjson.vepmod", "{ not json");
  Write("b_page.vepmod", Current(unknownPage));
  Write("c_material.vepmod", Current(noMaterial));
  Write("d_picture.vepmod", Current(badPicture));
  Write("e_scale.vepmod", Current(badScale));
  Write("f_good.vepmod", Current({}));
  Write("g_case.VEPMOD", Current({}));  // the extension is compared exactly
  StartGame();
  Frames(20);

  ASSERT_EQ(SpawnButtonsList::modedObjects.size(), 1u);
  EXPECT_EQ(SpawnButtonsList::modedObjects[0].name, "f_good");
  // Broken JSON and an unknown type name their reason. The other three lines end after the "! ",
  // and since whole lines are compared, an added reason would fail here.
  for (const char* text :
       {"a_notjson.vepmod is corrupted! Broken JSON!", "b_page.vepmod is corrupted! Unknown type: Nowhere",
        "c_material.vepmod is corrupted! ", "d_picture.vepmod is corrupted! ",
        "e_scale.vepmod is corrupted! "}) {
    EXPECT_TRUE(Logged(text)) << text;
    // Read after 21 frames, about a third of a second, while the messages are still on the screen.
    std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  }
  // One event for each of a to e. The file with the capital extension is neither loaded nor
  // reported.
  EXPECT_EQ(CorruptedEvents(), 5);
  // The reason is the name of the event's first parameter. The search skips the JSON failure and
  // takes the next record, so it relies on the unknown type being reported ahead of the other
  // three.
  const AnalyticsRecord& page =
      *std::find_if(AnalyticsService::Get().Recent().begin(), AnalyticsService::Get().Recent().end(),
                    [](const AnalyticsRecord& r) {
                      return r.name == "CorruptedMod" && r.params.front().first != "Broken JSON!";
                    });
  EXPECT_EQ(page.params, (AnalyticsParams{{"Unknown type: Nowhere", "true"}}));
  // Nothing of a broken mod stays behind.
  EXPECT_EQ(ModLoader::CopiesHolder()->ChildCount(), 1);
}

TEST_F(ModLoaderTest, FirearmModTakesItsNumbersPointsAndEffects) {
  ModText gun;
  gun.modType = 2;
  gun.type = "Firearms";
  gun.parts = {Part({.canBeTaken = true})};
  // The muzzle effect is picked by its index in the loader's list, and -1 picks no shell effect.
  // Values not named here, such as the damage of 42, come from the helper.
  gun.modFirearms = Firearm({.muzId = 1, .partId = -1, .bps = 3, .part = false});
  Write("blaster.vepmod", Current(gun));
  ModText badEffect = gun;
  // An effect number that matches no effect must fail the whole mod, not load a gun without a
  // flash.
  badEffect.modFirearms = Firearm({.muzId = 99});
  Write("broken.vepmod", Current(badEffect));
  StartGame();
  Frames(8);

  const ModedObject* mod = Mod("blaster");
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(Mod("broken"), nullptr);
  EXPECT_TRUE(Logged("broken.vepmod is corrupted! "));
  Gun* g = mod->Object->Get<Gun>();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->damage, 42);
  EXPECT_FLOAT_EQ(g->shootingDelay, 0.2f);
  EXPECT_EQ(g->bulletsPerShot, 3);
  EXPECT_TRUE(g->customBulletColor);
  EXPECT_EQ(g->bulletColor, Color(1, 0.5f, 0, 1));
  // The same entry of the loader's list that the file named, index 1.
  EXPECT_EQ(g->muzzle, loader->muzzleFlashEffects[1]);
  EXPECT_FALSE(g->particleSys);  // -1: no shell effect
  EXPECT_FALSE(g->particle);     // switched off: the template's shell point is gone
  ASSERT_TRUE(g->muzzleFlashTransform);
  EXPECT_EQ(g->muzzleFlashTransform->LocalPosition(), Vec3(0.5f, 0.1f, 0));
  EXPECT_EQ(g->bulletTrowerPos->LocalPosition(), Vec3(0.6f, 0.1f, 0));
  // A firearm shows its picture on a child object, so the sprite is looked up there and not on the
  // root.
  const auto* picture = mod->Object->Child(ModLoader::kFirearmPictureChild).Get<SpriteRenderer>();
  EXPECT_EQ(picture->sprite.Rect().width, 40);
}

// The mod lists one part and one texture of each further layer per limb, and the loader hands them
// out by position.
TEST_F(ModLoaderTest, LivingModDressesEveryLimbAndItsHead) {
  // Counted on the game's own base object, so the test follows when limbs are added or removed.
  const size_t limbs = ModBases().living.Root().GetAllInChildren<Properties>(true).size();
  // The checks below read the second limb too.
  ASSERT_GT(limbs, 1u);
  ModText human;
  human.modType = 1;
  human.type = "Living";
  // The default text already has one part, which would shift all the others by one limb.
  human.parts.clear();
  std::string second, third;
  // The comma goes before every entry but the first. Only part 0 floats, so the layers show later
  // whether parts and limbs were matched in order.
  for (size_t i = 0; i < limbs; i++) {
    human.parts.push_back(Part(
        {.texture = PngPairs(Square(12, {230, 190, 160, 255})), .pixelsPerUnit = 30.7f, .canFloat = i == 0}));
    second += std::string(i ? "," : "") + "\"" + PngPairs(Square(12, {150, 20, 20, 255})) + "\"";
    third += std::string(i ? "," : "") + "\"" + PngPairs(Square(12, {240, 240, 230, 255})) + "\"";
  }
  // One eye on the picture, one far outside it: only the first is kept.
  human.modHuman = fmt::format(
      R"({{"canBlink":false,"eyeLid":{{"r":0.2,"g":0.1,"b":0.1,"a":1}},"bloodColor":{{"r":0,"g":0.3,"b":1,"a":1}},)"
      R"("eyePos":[{{"x":3,"y":4}},{{"x":5000,"y":-7}}],"secondTextures":[{}],"thirdTextures":[{}]}})",
      second, third);
  Write("alien.vepmod", Current(human));
  ModText missingLayers = human;
  // Everything else equals the good mod, so the failure can come only from the empty layer lists.
  missingLayers.modHuman = R"({"secondTextures":[],"thirdTextures":[]})";
  Write("faceless.vepmod", Current(missingLayers));
  StartGame();
  Frames(8);

  EXPECT_EQ(Mod("faceless"), nullptr);
  const ModedObject* mod = Mod("alien");
  ASSERT_NE(mod, nullptr);
  std::vector<Pixel*> pixels = mod->Object->GetAllInChildren<Pixel>(true);
  ASSERT_EQ(pixels.size(), limbs);
  for (Pixel* p : pixels) {
    // 30.7 from the file is cut to a whole number; rounding would give 31.
    EXPECT_EQ(p->pixelsPerUnit, 30);
    ASSERT_TRUE(p->secondTexture);
    EXPECT_EQ(p->secondTexture->At(0, 0), (Color32{150, 20, 20, 255}));
    EXPECT_EQ(p->Object().Get<SpriteRenderer>()->sprite.Rect().width, 12);
  }
  std::vector<Properties*> parts = mod->Object->GetAllInChildren<Properties>(true);
  // Limb 0 was the one set to float; limb 1 keeps the default layer.
  EXPECT_EQ(parts[0]->Object().Layer(), ModLoader::kLivingFloatLayer);
  EXPECT_EQ(parts[1]->Object().Layer(), ModLoader::kDefaultLayer);
  Head* head = mod->Object->GetInChildren<Head>(true);
  // The blood colour of the file ends up on the head.
  EXPECT_EQ(head->color, Color(0, 0.3f, 1, 1));
  Pixel* eyes = head->Get<Pixel>();
  EXPECT_FALSE(eyes->canBlink);
  // The eye at (5000, -7) lies outside the 12 by 12 picture and is dropped, while the mod still
  // loads.
  EXPECT_EQ(eyes->targetPixels, std::vector<Vec2>{Vec2(3, 4)});
}

TEST_F(ModLoaderTest, OldModIsBuiltDormantOverSixFramesAndFloatsWhenSet) {
  Write("relic.vepmod", Old({.canFloat = true}));
  StartGame();
  Frames(2);  // listed and being read
  Ref<SceneObject> holder = ModLoader::CopiesHolder();
  // The copy is already in the holder while the mod is being built, so the holder must keep it
  // inactive from the start.
  ASSERT_EQ(holder->ChildCount(), 1);
  EXPECT_FALSE(holder->Child(0).ActiveInHierarchy());  // never out in the world while it is built
  Frames(8);
  const ModedObject* mod = Mod("relic");
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(mod->id, "relic");  // no uniqueId: the name stands in
  EXPECT_EQ(mod->customCategory, "oldies");
  EXPECT_EQ(mod->Object->Layer(), ModLoader::kFloatLayer);
  EXPECT_EQ(mod->Object->Get<SpriteRenderer>()->sprite.Rect().width, 30);
  EXPECT_TRUE(MenuHasButton("relic"));
}

TEST_F(ModLoaderTest, WithoutModsThePanelHides) {
  StartGame();  // no mods folder at all: a first start, not an error
  Frames(1);
  EXPECT_FALSE(Logged("List error"));
  EXPECT_FALSE(loader->logsMenu->ActiveSelf());

  // A file at the folder's path makes the listing itself fail, unlike a folder that is missing.
  WriteText(dataDir / kModsFolder, "a file where the folder should be");
  // Leaves just the lines of the next visit to be searched.
  lines.clear();
  World::Get().LoadScene("Game");
  Frames(1);
  // The scene was loaded again, so the earlier pointer no longer counts.
  loader = World::Get().Find("Mod Loader")->Get<ModLoader>();
  EXPECT_TRUE(Logged("List error"));
  EXPECT_FALSE(loader->logsMenu->ActiveSelf());
  // Must go first: no folder can be made while a file holds its path.
  std::filesystem::remove(dataDir / kModsFolder);

  std::filesystem::create_directories(dataDir / kModsFolder);
  // Here the folder exists and can be listed, but holds no mod file; the panel hides all the same.
  WriteText(dataDir / kModsFolder / "notes.txt", "not a mod");
  World::Get().LoadScene("Game");
  Frames(3);
  loader = World::Get().Find("Mod Loader")->Get<ModLoader>();
  EXPECT_FALSE(loader->logsMenu->ActiveSelf());
  EXPECT_TRUE(SpawnButtonsList::modedObjects.empty());
}

TEST_F(ModLoaderTest, ProgressLinesKeepTheNewestTwo) {
  StartGame();
  for (const char* line : {"one", "two", "three"}) loader->Log(line);
  ASSERT_EQ(loader->logs.size(), 2u);
  // The front is the older line: a third one pushes "one" out.
  EXPECT_EQ(loader->logs.front()->GetInChildren<Text>(true)->text, "two");
  EXPECT_EQ(loader->logs.back()->GetInChildren<Text>(true)->text, "three");
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

using namespace modtext;

// The older list of mod files: one row per file, each toggle read from its file and written back
// to it in the file's own format, every other field as it was.
class ModListTest : public ModLoaderTest {
 protected:
  std::string Read(const std::string& name) const { return ReadText(dataDir / kModsFolder / name); }
  // Opens a new list on a canvas that is made once per test, then runs two frames so that the rows
  // exist. Rows of an earlier list stay in use after a later call.
  GetModsList& Open() {
    if (!canvas) {
      canvas = World::Get().Create("Canvas");
      canvas->Add<Canvas>();
    }
    Ref<SceneObject> window = OpenModList(canvas);
    Frames(2);
    return *window->Get<GetModsList>();
  }
  // Finds a row by its label, which is the file name without the extension. Null when the file
  // made no row.
  static ModButtonLinks* Row(GetModsList& list, const std::string& name) {
    for (ModButtonLinks* row : list.container->GetAllInChildren<ModButtonLinks>())
      if (row->text && row->text->text == name) return row;
    return nullptr;
  }
  Ref<SceneObject> canvas;
};

// With no mod that makes a row (none at all, or only a torn one) the list says how to get one.
TEST_F(ModListTest, AListWithoutRowsSaysHowToGetAMod) {
  GetModsList& none = Open();
  ASSERT_TRUE(none.emptyHint);
  EXPECT_TRUE(none.emptyHint->ActiveSelf());
  // The text stops in the middle of the object, so it cannot be parsed.
  Write("Torn.vepmod", "{\"convertVersion\":2,");
  EXPECT_TRUE(Open().emptyHint->ActiveSelf()) << "a torn file makes no row";
}

TEST_F(ModListTest, ListsEachModFileAndItsToggleRewritesOnlyTheFlag) {
  ModText wide;
  wide.icon = PngArray(Picture(64, 32, {200, 200, 40, 255}));
  Write("Wide.vepmod", Current(wide));
  std::string old = Old({});
  // 18 is the length of "isActivated":true with its quotes. One mod starts switched off so that
  // both states are read and both directions are tried.
  old.replace(old.find("\"isActivated\":true"), 18, "\"isActivated\":false");
  Write("Oldie.vepmod", old);
  Write("Torn.vepmod", "{\"convertVersion\":2,");
  Write("notes.txt", "no mod");

  GetModsList& list = Open();
  std::vector<std::string> files = list.fileNames;
  std::sort(files.begin(), files.end());
  // The torn file is still among the names; it is dropped later, when the rows are made.
  EXPECT_EQ(files, (std::vector<std::string>{"Oldie.vepmod", "Torn.vepmod", "Wide.vepmod"}));
  EXPECT_EQ(list.container->GetAllInChildren<ModButtonLinks>().size(), 2u) << "the torn file makes no row";
  ModButtonLinks* newer = Row(list, "Wide");
  ModButtonLinks* older = Row(list, "Oldie");
  ASSERT_TRUE(newer && older);
  EXPECT_TRUE(newer->toggle->IsOn());
  EXPECT_FALSE(older->toggle->IsOn());
  const LayoutElement& icon = *newer->icon->Object().Get<LayoutElement>();
  // The 64 by 32 icon has a diagonal of about 71.55. Scaling that to 250 is a factor of about
  // 3.494, which gives 223.61 by 111.80.
  EXPECT_NEAR(icon.preferredWidth, 223.61f, 0.01f) << "twice as wide as high, 250 along its diagonal";
  EXPECT_NEAR(icon.preferredHeight, 111.80f, 0.01f);

  struct Case {
    ModButtonLinks* row;
    std::string file;
    bool current;
  };
  for (const Case& c : {Case{newer, "Wide.vepmod", true}, Case{older, "Oldie.vepmod", false}}) {
    SCOPED_TRACE(c.file);
    const bool was = c.row->toggle->IsOn();
    Result<ModFile> before = ParseModFile(Read(c.file));
    ASSERT_TRUE(before);
    // Setting the toggle is enough to rewrite the file; nothing else is called before it is read
    // again.
    c.row->toggle->SetIsOn(!was);
    Result<ModFile> after = ParseModFile(Read(c.file));
    ASSERT_TRUE(after);
    ASSERT_EQ(after.Value().current.has_value(), c.current) << "the file keeps its format";
    if (c.current) {
      EXPECT_EQ(after.Value().current->isActivated, !was);
      // Puts the flag back in the parsed record, so comparing the whole text shows a change in any
      // other field.
      after.Value().current->isActivated = was;
      EXPECT_EQ(ToJson(*after.Value().current), ToJson(*before.Value().current)) << "nothing else changed";
    } else {
      EXPECT_EQ(after.Value().old->isActivated, !was);
      after.Value().old->isActivated = was;
      EXPECT_EQ(ToJson(*after.Value().old), ToJson(*before.Value().old)) << "nothing else changed";
    }
    const std::string written = Read(c.file);
    // Writes the toggle's present state and does not flip it, so a repeat must give the same
    // bytes.
    c.row->ChangeActivation();  // the same state written again
    EXPECT_EQ(Read(c.file), written);
  }
  GetModsList& reopened = Open();
  // This mod was off at first and was switched on in the loop above.
  EXPECT_TRUE(Row(reopened, "Oldie")->toggle->IsOn()) << "a new list reads the rewritten flag";
  EXPECT_FALSE(reopened.emptyHint->ActiveSelf()) << "rows: no hint";

  // A file gone since the list was built: reported, and the toggle goes back.
  std::filesystem::remove(dataDir / kModsFolder / "Wide.vepmod");
  const bool shown = newer->toggle->IsOn();
  newer->toggle->SetIsOn(!shown);
  // The write fails, so the toggle must return to its earlier state and not show one that no file
  // holds.
  EXPECT_EQ(newer->toggle->IsOn(), shown);
  // Just the start is compared, since a reason may follow the file name.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("Cannot change the activation of Wide.vepmod");
  }));
  // The failed change must not bring the deleted file back.
  EXPECT_FALSE(std::filesystem::exists(dataDir / kModsFolder / "Wide.vepmod"));
}

}  // namespace
}  // namespace kb
