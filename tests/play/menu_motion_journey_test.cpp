// Journeys through the menus' motion by touch: the settings window's dim fades in at every
// opening and its chosen tab eases wider, a band wipes across the main menu as the map list rises
// and falls, the debug console unrolls and, while open, raises each new log line as an on-screen
// message, and the spawn menu's short page still fills its viewport after the screen grows taller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/ui/smooth_panels.h"
#include "interaction/spawn/buttons_type.h"
#include "interaction/spawn/spawn_container_scaler.h"
#include "lib/game_fixture.h"
#include "platform/scene/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "shell/console_to_gui.h"

namespace kb {
namespace {

// These tests start at the main menu and not in a game, so each one first accepts the consent
// page. They press controls by name, as touches at the centre of the control's rectangle, and then
// read the colours, sizes and texts of the live UI. Motion is checked with two readings, one part
// of the way through, which must lie between the ends, and one after it has finished. The waits
// are therefore tied to the lengths of the animations, and a change to those lengths can fail a
// test.
class MenuMotionJourneyTest : public GameTest {
 protected:
  void TearDown() override {
    // The override is static and would carry over into the next test; a size of zero by zero
    // switches it off.
    Canvas::OverrideScreenSize({0, 0});
    GameTest::TearDown();
  }
  void Tap(const std::string& name) {
    for (const UiControl& control : driver().Controls()) {
      if (control.name != name) continue;
      // The rectangle is x, y, width, height: (100, 50, 40, 20) is touched at (120, 60). Only the
      // first control with the name is pressed, and no time passes in here, so callers wait for
      // the effect themselves.
      const Vec2 at(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2);
      std::string error;
      ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
      ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
      return;
    }
    FAIL() << name << " is not on the screen in " << driver().SceneName();
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void AcceptConsent() {
    Wait(0.2f);
    Tap("Accept");
    Wait(0.1f);
  }
  bool ShowsText(const std::string& wanted) const {
    const auto texts = const_cast<MenuMotionJourneyTest*>(this)->driver().Texts();
    // The whole text must match, including the "Warning: " or "Log: " that the console puts in
    // front of a line.
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t == wanted; });
  }
  static SceneObject& Named(const char* name) {
    SceneObject* o = World::Get().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

TEST_F(MenuMotionJourneyTest, SettingsDimFadesInAtEveryOpening) {
  AcceptConsent();
  // The second round shows that the fade starts over, as a dim left at full strength by the first
  // opening would fail the early check.
  for (int opening = 0; opening < 2; opening++) {
    SCOPED_TRACE(opening);
    Tap("Settings");
    Wait(0.05f);
    SceneObject& backdrop = Named("Settings backdrop");
    const float full = backdrop.Get<UISmoothColor>()->targetColor.a;
    // A target above 0.5 leaves room between the two early limits, 0 and 0.1 below full.
    ASSERT_GT(full, 0.5f);
    const float early = backdrop.Get<Image>()->color.a;
    EXPECT_GT(early, 0) << "the fade has begun";
    EXPECT_LT(early, full - 0.1f) << "not yet at full dim";
    Wait(0.4f);
    EXPECT_NEAR(backdrop.Get<Image>()->color.a, full, 1e-3f);
    Tap("Close settings");
    Wait(0.1f);
  }
}

TEST_F(MenuMotionJourneyTest, TheChosenSettingsTabEasesWiderThanTheOthers) {
  AcceptConsent();
  Tap("Settings");
  Wait(0.5f);
  auto width = [&](const char* tab) {
    for (const UiControl& c : driver().Controls())
      if (c.name == tab) return c.rect.z;
    ADD_FAILURE() << tab << " is not on the screen";
    return 0.0f;
  };
  // Both widths are taken while the Sound tab is the chosen one, and they serve as the two ends
  // for the Game tab's growth below.
  const float wide = width("Sound tab"), narrow = width("Game tab");
  EXPECT_GT(wide, narrow * 1.2f) << "the first page's tab is chosen on opening";
  Tap("Game tab");
  Wait(0.05f);
  const float easing = width("Game tab");
  EXPECT_GT(easing, narrow + 5) << "it has begun to grow";
  EXPECT_LT(easing, wide - 5) << "but not all at once";
  Wait(0.4f);
  EXPECT_NEAR(width("Game tab"), wide, 40) << "it takes the chosen tab's share";
  EXPECT_LT(width("Sound tab"), wide * 0.8f) << "and the old one gives it back";
}

TEST_F(MenuMotionJourneyTest, ABandWipesAcrossTheMenuAsTheMapListRisesAndFalls) {
  AcceptConsent();
  const float canvasWidth = Named("Canvas").Get<RectTransform>()->sizeDelta.x;
  const RectTransform& band = *Named("Map wipe").Get<RectTransform>();
  EXPECT_EQ(band.sizeDelta.x, 0) << "out of sight before the first sweep";
  // Play raises the list and Back lowers it, and the band must sweep and leave both times.
  for (const char* press : {"Play", "Back"}) {
    SCOPED_TRACE(press);
    Tap(press);
    Wait(0.28f);  // about the sweep's midpoint
    EXPECT_GT(band.sizeDelta.x, canvasWidth) << "the band covers the whole width";
    Wait(0.5f);
    EXPECT_LT(band.sizeDelta.x, 1) << "and has left again";
  }
  Tap("Play");
  Wait(1);
  const auto controls = driver().Controls();
  EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const UiControl& c) {
    return c.name == "Default";
  })) << "the list's tiles are not covered";
}

