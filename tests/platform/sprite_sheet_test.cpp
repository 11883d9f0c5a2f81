/*
 * Checks palette and sprite sheet parsing on strings in memory, on a small library in a temporary
 * folder, and on the sheets shipped with the game. Sheets need a palette, so string tests take one
 * from a shared helper and folder tests write palette.txt beside the topic folders. A result holds
 * a value or an error message. A bad sheet only adds to a library's errors while the others load;
 * a missing palette fails the whole load.
 */
#include "platform/render/sprite_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/storage/paths.h"

namespace kb {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 128};
constexpr Color32 kClear{0, 0, 0, 0};

// ASSERT_TRUE would need a void function, so a failed parse is recorded and an empty palette
// returned. The eight-digit colour ends in its alpha: 80 hex is 128, as in kBlue.
Palette TestPalette() {
  auto palette = ParsePalette("# test colours\nr #ff0000\ng #00ff00  # green\nb #0000ff80\n", "test.txt");
  EXPECT_TRUE(palette.Ok()) << palette.ErrorMessage();
  return palette.Ok() ? palette.Value() : Palette{};
}

TEST(SpriteSheetTest, ParsesPixelsBottomRowFirstWithOptions) {
  // Lines end in \r\n down to the blank one and in \n after it. Both must parse, and a stray \r
  // must not count as a fifth pixel.
  const char* text =
      "# two sprites\r\n"
      "sprite flag pivot=0.25,0 pixelsPerUnit=20 border=1,0,2,1  # trailing comment\r\n"
      "rrrr\r\n"
      "g..b\r\n"
      "\r\n"
      "palette r=#010203\n"
      "sprite dot\n"
      "r\n";
  auto sheet = ParseSpriteSheet(text, TestPalette(), "flag.sheet");
  ASSERT_TRUE(sheet.Ok()) << sheet.ErrorMessage();
  ASSERT_EQ(sheet.Value().size(), 2u);

  const SpriteDef& flag = sheet.Value()[0];
  EXPECT_EQ(flag.name, "flag");
  ASSERT_EQ(flag.picture.width, 4);
  ASSERT_EQ(flag.picture.height, 2);
  // The text's last row is the picture's row 0.
  EXPECT_EQ(flag.picture.At(0, 0), kGreen);
  EXPECT_EQ(flag.picture.At(1, 0), kClear);
  EXPECT_EQ(flag.picture.At(3, 0), kBlue);
  EXPECT_EQ(flag.picture.At(0, 1), kRed);
  EXPECT_EQ(flag.picture.At(3, 1), kRed);
  EXPECT_TRUE(NearlyEqual(flag.pivot, Vec2(0.25f, 0)));
  EXPECT_FLOAT_EQ(flag.pixelsPerUnit, 20);
  EXPECT_TRUE(NearlyEqual(flag.border, glm::vec4(1, 0, 2, 1)));

  // The override applies to the rest of this sheet only, and defaults fill what is unset.
  const SpriteDef& dot = sheet.Value()[1];
  // Six digits leave alpha at 255. The flag above used the same letter r before the override and
  // stays kRed.
  EXPECT_EQ(dot.picture.At(0, 0), (Color32{1, 2, 3, 255}));
  EXPECT_TRUE(NearlyEqual(dot.pivot, Vec2(0.5f, 0.5f)));
  EXPECT_FLOAT_EQ(dot.pixelsPerUnit, kDefaultPixelsPerUnit);
  EXPECT_TRUE(NearlyEqual(dot.border, glm::vec4(0)));
}

struct BadSheet {
  const char* what;
  std::string text;
  std::string expected;  // must appear in the message, which starts "bad.sheet:<line>:"
};

std::string Rows(int count, const std::string& row) {
  std::string rows;
  for (int i = 0; i < count; i++) rows += row + "\n";
  return rows;
}

