// The mod packer's writing side: the glow cover, the scramble, the id of a file being written and
// the loaded copy a store replaces.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/core_fixture.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/file_panel.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

// Only the listed texels get alpha 255, which is what the cover counts, so the expected rectangles
// can be read straight off the list.
Picture Opaque(int w, int h, std::initializer_list<std::pair<int, int>> texels) {
  Picture p(w, h);
  for (auto [x, y] : texels) p.Set(x, y, {255, 255, 255, 255});
  return p;
}

// Both corners are inclusive: Block(6, 6, 1, 1, 3, 2) fills columns 1 to 3 of rows 1 and 2, six
// texels.
Picture Block(int w, int h, int x0, int y0, int x1, int y1) {
  Picture p(w, h);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) p.Set(x, y, {255, 255, 255, 255});
  return p;
}

// One expected entry of the cover: x0, y0, x1, y1 as hex pairs run together. The right edge is the
// last covered column, while y1 is one past the last covered row, so the block of columns 1 to 3
// and rows 1 to 2 is R(1, 1, 3, 3). The pairs come from the packer's own intToHexPair, so these
// cases check the rectangles and their order, not the digits.
std::string R(int x0, int y0, int x1, int y1) {
  return ModPacker::intToHexPair(x0) + ModPacker::intToHexPair(y0) + ModPacker::intToHexPair(x1) +
         ModPacker::intToHexPair(y1);
}

