// The chip editor's palette search and folds, and the board's pan and pinch limits.
#include <gtest/gtest.h>

#include "chip_fixture.h"
#include "devices/chips/gate_drag.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using ChipEditorScreenTest = ChipEditorTest;

// Looked up afresh on each call. An editor with a palette must exist, since both pointers are
// dereferenced as they are.
GateMenu& Palette() {
  return *GlobalVSEditor::globalVSEditor->Object().GetInChildren<GateMenu>();
}

// Goes by each entry's own active flag, whatever its parents' state, and returns the names in list
// order.
std::vector<std::string> ShownSearchEntries() {
  std::vector<std::string> shown;
  for (const GateSpawn& entry : Palette().localGatesList)
    if (entry.gate->ActiveSelf()) shown.push_back(entry.name);
  return shown;
}

// An unknown name records a failure and falls back to the first category, because a reference has
// to be returned; the list must not be empty.
GateMenuType& Category(const std::string& name) {
  for (const Ref<SceneObject>& entry : Palette().localGatesTypesList)
    if (entry->name == name) return *entry->Get<GateMenuType>();
  ADD_FAILURE() << "no category " << name;
  return *Palette().localGatesTypesList.front()->Get<GateMenuType>();
}

// The first gate stands for the whole category, so the container needs at least one child.
bool Unfolded(GateMenuType& category) {
  return category.container->Child(0).ActiveSelf();
}

TEST_F(ChipEditorScreenTest, SearchShowsMatchingGatesAndClearingBringsBackTheFolds) {
  Category("Maths").toggle->SetIsOn(false);
  EXPECT_FALSE(Unfolded(Category("Maths")));

  Palette().Search("VAL");
  EXPECT_EQ(ShownSearchEntries(), std::vector<std::string>{"Input value"}) << "case does not matter";
  for (const Ref<SceneObject>& entry : Palette().localGatesTypesList) EXPECT_FALSE(entry->ActiveSelf());
  Palette().Search("zzz");
  EXPECT_TRUE(ShownSearchEntries().empty());

  // An empty search hides the search entries and brings the categories back. Maths was folded
  // before the search and Values was not, so together they show that the folds were kept and not
  // reset.
  Palette().Search("");
  EXPECT_TRUE(ShownSearchEntries().empty());
  for (const Ref<SceneObject>& entry : Palette().localGatesTypesList) EXPECT_TRUE(entry->ActiveSelf());
  EXPECT_FALSE(Unfolded(Category("Maths"))) << "still folded as before";
  EXPECT_TRUE(Unfolded(Category("Values")));
}

TEST_F(ChipEditorScreenTest, TheBoardPansAndZoomsWithinItsLimits) {
  SceneObject& content = *Gates().ParentPtr();
  GateContainerMove& mover = *content.Get<GateContainerMove>();
  const Vec2 from(900, 500);
  mover.BeginDrag(from);
  // The drag goes far past the limit on purpose: each axis is clamped to 5000 either way. The next
  // one runs to the opposite corner within the same gesture.
  mover.Drag(from + Vec2(100000, -100000));
  EXPECT_EQ(mover.rectTransform->anchoredPosition, Vec2(5000, -5000));
  mover.Drag(from - Vec2(100000, -100000));
  EXPECT_EQ(mover.rectTransform->anchoredPosition, Vec2(-5000, 5000));

  // Two fingers 400 pixels apart close to 300: 100 pixels in shrinks the board by 0.3.
  Touch(0, Input::Injected::Down, {700, 500});
  Touch(1, Input::Injected::Down, {1100, 500});
  Touch(1, Input::Injected::Move, {1000, 500});
  EXPECT_NEAR(content.LocalScale().x, 0.7f, 1e-4f);
  // The fingers close from 300 to 20 pixels. At 0.003 per pixel that takes 0.84 from 0.7, which
  // would be negative, so the lower limit holds.
  Touch(1, Input::Injected::Move, {720, 500});
  EXPECT_FLOAT_EQ(content.LocalScale().x, GateContainerMove::kMinZoom);
  Touch(1, Input::Injected::Move, {1900, 500});
  EXPECT_FLOAT_EQ(content.LocalScale().x, GateContainerMove::kMaxZoom) << "never larger than 1";
  // Both fingers are lifted so that no touch stays down when the test ends.
  Touch(1, Input::Injected::Up, {1900, 500});
  Touch(0, Input::Injected::Up, {700, 500});
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
Vec2 CentreOf(const SceneObject& o) {
  const auto corners = o.Get<RectTransform>()->WorldCorners();
  return (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
}

TEST_F(ChipEditorScreenTest, ATapOnAPaletteButtonPutsTheGateInTheMiddleOfTheBoard) {
  const SceneObject& button = Category("Maths").container->Child(0);
  Touch(0, Input::Injected::Down, CentreOf(button));
  // Released where it was pressed, which makes it a tap and not a drag of the gate.
  Touch(0, Input::Injected::Up, CentreOf(button));
  Frames(2);
  ASSERT_EQ(Gates().ChildCount(), 1);
  // The parent of Gates() is the content that pans and zooms, so the bounds are taken from the
  // object above it.
  const RectTransform& board = *Gates().ParentPtr()->ParentPtr()->Get<RectTransform>();
  for (Vec3 corner : Gates().Child(0).Get<RectTransform>()->WorldCorners())
    EXPECT_TRUE(board.ContainsScreenPoint(nullptr, Vec2(corner)))
        << "wholly on the board, not behind the palette";
  // The new gate must also be registered with the holder, not just appear as a child on the board.
  EXPECT_EQ(Holder().gatesInContainer.size(), 1u);
}

}  // namespace
}  // namespace kb
