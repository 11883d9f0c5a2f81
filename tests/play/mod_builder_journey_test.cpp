// The mod builder by touch: from the main menu a prop mod is started, given a picture from the
// player's download folder, named and stored; it is listed among the stored mods, reopens as it
// was built, and the game's mod loader puts it in the spawn menu, from which it spawns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "builder_journey_fixture.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/mod_file.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/file.h"
#include "platform/storage/png.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

constexpr int kPictureSide = 24;

class ModBuilderJourneyTest : public BuilderJourneyTest {
 protected:
  void SetUp() override {
    BuilderJourneyTest::SetUp();
    Picture ball(kPictureSide, kPictureSide);
    for (int y = 0; y < kPictureSide; y++)
      for (int x = 0; x < kPictureSide; x++)
        if ((x - 12) * (x - 12) + (y - 12) * (y - 12) < 100) ball.Set(x, y, {220, 60, 40, 255});
    ASSERT_TRUE(SavePng((downloads_ / "ball.png").string(), ball));
  }

  // The picture of the object in the builder's preview, in texels.
  RectInt PreviewPicture() {
    if (!Hub::preview || Hub::preview->ChildCount() == 0) return {};
    auto* renderer = Hub::preview->Child(0).Get<SpriteRenderer>();
    return renderer ? renderer->sprite.Rect() : RectInt{};
  }
};

TEST_F(ModBuilderJourneyTest, APropIsBuiltStoredReopenedAndSpawnedInTheGame) {
  std::string error;
  ASSERT_TRUE(driver().Scene("MainMenu", &error)) << error;
  Run(0.5f);
  Tap("Accept");  // a first start asks for consent before the menu answers
  Tap("Mod builder");
  Run(1.0f);
  ASSERT_EQ(driver().SceneName(), "ModBuilder");

  // A prop with the picked picture.
  Tap("Prop");
  Run(1.0f);
  ASSERT_EQ(PreviewPicture().width, 50);  // the base crate
  Tap("Picture");
  Tap("Main picture");
  Tap("ball.png");
  EXPECT_EQ(PreviewPicture().width, kPictureSide);

  // Named and stored.
  Tap("File");
  Tap("File name");
  for (size_t i = 0; i < std::string(Hub::kDefaultFileName).size(); i++)
    ASSERT_TRUE(driver().Key("Backspace", &error)) << error;
  driver().Type("Red ball\n");
  Run(0.2f);
  if (const char* folder = std::getenv("KB_SHOTS")) {
    ASSERT_TRUE(driver().Shot(std::string(folder) + "/mod_builder_file_tab.png", &error)) << error;
  }
  Tap("Store mod");
  const std::filesystem::path file = DataDir() / kModsFolder / "Red ball.vepmod";
  ASSERT_TRUE(std::filesystem::exists(file))
      << Hub::fileName << " " << ::testing::PrintToString(driver().TakeLog());
  EXPECT_TRUE(Shows("Saved"));

  // Listed, and reopened as it was built.
  Tap("Close object");
  Run(1.0f);
  EXPECT_EQ(PreviewPicture().width, 0);
  Tap("Red ball");
  Run(1.0f);
  EXPECT_EQ(PreviewPicture().width, kPictureSide);
  EXPECT_EQ(Hub::fileName, "Red ball");
  EXPECT_EQ(Hub::type, "Misc");

  // The game loads it into the spawn menu, and it spawns.
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  Run(2.0f);
  std::vector<CatalogueItem> entries = driver().Catalogue();
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [](const CatalogueItem& e) { return e.name == "Red ball"; });
  ASSERT_NE(entry, entries.end());
  EXPECT_EQ(entry->page, "Misc");
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Red ball", {20, 3}, &id, &error)) << error;
  EXPECT_NE(id, 0u);
}

}  // namespace
}  // namespace kb