TEST_F(MenuMotionJourneyTest, TheConsoleUnrollsAndRaisesEachNewLineAsAMessageWhileOpen) {
  AcceptConsent();
  ConsoleToGUI& console = *Named("Debug console").Get<ConsoleToGUI>();
  Log::Warning("Crate left the map");
  Wait(0.1f);
  // This line was logged while the console was closed, so it must not come up as a message.
  EXPECT_FALSE(ShowsText("Warning: Crate left the map")) << "only while the console shows";
  console.Toggle();
  Wait(0.08f);
  const RectTransform& panel = *Named("Console panel").Get<RectTransform>();
  // The open panel takes 740 of every 800 units of its parent's height, so a parent 1000 high
  // gives 925.
  const float screenHeight = panel.ParentRect()->Size().y, full = screenHeight * 740 / 800;
  // Read while the panel is still unrolling and compared once it is done: the top edge must stay
  // put while the bottom one moves down.
  const float top = panel.Rect().max.y;
  EXPECT_GT(panel.Size().y, 0) << "unrolling";
  EXPECT_LT(panel.Size().y, full * 0.8f) << "not there at once";
  Wait(0.4f);
  EXPECT_NEAR(panel.Size().y, full, 1);
  EXPECT_NEAR(panel.Rect().max.y, top, 1e-3f) << "from its top edge down";
  Log::Warning("Second crate left the map");
  Wait(0.1f);
  EXPECT_TRUE(ShowsText("Warning: Second crate left the map"));
  console.Toggle();
  Wait(0.1f);
  Log::Info("Third crate");
  Wait(0.1f);
  EXPECT_FALSE(ShowsText("Log: Third crate"));
}

TEST_F(MenuMotionJourneyTest, AShortSpawnPageStillFillsItsViewAfterTheScreenGrowsTaller) {
  AcceptConsent();
  Tap("Play");
  Wait(1);
  Tap("Default");
  Wait(1.5f);
  ASSERT_EQ(driver().SceneName(), "Game");
  // The saves page, the shortest: only the paste button.
  ChangeSpawnIndex* last = nullptr;
  // The saves tab is the one with the highest index, so this search does not depend on the order
  // in which the tabs are found.
  for (ChangeSpawnIndex* tab : Named("Tabs").GetAllInChildren<ChangeSpawnIndex>())
    if (!last || tab->index > last->index) last = tab;
  ASSERT_NE(last, nullptr);
  last->ChangeIndex();
  Wait(0.2f);
  // Gives the height of the page and the height of the view around it, or two zeros and a recorded
  // failure if there is no page.
  auto fills = [] {
    SpawnContainerScaler* shown = nullptr;
    for (SpawnContainerScaler* page : Named("Spawn menu").GetAllInChildren<SpawnContainerScaler>())
      shown = page;
    EXPECT_NE(shown, nullptr);
    if (!shown) return std::pair<float, float>{0, 0};
    const RectTransform& content = *shown->Get<RectTransform>();
    return std::pair<float, float>{content.Size().y, content.ParentRect()->Size().y};
  };
  auto [before, viewBefore] = fills();
  EXPECT_GE(before, viewBefore - 1);
  // A taller screen makes the view taller. A page that kept its old height would then fall short
  // of it.
  Canvas::OverrideScreenSize({1280, 1000});
  Wait(0.3f);
  auto [after, viewAfter] = fills();
  // If the view had not grown, the old page height would still fill it and the last check would
  // prove nothing.
  ASSERT_GT(viewAfter, viewBefore + 50) << "the screen's new shape reached the menu";
  EXPECT_GE(after, viewAfter - 1) << "the page grew with its view";
}

}  // namespace
}  // namespace kb
