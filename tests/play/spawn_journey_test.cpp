// Journeys through the spawn menu by touches alone: tabs, dragging props into the world, the
// mirror button, undo and the clear panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "lib/game_fixture.h"

namespace kb {
namespace {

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
  void Touch(const std::string& phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }

  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name || (c.label == name && c.name != "Text")) return c;
    return std::nullopt;
  }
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
    if (Control("Got it")) Tap("Got it");
  }
  // Drags the menu button `name` sideways off the menu and lets go at screen point `to`.
  void DragOut(const std::string& name, Vec2 to) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no spawn button " << name;
    Vec2 from = Centre(*c);
    Touch("down", from);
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
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) Touch("move", from + Vec2(0, pixels * t));
    Touch("up", from + Vec2(0, pixels));
    Run(0.5f);
  }

  std::vector<WorldObject> Named(const std::string& name) {
    std::vector<WorldObject> found;
    for (const WorldObject& o : driver().Objects())
      if (o.name == name) found.push_back(o);
    return found;
  }
};

TEST_F(SpawnJourneyTest, PropsDraggedFromTheMenuLandInTheWorldAndGoByUndoAndClear) {
  // Every tab shows its own page; the Misc page holds the props.
  for (const char* tab : {"Living", "Medical", "Firearms", "Melee", "Explosives", "Machines", "Saves", "Misc"}) {
    Tap(tab);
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

  // A release over the menu spawns nothing.
  std::optional<UiControl> brick = Control("Brick");
  ASSERT_TRUE(brick);
  DragOut("Brick", Centre(*brick) + Vec2(-60, 0));
  EXPECT_TRUE(Named("Brick(Clone)").empty());

  Tap("Mirror");
  Run(0.5f);
  Swipe("Melon", -300);
  DragOut("Crate", {700, 140});
  std::vector<WorldObject> crates = Named("Crate(Clone)");
  ASSERT_EQ(crates.size(), 2u);

  Tap("Undo");
  Run(0.1f);
  crates = Named("Crate(Clone)");
  ASSERT_EQ(crates.size(), 1u) << "undo takes back the last spawn only";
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
  EXPECT_FALSE(Named("Left bound").empty()) << "the map's bounds stay";
  EXPECT_FALSE(Named("World body").empty());
}

}  // namespace
}  // namespace kb
