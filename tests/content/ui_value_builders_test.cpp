#include <cmath>
#include <limits>

#include "../platform/ui_test_util.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "platform/render/atlas.h"
#include "platform/ui/font.h"

namespace kb {
namespace {

// The interface draws from pages of its own, so its draws batch alike whatever the game loaded
// first: here a page-filling picture of the game's comes before the interface's pictures.
TEST(AtlasGroupTest, InterfacePicturesShareTheirOwnPagesWhateverCameFirst) {
  Atlas& atlas = Atlas::Get();
  std::shared_ptr<AtlasSlot> game = atlas.Place(Picture(Atlas::kPageSize - 8, Atlas::kPageSize - 8));
  ASSERT_TRUE(game);
  std::shared_ptr<AtlasSlot> mark = atlas.Place(Picture(4, 4), AtlasGroup::Interface);
  ASSERT_TRUE(mark);
  const Sprite& panel = GameSprite("ui/panel");
  const Sprite& crate = GameSprite("misc/crate");
  ASSERT_TRUE(panel && crate);
  int page = atlas.White(AtlasGroup::Interface).page;
  EXPECT_EQ(atlas.GroupOf(page), AtlasGroup::Interface);
  EXPECT_EQ(panel.Slot()->page, page);
  EXPECT_EQ(mark->page, page);
  Font* regular = Font::Regular();
  Font* bold = Font::Bold();
  if (regular && bold) {  // both faces fill one glyph page: headings batch with labels
    ASSERT_NE(regular->GetGlyph('A', 30), nullptr);
    ASSERT_NE(bold->GetGlyph('A', 30), nullptr);
    EXPECT_EQ(regular->PageSlot().page, page);
    EXPECT_EQ(&bold->PageSlot(), &regular->PageSlot());
  }
  // The game's pictures, its own white pixel included, never take interface room.
  EXPECT_EQ(atlas.GroupOf(game->page), AtlasGroup::World);
  EXPECT_EQ(atlas.GroupOf(crate.Slot()->page), AtlasGroup::World);
  EXPECT_EQ(atlas.GroupOf(atlas.White().page), AtlasGroup::World);
  EXPECT_EQ(atlas.GroupOf(atlas.Place(Picture(4, 4))->page), AtlasGroup::World);
}

class UiValueBuildersTest : public UiTest {
 protected:
  ui::NumberField& Number(double value) {
    Ref<SceneObject> canvas = ui::ScreenCanvas(World::Get().Create("Camera"));
    ui::NumberField& number =
        ui::NumberInput(canvas, "Mass", value, [this](double v) { heard_.push_back(v); });
    Layout();
    return number;
  }
  std::vector<double> heard_;
};

// Typed text is worked out as arithmetic when the edit ends; what is no finite number brings the
// last value back, silently, since a typing slip is not a fault.
TEST_F(UiValueBuildersTest, NumberFieldWorksOutTypedTextAndRefusesWhatIsNoNumber) {
  struct Case {
    const char* typed;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"7.25", 7.25, "7.25"},    {"-3", -3, "-3"},   {"2*3+1", 7, "7"},   {".5", 0.5, "0.5"},
      {"1/3", 1.0 / 3, "0.333"}, {"", 12.5, "12.5"}, {"-", 12.5, "12.5"}, {"1/0", 12.5, "12.5"},
      {"abc", 12.5, "12.5"},     {"-0", 0, "0"},
  };
  for (const Case& c : cases) {
    ui::NumberField& number = Number(12.5);
    number.TakeText(c.typed);
    EXPECT_DOUBLE_EQ(number.Value(), c.value) << c.typed;
    EXPECT_EQ(number.field->GetText(), c.shown) << c.typed;
    World::Get().Reset(3);
  }
}

TEST_F(UiValueBuildersTest, NumberFieldRefusesNonFiniteValuesAndClamps) {
  ui::NumberField& number = Number(2);
  int warnings = 0;
  int sink = Log::AddSink([&](LogType type, std::string_view) { warnings += type == LogType::Warning; });
  number.SetValue(std::numeric_limits<double>::quiet_NaN());
  number.SetValue(std::numeric_limits<double>::infinity());
  Log::RemoveSink(sink);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(number.Value(), 2);
  EXPECT_TRUE(heard_.empty());  // nothing changed, nothing raised
  number.max = 10;
  number.SetValue(50);
  EXPECT_EQ(number.Value(), 10);
  EXPECT_EQ(number.field->GetText(), "10");
  number.SetValueWithoutNotify(4);
  EXPECT_EQ(heard_, std::vector<double>{10});
}

}  // namespace
}  // namespace kb
