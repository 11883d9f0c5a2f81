#include <gtest/gtest.h>

#include <algorithm>

#include <rapidjson/document.h>

#include "lib/game_fixture.h"
#include "lib/protocol.h"

namespace kb {
namespace {

// Works every control of the interface gallery with injected touches and typing, as a player
// would, finding each through the driver's list of reachable controls.
class GalleryDriverTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("UiGallery", &error)) << error;
    driver().TakeLog();
  }
  std::optional<UiControl> Control(std::string_view name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name) return c;
    return std::nullopt;
  }
  // A point of the control: fractions of its reachable rectangle from its bottom-left.
  Vec2 At(std::string_view name, Vec2 fraction = {0.5f, 0.5f}) {
    std::optional<UiControl> c = Control(name);
    EXPECT_TRUE(c) << name << " is not reachable";
    return c ? Vec2(c->rect.x, c->rect.y) + fraction * Vec2(c->rect.z, c->rect.w) : Vec2(-1);
  }
  void Touch(const char* phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  void Tap(Vec2 at) {
    Touch("down", at);
    Touch("up", at);
  }
  void Drag(Vec2 from, Vec2 to, int steps = 8) {
    Touch("down", from);
    for (int i = 1; i <= steps; i++) Touch("move", glm::mix(from, to, float(i) / float(steps)));
    Touch("up", to);
  }
  // The gallery's reports ("Gallery: ...") since the last call.
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const std::string& line : driver().TakeLog())
      if (auto at = line.find("Gallery: "); at != std::string::npos) out.push_back(line.substr(at + 9));
    return out;
  }
  bool Shows(std::string_view text) {
    std::vector<std::string> texts = driver().Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  using Lines = std::vector<std::string>;
};

TEST_F(GalleryDriverTest, EveryControlAnswersTouchesAndTyping) {
  // Buttons click on a tap.
  Tap(At("Play"));
  Tap(At("plus button"));
  EXPECT_EQ(Reports(), (Lines{"Play", "plus"}));

  // The toggle flips from a tap on its label, and back.
  Tap(At("Slow motion", {0.8f, 0.5f}));
  Tap(At("Slow motion", {0.1f, 0.5f}));
  EXPECT_EQ(Reports(), (Lines{"slow motion true", "slow motion false"}));

  // The slider follows a drag to its left end; its label shows the value.
  Drag(At("Volume"), At("Volume", {-0.2f, 0.5f}));
  Lines volume = Reports();
  ASSERT_FALSE(volume.empty());
  EXPECT_EQ(volume.back(), "volume 0");
  EXPECT_TRUE(Shows("0"));
  EXPECT_FALSE(Shows("80"));

  // A text field takes typed text; the edit ends on Enter.
  Tap(At("Name"));
  driver().Type("Crate tower\n");
  EXPECT_EQ(Reports(), (Lines{"name Crate tower"}));
  EXPECT_TRUE(Shows("Crate tower"));

  // A number field takes a number, and refuses text that is none, showing the last value again.
  Tap(At("Mass"));
  driver().Type("7.25\n");
  EXPECT_EQ(Reports(), (Lines{"mass 7.25"}));
  Tap(At("Mass"));
  driver().Type("-.\n");
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(Shows("7.25"));

  // The drop-down opens over everything: what is under its list cannot be reached meanwhile.
  Tap(At("Weather"));
  ASSERT_TRUE(Control("Item 2: Snow"));
  EXPECT_FALSE(Control("Play"));
  Tap(At("Item 2: Snow"));
  EXPECT_EQ(Reports(), (Lines{"weather 2"}));
  EXPECT_FALSE(Control("Item 2: Snow"));
  EXPECT_TRUE(Shows("Snow"));

  // Dragging past the square's top-left corner picks white; the hex code follows.
  Drag(At("SaturationValue"), At("SaturationValue", {-1, 2}));
  Lines colour = Reports();
  ASSERT_FALSE(colour.empty());
  EXPECT_EQ(colour.back(), "colour #ffffff");
  EXPECT_TRUE(Shows("#ffffff"));
  // Full saturation at half value, then the hue bar's bottom (red): a dark red.
  Drag(At("SaturationValue"), At("SaturationValue", {1, 0.5f}));
  Drag(At("Hue"), At("Hue", {0.5f, -1}));
  colour = Reports();
  ASSERT_FALSE(colour.empty());
  EXPECT_EQ(colour.back(), "colour #800000");

  // The list scrolls on a drag that starts on a row without clicking it, until its last row shows.
  ASSERT_FALSE(Control("Item 9"));
  Vec2 row = At("Item 1");
  Drag(row, row + Vec2(0, 600));
  std::string error;
  ASSERT_TRUE(driver().Wait(1, &error)) << error;
  EXPECT_TRUE(Reports().empty());
  ASSERT_TRUE(Control("Item 9"));
  EXPECT_FALSE(Control("Item 1"));
  Tap(At("Item 9"));
  EXPECT_EQ(Reports(), (Lines{"Item 9"}));

  // Closing the window leaves nothing to reach.
  Tap(At("Close"));
  driver().RunFrame();
  EXPECT_TRUE(driver().Controls().empty());
}