TEST(ModPackerGlowCover, CoversEachOpaqueTexelOnceInScanOrder) {
  struct Case {
    const char* what;
    Picture picture;
    std::vector<std::string> expected;
  };
  // Alpha 254 is one short of full, so none of the nine texels may count.
  Picture translucent(3, 3, {255, 255, 255, 254});
  // Equal runs in neighbouring rows merge into one rectangle, and a run that differs starts
  // another: the L gives its row of three, then column 1 over rows 2 and 3. A run that starts at
  // column 0 comes out as its remainder first and column 0 by itself after it, and such rows do
  // not merge, so the full 4 x 4 needs two entries for each of its four rows.
  const Case cases[] = {
      {"nothing fully opaque", translucent, {}},
      {"a block", Block(6, 6, 1, 1, 3, 2), {R(1, 1, 3, 3)}},
      {"one texel", Opaque(6, 6, {{3, 1}}), {R(3, 1, 3, 2)}},
      {"the top-right corner", Opaque(5, 5, {{4, 4}}), {R(4, 4, 4, 5)}},
      {"a block at the right edge", Block(5, 5, 3, 1, 4, 2), {R(3, 1, 4, 3)}},
      {"a block at the top", Block(5, 5, 1, 3, 2, 4), {R(1, 3, 2, 5)}},
      {"a run from column 0", Block(5, 5, 0, 0, 2, 0), {R(1, 0, 2, 1), R(0, 0, 0, 1)}},
      {"an L", Opaque(6, 6, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}), {R(1, 1, 3, 2), R(1, 2, 1, 4)}},
      {"a full 4 x 4",
       Block(4, 4, 0, 0, 3, 3),
       {R(1, 0, 3, 1), R(0, 0, 0, 1), R(1, 1, 3, 2), R(0, 1, 0, 2), R(1, 2, 3, 3), R(0, 2, 0, 3),
        R(1, 3, 3, 4), R(0, 3, 0, 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(ModPacker::MapToArray(c.picture), c.expected) << c.what;
  // A part that does not glow stores no map, whatever its texture.
  auto texture = Texture::FromPicture(Block(4, 4, 0, 0, 3, 3));
  EXPECT_TRUE(ModPacker::MapToArray(texture.get(), false).empty());
  // With no texture there is nothing to scan, so even a glowing part gets an empty map.
  EXPECT_TRUE(ModPacker::MapToArray(nullptr, true).empty());
}

TEST(ModPackerScramble, IsItsOwnInverseAndKeepsTheLastCharacter) {
  // Each character is XORed with the one after it: 'a' ^ 'b' is 0x61 ^ 0x62 = 3, 'b' ^ 'c' is 1,
  // and 'c' has no successor and stays. That plain last character is what lets the text be
  // recovered, working from the end to the front.
  EXPECT_EQ(ModPacker::EncryptJson(u"abc"), (std::u16string{char16_t(3), char16_t(1), u'c'}));
  EXPECT_EQ(ModPacker::EncryptJson(u"x"), u"x");
  EXPECT_EQ(ModPacker::EncryptJson(u""), u"");
  // The accented letter lies above the ASCII range, so the round trip also covers wider 16-bit
  // units.
  const std::u16string code = u"cake\u00e9 7";
  EXPECT_EQ(ModPacker::DecryptJson(ModPacker::EncryptJson(code)), code);
}

class ModPackerFilesTest : public CoreTest {
 protected:
  // The list of loaded mods is static and holds references to scene objects, so it is emptied
  // before each test and again before the world is torn down; otherwise one test's entries would
  // reach the next.
  void SetUp() override {
    CoreTest::SetUp();
    SpawnButtonsList::ResetStatics();
    std::filesystem::create_directories(ModsFolder());
  }
  void TearDown() override {
    SpawnButtonsList::ResetStatics();
    CoreTest::TearDown();
  }
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(JoinPath(ModsFolder(), name),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  }
};

TEST_F(ModPackerFilesTest, AnExistingFileKeepsItsIdAndANewNameGetsTheNameAndTime) {
  Write("Kept.vepmod", R"({"convertVersion":2,"uniqueId":"Kept2024115"})");
  Hub::fileName = "Kept";
  EXPECT_EQ(ModPacker::GetUniqueId(), "Kept2024115");
  // The file exists but yields no id, so it must be treated like a new name.
  Write("Broken.vepmod", "not json");
  Hub::fileName = "Broken";
  // The clock is not fixed, so only the shape is checked: the name, a year beginning with 2, and
  // more characters than name and year alone.
  const std::string fresh = ModPacker::GetUniqueId();
  EXPECT_TRUE(fresh.starts_with("Broken2")) << fresh;
  EXPECT_GT(fresh.size(), std::string("Broken2026").size());
}

TEST_F(ModPackerFilesTest, OverWriteDropsOnlyTheLoadedCopyOfThatName) {
  World& world = World::Get();
  Ref<SceneObject> old = world.Create("Ball copy");
  Ref<SceneObject> other = world.Create("Box copy");
  // The objects' own names differ from the entries' names, so the match has to be made on the
  // entry.
  SpawnButtonsList::modedObjects = {{.name = "Ball", .Object = old}, {.name = "Box", .Object = other}};
  Hub::fileName = "Ball";
  ModPacker::OverWrite();
  // The references are checked after a frame, so that a destruction put off to the end of the
  // frame counts too.
  world.Frame(1.0f / 60);
  ASSERT_EQ(SpawnButtonsList::modedObjects.size(), 1u);
  EXPECT_EQ(SpawnButtonsList::modedObjects[0].name, "Box");
  EXPECT_FALSE(old);
  EXPECT_TRUE(other);
  Hub::fileName = "Nothing";
  ModPacker::OverWrite();
  EXPECT_EQ(SpawnButtonsList::modedObjects.size(), 1u);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The builder's store in its own scene, with a misc object on the stage.
class ModPackerStoreTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SpawnButtonsList::ResetStatics();
    World::Get().RegisterScene(kModBuilderScene, BuildModBuilder);
    World::Get().LoadScene(kModBuilderScene);
    // The scene gets a few frames to load and start before the template is spawned into it.
    Frames(3);
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    start.templateToSpawn = ModBases().misc;
    start.mode = 0;
    start.SpawnTemplate();
    Frames(1);
  }
  void TearDown() override {
    SpawnButtonsList::ResetStatics();
    CoreTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      for (LogMessage* m : root->GetAllInChildren<LogMessage>())
        if (m->text) out.push_back(m->text->text);
    return out;
  }
  // A missing folder counts as empty, since iterating over it would throw. Every entry counts, so
  // a leftover temporary file would show as well.
  static size_t ModFiles() {
    std::error_code error;
    if (!std::filesystem::exists(ModsFolder(), error)) return 0;
    return size_t(std::distance(std::filesystem::directory_iterator(ModsFolder()), {}));
  }
};

TEST_F(ModPackerStoreTest, ANameThatCannotBeAFileNameIsRefusedWithAMessage) {
  ModPacker& packer = *GlobalSetting::mainCamera->Object().Get<ModPacker>();
  Ref<SceneObject> panel = World::Get().Create("Store check");
  CheckObjectBeforeSave& check = panel->Add<CheckObjectBeforeSave>();
  int asked = 0;
  // Both outcomes share one counter, so the test need not know whether the check chose to write or
  // to overwrite.
  check.writeEvent = check.overwriteEvent = [&] { asked++; };
  for (const char* name : {"", "../up", "a/b", "-x"}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    Hub::fileName = name;
    // Messages for earlier names are still on screen, so the growth is measured: two more for each
    // name, one from Check and one from ConvertObjectToJson.
    const size_t shown = Shown().size();
    check.Check();
    EXPECT_EQ(asked, 0) << "the store goes no further";
    EXPECT_FALSE(packer.ConvertObjectToJson());
    Frames(1);
    std::vector<std::string> texts = Shown();
    ASSERT_EQ(texts.size(), shown + 2) << "both say why";
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.starts_with("Invalid name: "); }),
              std::ptrdiff_t(texts.size()));
    EXPECT_EQ(ModFiles(), 0u);
  }
  Hub::fileName = "Fine";
  check.Check();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(packer.ConvertObjectToJson());
  EXPECT_EQ(ModFiles(), 1u);
}

}  // namespace
}  // namespace kb