TEST(SpriteSheetTest, ErrorsNameTheFileLineAndProblem) {
  const std::string wide(kMaxSpriteSide + 1, 'r');
  const std::vector<BadSheet> cases = {
      {"ragged row", "sprite a\nrr\nrrr\n", "bad.sheet:3: row is 3 pixels wide"},
      {"unknown character", "sprite a\nrr\nrZ\n", "bad.sheet:3: unknown palette character 'Z' at column 2"},
      {"missing grid", "# nothing drawn\nsprite a\n\nsprite b\nr\n",
       "bad.sheet:2: sprite 'a' has no pixel rows"},
      {"no sprites at all", "# empty\n", "bad.sheet:1: no sprites"},
      {"row before any header", "rr\n", "bad.sheet:1: pixel row before any 'sprite' line"},
      {"row after a blank line", "sprite a\nr\n\nr\n", "bad.sheet:4: pixel row after the blank line"},
      {"too wide", "sprite a\n" + wide + "\n", "bad.sheet:2: row is 1025 pixels wide"},
      {"too tall", "sprite a\n" + Rows(kMaxSpriteSide + 1, "r"),
       "bad.sheet:1026: sprite 'a' has more than 1024"},
      {"not a pivot", "sprite a pivot=nan,0\nr\n", "bad.sheet:1: pivot 'nan,0'"},
      {"zero pixels per unit", "sprite a pixelsPerUnit=0\nr\n", "bad.sheet:1: pixelsPerUnit '0'"},
      {"border larger than the sprite", "sprite a border=2,0,1,0\nrr\nrr\n",
       "bad.sheet:1: border of sprite 'a'"},
      {"negative border", "sprite a border=-1\nr\n", "bad.sheet:1: border '-1'"},
      {"unknown option", "sprite a scale=2\nr\n", "bad.sheet:1: unknown option 'scale'"},
      {"duplicate name", "sprite a\nr\nsprite a\nr\n", "bad.sheet:3: sprite 'a' is defined twice"},
      {"bad name", "sprite a/b\nr\n", "bad.sheet:1: sprite name 'a/b'"},
      {"stray words", "sprite a\nr r\n", "bad.sheet:2: 'r' is neither"},
      {"bad override", "palette q=red\n", "bad.sheet:1: palette entry 'q=red'"},
      {"override of '.'", "palette .=#ffffff\n", "bad.sheet:1: '.' cannot be a palette character"},
  };
  for (const BadSheet& bad : cases) {
    auto sheet = ParseSpriteSheet(bad.text, TestPalette(), "bad.sheet");
    // An accepted sheet has no message to search, so this stops the test; a wrong message lets the
    // other cases run.
    ASSERT_FALSE(sheet.Ok()) << bad.what;
    EXPECT_NE(sheet.ErrorMessage().find(bad.expected), std::string::npos)
        << bad.what << ": got \"" << sheet.ErrorMessage() << "\"";
  }
}

TEST(SpriteSheetTest, PaletteErrorsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a #ff0000\na #00ff00\n", "p.txt:2: character 'a' is defined twice"},
      {"a #ff00\n", "p.txt:1: expected"},
      {"a #gg0000\n", "p.txt:1: expected"},
      {"ab #ff0000\n", "p.txt:1: expected"},
      {"a #ff0000 extra\n", "p.txt:1: expected"},
      {"\n. #ff0000\n", "p.txt:2: '.' cannot be a palette character"},
  };
  for (const auto& [text, expected] : cases) {
    auto palette = ParsePalette(text, "p.txt");
    ASSERT_FALSE(palette.Ok()) << text;
    EXPECT_NE(palette.ErrorMessage().find(expected), std::string::npos) << palette.ErrorMessage();
  }
}

// Gives each test a sprite folder with two topics and deletes it afterwards. The fixture's address
// in the name keeps fixtures alive together in one process apart.
class SpriteFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kb_sprites_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder_ / "misc");
    std::filesystem::create_directories(folder_ / "ui");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // The stream does not create folders, so a file can go only into the root, misc or ui. The
  // temporary stream closes at the end of the statement, which puts the text on disk before a test
  // loads it.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(folder_ / relative) << text;
  }
  std::filesystem::path folder_;
};