// The list names each control once with its label and a rectangle on screen; a row half scrolled
// out of its list shows as the part that can be pressed.
TEST_F(GalleryDriverTest, ControlsCarryLabelsAndOnlyTheirUnclippedPart) {
  std::vector<UiControl> controls = driver().Controls();
  auto find = [&](std::string_view name) {
    return std::find_if(controls.begin(), controls.end(), [&](const UiControl& c) { return c.name == name; });
  };
  ASSERT_NE(find("Settings"), controls.end());
  EXPECT_EQ(find("Settings")->label, "Settings");
  EXPECT_EQ(find("Volume")->label, "Volume");  // beside the track
  EXPECT_EQ(find("Close")->label, "");         // an icon alone
  EXPECT_EQ(find("Weather")->label, "Clear");  // the chosen option
  auto first = find("Item 1"), third = find("Item 3");
  ASSERT_NE(third, controls.end());
  EXPECT_LT(third->rect.w, first->rect.w);       // cut at the list's frame
  EXPECT_EQ(find("Item 4"), controls.end());     // wholly below it
  const float touchTarget = 96 * 720.0f / 1080;  // the theme's target in pixels at this screen
  for (const UiControl& c : controls) {
    if (!c.name.starts_with("Item ")) {  // list rows may be cut at the list's frame
      EXPECT_GE(std::min(c.rect.z, c.rect.w), touchTarget - 0.5f) << c.name;
    }
    EXPECT_GE(c.rect.x, 0) << c.name;
    EXPECT_GE(c.rect.y, 0) << c.name;
    EXPECT_LE(c.rect.x + c.rect.z, 1280.5f) << c.name;
    EXPECT_LE(c.rect.y + c.rect.w, 720.5f) << c.name;
  }

  // The line protocol answers the same list, with the texts and the scene.
  rapidjson::Document answer;
  answer.Parse(HandleRequest(driver(), R"({"do":"ui"})").c_str());
  ASSERT_TRUE(answer.IsObject() && answer["ok"].GetBool());
  EXPECT_STREQ(answer["scene"].GetString(), "UiGallery");
  ASSERT_EQ(answer["controls"].Size(), controls.size());
  const auto& settings =
      answer["controls"][static_cast<rapidjson::SizeType>(find("Settings") - controls.begin())];
  EXPECT_STREQ(settings["label"].GetString(), "Settings");
  EXPECT_EQ(settings["rect"].Size(), 4u);
  EXPECT_FLOAT_EQ(settings["rect"][2].GetFloat(), find("Settings")->rect.z);
  bool showsHeading = false;
  for (const auto& text : answer["texts"].GetArray())
    showsHeading |= text.GetString() == std::string("Buttons");
  EXPECT_TRUE(showsHeading);
}

}  // namespace
}  // namespace kb
