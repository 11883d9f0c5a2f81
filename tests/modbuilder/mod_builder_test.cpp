// The mod builder in its own scene: starting objects, reopening stored files (good and broken),
// a stored object reopening as it was built, the old mods folder, the picture size limit, the
// switches and the file panel's data.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder_fixture.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "core/properties.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/file_panel.h"
#include "modbuilder/mass_info.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "modbuilder/textures.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/statistic_manager_controller.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

// Fixture that opens the builder scene and keeps a copy of the log messages written while a test
// runs, because refusals in these tests show up as log lines rather than as return values. The
// static helpers press the builder's buttons by hand: they create an object, add the button's
// component, fill it in and call SpawnTemplate.
class ModBuilderTest : public BuilderSceneTest {
 protected:
  void SetUp() override {
    BuilderSceneTest::SetUp();
    // Added after the base SetUp, so messages from building the scene are not collected. Each
    // message is copied into a string because the view need not outlive the call.
    logs_ = Log::AddSink([this](LogType, std::string_view m) { lines.emplace_back(m); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture does; otherwise a later
    // message would write into a destroyed vector.
    Log::RemoveSink(logs_);
    BuilderSceneTest::TearDown();
  }
  static Ref<SceneObject> Previewed() { return builder_start::PreviewObject(); }
  // Runs no frame, so a caller sees the state exactly as SpawnTemplate left it.
  static void StartMisc() {
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    start.templateToSpawn = ModBases().misc;
    start.mode = 0;
    start.SpawnTemplate();
  }
  // Takes the file's name with its extension ("Green bar.vepmod"), whereas Hub::fileName holds it
  // without.
  static void Reopen(const std::string& file) {
    Ref<SceneObject> button = World::Get().Create("Stored");
    SpawnModTemplateLoaded& stored = button->Add<SpawnModTemplateLoaded>();
    stored.fileName = file;
    stored.defaultTemplate = ModBases().misc;
    stored.defaultLivingTemplate = ModBases().living;
    stored.defaultFirearmTemplate = ModBases().firearm;
    stored.SpawnTemplate();
  }
  static void Clear() {
    // Counts down so that the remaining indices stay valid even if a destroyed child leaves the
    // list at once.
    for (int i = Hub::preview->ChildCount() - 1; i >= 0; i--)
      World::Get().Destroy(Hub::preview->Child(i).Self());
    Frames(1);
  }
  static ModPacker& Packer() { return *GlobalSetting::mainCamera->Object().Get<ModPacker>(); }
  static void WriteText(const std::string& name, const std::string& text) {
    // A failed ASSERT here leaves only this helper; the calling test carries on without the file.
    ASSERT_TRUE(WriteFileAtomic(JoinPath(ModsFolder(), name),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  }
  // Looks for a substring in everything logged since SetUp, so in a loop each case needs a text of
  // its own, such as its file name.
  bool Logged(std::string_view text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  int logs_ = 0;
};

// A start resets the file name, type and category but leaves the custom category alone, so the
// values set first stand in for those of an earlier mod.
TEST_F(ModBuilderTest, AStartFillsTheEmptyPreviewOnceWithTheDefaultFileData) {
  Hub::customCategory = "toys";
  Hub::fileName = "Old";
  StartMisc();
  Ref<SceneObject> first = Previewed();
  ASSERT_TRUE(first);
  EXPECT_EQ(Hub::selectedObject, first);
  EXPECT_EQ(Hub::fileName, "Untitled");
  EXPECT_EQ(Hub::type, "Misc");
  EXPECT_EQ(Hub::category, "Other");
  EXPECT_EQ(Hub::customCategory, "toys");
  EXPECT_FLOAT_EQ(first->Position().z, 0);
  EXPECT_TRUE(Hub::canDragCamera);
  // The second start meets an occupied preview and must do nothing. No frame runs in between, so a
  // replaced object could not slip by unnoticed.
  StartMisc();
  EXPECT_EQ(Hub::preview->ChildCount(), 1);
  EXPECT_EQ(Previewed(), first);
}

// The hint has two texts: one for a folder without mods, one for a search that matches none of the
// mods there. "boat" is stored, so searching for "plane" must give the second.
TEST_F(ModBuilderTest, AnEmptyStoredListSaysWhyItIsEmpty) {
  SelectLoadedTemplate& list = *World::Get().Find("Stored mods")->Get<SelectLoadedTemplate>();
  ASSERT_TRUE(list.emptyHint);
  EXPECT_TRUE(list.emptyHint->ActiveSelf());
  EXPECT_EQ(list.emptyHint->Get<Text>()->text, SelectLoadedTemplate::kNoneStored);
  WriteText("boat.vepmod", "{}");
  list.Get("");
  EXPECT_FALSE(list.emptyHint->ActiveSelf()) << "a stored mod is listed";
  list.Get("plane");
  EXPECT_TRUE(list.emptyHint->ActiveSelf());
  EXPECT_EQ(list.emptyHint->Get<Text>()->text, SelectLoadedTemplate::kNoneFound);
}

TEST_F(ModBuilderTest, AStoredPropReopensAsItWasBuilt) {
  StartMisc();
  SceneObject& object = *Previewed();
  // Width and height differ, so a swap of the two on the way through the file would fail the size
  // checks below.
  Picture picture(8, 4, {10, 200, 30, 255});
  object.Get<SpriteRenderer>()->sprite = Sprite::FromPicture(picture, Vec2(0.5f), 40);
  Properties& properties = *object.Get<Properties>();
  properties.canBurn = false;
  properties.canGlow = true;
  Picture glow(8, 4);
  // One white pixel away from the centre: a glow map that came back mirrored or shifted would no
  // longer match.
  glow.Set(2, 1, {255, 255, 255, 255});
  properties.meltMap = Texture::FromPicture(glow);
  object.SetLayer(CanFloat::kFloatLayer);
  Hub::fileName = "Green bar";
  ASSERT_TRUE(Packer().ConvertObjectToJson());
  ASSERT_TRUE(Logged("Ended converting"));

  // Without this, Previewed() could still return the object built above and the comparisons would
  // prove nothing about the file.
  Clear();
  World::Get().Create("Analytics")->Add<StatisticManagerController>();
  // Drops earlier events, so the first one in the list is the one reopening sends.
  AnalyticsService::Get().Reset();
  AnalyticsService::Get().SetFilePath("");
  Reopen("Green bar.vepmod");
  const auto bytes = std::filesystem::file_size(JoinPath(ModsFolder(), "Green bar.vepmod"));
  const auto& sent = AnalyticsService::Get().Recent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().name, "ModSize");
  // The event carries a single pair: the size class as its key and the exact byte count, as text,
  // as its value.
  EXPECT_EQ(sent.front().params, (AnalyticsParams{{FileSizeClass(bytes), std::to_string(bytes)}}));
  // The service is shared by the whole process, so the event is cleared again. This must follow
  // the checks, since `sent` refers to the service's own list.
  AnalyticsService::Get().Reset();
  Ref<SceneObject> reopened = Previewed();
  ASSERT_TRUE(reopened);
  const Sprite& sprite = reopened->Get<SpriteRenderer>()->sprite;
  EXPECT_EQ(sprite.Rect().width, 8);
  EXPECT_EQ(sprite.Rect().height, 4);
  EXPECT_FLOAT_EQ(sprite.PixelsPerUnit(), 40);
  Properties& back = *reopened->Get<Properties>();
  EXPECT_FALSE(back.canBurn);
  ASSERT_TRUE(back.canGlow && back.meltMap);
  EXPECT_EQ(ModPacker::MapToArray(back.meltMap->Pixels()), ModPacker::MapToArray(glow));
  EXPECT_EQ(reopened->Layer(), CanFloat::kFloatLayer);
  EXPECT_EQ(Hub::fileName, "Green bar");
}

TEST_F(ModBuilderTest, ABrokenFileOfEitherFormatLeavesThePreviewEmptyAndSaysSo) {
  // One file per format: the newer has a numeric version and a list of parts, the older a version
  // in quotes and the picture at the top level. Both are well-formed JSON, so the refusal has to
  // come from their content, not their syntax.
  const char* broken[][2] = {
      {"Bad new.vepmod", R"({"convertVersion":2,"modType":0,"parts":[{"mainTexture":"ZZ"}]})"},
      {"Bad old.vepmod", R"({"convertVersion":"1","mainTexture":[1,2,3]})"},
  };
  for (auto [name, text] : broken) {
    WriteText(name, text);
    Hub::fileName = "Kept";
    Reopen(name);
    Frames(1);
    EXPECT_FALSE(Previewed()) << name;
    EXPECT_TRUE(Logged(name)) << name;
    // A failed load must not touch the file data either, or the next store would go under the
    // broken file's name.
    EXPECT_EQ(Hub::fileName, "Kept") << name;
  }
}

TEST_F(ModBuilderTest, TheOldFolderMovesButAClashStaysBehind) {
  const std::string old = (DataDir() / "mod").string();
  std::filesystem::create_directories(old);
  const std::string mod = R"({"convertVersion":2,"modType":0})";
  for (const char* name : {"a.vepmod", "b.vepmod"})
    ASSERT_TRUE(WriteFileAtomic(JoinPath(old, name),
                                std::span(reinterpret_cast<const uint8_t*>(mod.data()), mod.size())));
  // The same name now exists in both folders, so moving b.vepmod would overwrite a mod. Only
  // a.vepmod may move, hence the count of 1.
  WriteText("b.vepmod", "{}");
  EXPECT_EQ(ModMenuGlobalSettings::MoveOldMods(old, ModsFolder()), 1);
  EXPECT_TRUE(std::filesystem::exists(JoinPath(ModsFolder(), "a.vepmod")));
  EXPECT_TRUE(std::filesystem::exists(JoinPath(old, "b.vepmod")));
  // With the clash gone the old folder is empty, and the second call then removes the folder
  // itself.
  std::filesystem::remove(JoinPath(old, "b.vepmod"));
  ModMenuGlobalSettings::MoveOldMods(old, ModsFolder());
  EXPECT_FALSE(std::filesystem::exists(old));
}

TEST_F(ModBuilderTest, PicturesOverTheSizeLimitAreRefusedByTheirHeader) {
  Ref<SceneObject> holder = World::Get().Create("Picker");
  ImagePicker& picker = holder->Add<ImagePicker>();
  struct Case {
    int w, h;
    bool taken;
  };
  // The limit holds for each side, not for the area: 1025 x 10 is only 10250 pixels, far fewer
  // than the accepted 1024 x 1024, and is still refused.
  for (Case c : {Case{1024, 1024, true}, Case{1025, 10, false}, Case{10, 1025, false}}) {
    const std::string path = (DataDir() / "picture.png").string();
    ASSERT_TRUE(SavePng(path, Picture(c.w, c.h, {1, 2, 3, 255})));
    EXPECT_EQ(bool(picker.TakeFile(path)), c.taken) << c.w << " x " << c.h;
  }
  EXPECT_TRUE(Logged(ImagePicker::kTooLarge));
  EXPECT_FALSE(picker.TakeFile((DataDir() / "missing.png").string()));
  EXPECT_EQ(picker.localPicture.width, 1024);  // the refused ones changed nothing
}

TEST_F(ModBuilderTest, TheFloatSwitchShowsBothFloatingLayers) {
  StartMisc();
  // Layers 6 and 8 both count as floating, while 0 does not. The off case comes last, and each
  // case gets a fresh switch, so no state carries over.
  for (auto [layer, on] : {std::pair{6, true}, {8, true}, {0, false}}) {
    Previewed()->SetLayer(layer);
    Ref<SceneObject> holder = World::Get().Create("Float");
    CanFloat& floats = holder->Add<CanFloat>();
    floats.toggle = Ref<Toggle>(&holder->Add<Toggle>());
    // Called by hand because no frame runs in this test; the toggle must be assigned first, as
    // OnStart sets it.
    floats.OnStart();
    EXPECT_EQ(floats.toggle->IsOn(), on) << layer;
  }
}

TEST_F(ModBuilderTest, TheFilePanelLowerCasesCustomNamesAndFallsBackToTheDefaults) {
  Ref<SceneObject> holder = World::Get().Create("File panel");
  FileCategoryFromType& byType = holder->Add<FileCategoryFromType>();
  // The names must match the options of the type dropdown below, since the chosen type picks the
  // page that fills the category dropdown.
  byType.typeCategories = {{"Firearms", {"Pistols", "Custom"}}, {"Misc", {"Other", "Custom"}}};
  Dropdown& type = World::Get().Create("Type", holder)->Add<Dropdown>();
  Dropdown& category = World::Get().Create("Category", holder)->Add<Dropdown>();
  type.options = {{"Firearms", {}}, {"Misc", {}}};
  byType.typeDropdown = Ref<Dropdown>(&type);
  byType.categoryDropdown = Ref<Dropdown>(&category);
  GetModFileInfo& info = holder->Add<GetModFileInfo>();
  info.typeDropdown = byType.typeDropdown;
  info.categoryDropdown = byType.categoryDropdown;
  info.fileCategoryFromType = Ref<FileCategoryFromType>(&byType);
  InputField& custom = World::Get().Create("Custom", holder)->Add<InputField>();
  info.customCategoryInputField = Ref<InputField>(&custom);

  Hub::type = "Vehicles";  // no such page: a file from elsewhere
  Hub::category = "Cars";
  info.Get();
  EXPECT_EQ(Hub::type, "Misc");
  EXPECT_EQ(Hub::category, "Other");
  // The category list was refilled from the "Misc" page, which has two entries: "Other" at 0 and
  // "Custom" at 1.
  EXPECT_EQ(category.options.size(), 2u);

  category.SetValue(1);
  custom.SetText("My Stuff");
  info.Set();
  EXPECT_EQ(Hub::category, "Custom");
  EXPECT_EQ(Hub::customCategory, "my stuff");
  // Going back to a listed category changes only the category; the custom name typed earlier is
  // kept.
  category.SetValue(0);
  info.Set();
  EXPECT_EQ(Hub::category, "Other");
  EXPECT_EQ(Hub::customCategory, "my stuff");
}

// The decimals are fixed, not trimmed: 3.5 is padded to 3.5000. With two decimals both masses
// would read 3.50.
TEST(MassInfoText, ShowsFourDecimals) {
  EXPECT_EQ(MassInfo::MassText(3.5f), "Mass: 3.5000");
  EXPECT_EQ(MassInfo::MassText(3.4999f), "Mass: 3.4999");
}

}  // namespace
}  // namespace kb