TEST_F(SpriteFolderTest, LibraryKeysByTopicAndKeepsGoodSheetsPastABadOne) {
  Write("palette.txt", "r #ff0000\n");
  Write("misc/boxes.sheet", "sprite crate\nr\nsprite box\nrr\n");
  Write("ui/finger.sheet", "sprite finger\nr\n");
  Write("ui/broken.sheet", "sprite oops\nrQ\n");
  auto library = LoadSpriteLibrary(folder_.string());
  ASSERT_TRUE(library.Ok()) << library.ErrorMessage();
  // Keys join the topic folder and the sprite's name, not the sheet's file name: misc/boxes.sheet
  // gives misc/crate and misc/box. A set makes the comparison independent of the library's order.
  std::set<std::string> keys;
  for (const auto& [key, sprite] : library.Value().sprites) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"misc/box", "misc/crate", "ui/finger"}));
  ASSERT_EQ(library.Value().errors.size(), 1u);
  EXPECT_NE(library.Value().errors[0].find("broken.sheet:2: unknown palette character 'Q'"),
            std::string::npos);
}

TEST_F(SpriteFolderTest, LibraryWithoutAPaletteIsAnError) {
  Write("misc/crate.sheet", "sprite crate\nr\n");
  auto library = LoadSpriteLibrary(folder_.string());
  ASSERT_FALSE(library.Ok());
  EXPECT_NE(library.ErrorMessage().find("palette.txt"), std::string::npos);
}

TEST_F(SpriteFolderTest, AssetPathFollowsTheEnvironment) {
  EXPECT_EQ(AssetPath("sprites/palette.txt"), std::string(SourceFolder()) + "/assets/sprites/palette.txt");
  ::setenv("KNOCKABOUT_ASSETS", folder_.c_str(), 1);
  // Taken while the variable is set and compared after it is cleared, so the override does not
  // outlast this test. The leading slash must not end up doubled.
  std::string overridden = AssetPath("/sprites");
  ::unsetenv("KNOCKABOUT_ASSETS");
  EXPECT_EQ(overridden, folder_.string() + "/sprites");
}

// Every shipped sheet must parse, so a broken sheet fails the build's tests rather than a player's game.
TEST(SpriteAssetsTest, EveryShippedSheetParsesAndIsDrawn) {
  auto library = LoadSpriteLibrary(AssetPath("sprites"));
  ASSERT_TRUE(library.Ok()) << library.ErrorMessage();
  for (const std::string& error : library.Value().errors) ADD_FAILURE() << error;
  struct Expected {
    const char* key;
    int width, height;
  };
  for (Expected e :
       {Expected{"misc/crate", 50, 50}, Expected{"misc/plank", 100, 12}, Expected{"misc/steel_beam", 100, 15},
        Expected{"maps/ground", 50, 50}, Expected{"ui/finger", 25, 25}}) {
    auto it = library.Value().sprites.find(e.key);
    ASSERT_NE(it, library.Value().sprites.end()) << e.key;
    EXPECT_EQ(it->second.picture.width, e.width) << e.key;
    EXPECT_EQ(it->second.picture.height, e.height) << e.key;
  }
  // Shaded art, not a placeholder: every sprite uses at least three opaque colours.
  for (const auto& [key, sprite] : library.Value().sprites) {
    std::set<uint32_t> colours;
    // Any alpha above 0 counts. Alpha fills the low byte of the key, so opaque red packs to
    // 0xFF0000FF and the same red at alpha 128 to 0xFF000080, which makes two colours.
    for (Color32 c : sprite.picture.pixels)
      if (c.a > 0) colours.insert(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
    EXPECT_GE(colours.size(), 3u) << key << " looks like a flat placeholder";
  }
}

}  // namespace
}  // namespace kb
