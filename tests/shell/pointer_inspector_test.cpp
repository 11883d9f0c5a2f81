// The pointer inspector: the element under the pointer is painted black and named, the one before
// gets its own colour back, and turned off it leaves nothing black.
#include "shell/pointer_inspector.h"
#include "../platform/ui_test_util.h"

namespace kb {
namespace {

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 0.5f);

class PointerInspectorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject& canvas = CreateCanvas("Canvas");
    canvas.Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    left_ = Element("Left", canvas, -200, kRed);    // 340..540 x 310..410
    right_ = Element("Right", canvas, 200, kBlue);  // 740..940 x 310..410
    SceneObject& label = CreateUiObject("Label", canvas.Self());
    Text& text = label.Add<Text>();
    text.raycastTarget = false;
    inspector_ = &label.Add<GetPoinerTarget>();
    inspector_->text = &text;
    Layout();
  }
  static Ref<SceneObject> Element(const char* name, SceneObject& canvas, float x, Color color) {
    SceneObject& o = Box(name, canvas.Self(), {200, 100});
    o.Get<RectTransform>()->anchoredPosition = {x, 0};
    o.Add<Image>().color = color;
    return o.Self();
  }
  static Color ColorOf(const Ref<SceneObject>& o) { return o->Get<Image>()->color; }
  std::string Shown() const { return inspector_->text->text; }
  static constexpr Vec2 kOverLeft{440, 360}, kOverRight{840, 360}, kOverNothing{640, 600};
  Ref<SceneObject> left_, right_;
  Ref<GetPoinerTarget> inspector_;
};

TEST_F(PointerInspectorTest, PaintsWhatIsUnderThePointerAndGivesTheLastOneItsColourBack) {
  inspector_->Inspect(kOverLeft);
  EXPECT_EQ(ColorOf(left_), Color::Black());
  EXPECT_EQ(Shown(), "Left");
  // Still over it: its own colour is kept, not the black it now shows.
  inspector_->Inspect(kOverLeft);
  EXPECT_EQ(inspector_->lastColor, kRed);
  inspector_->Inspect(kOverRight);
  EXPECT_EQ(ColorOf(left_), kRed);
  EXPECT_EQ(ColorOf(right_), Color::Black());
  EXPECT_EQ(Shown(), "Right");
  // Over nothing the last one stays marked.
  inspector_->Inspect(kOverNothing);
  EXPECT_EQ(ColorOf(right_), Color::Black());
  EXPECT_EQ(Shown(), "Right");
  inspector_->Inspect(kOverLeft);
  EXPECT_EQ(ColorOf(right_), kBlue) << "alpha included";
}

TEST_F(PointerInspectorTest, AnElementGoneOrStrippedMeanwhileIsPassedOver) {
  inspector_->Inspect(kOverLeft);
  World::Get().Destroy(left_);
  Layout();
  inspector_->Inspect(kOverRight);
  EXPECT_EQ(ColorOf(right_), Color::Black());
  EXPECT_EQ(Shown(), "Right");
  // Its image removed, the element keeps nothing to restore; the next one is still marked.
  World::Get().Destroy(Ref<Component>(right_->Get<Image>()));
  Ref<SceneObject> again = Element("Again", *right_->Parent(), -200, kRed);
  Layout();
  inspector_->Inspect(kOverLeft);
  EXPECT_EQ(ColorOf(again), Color::Black());
  EXPECT_EQ(Shown(), "Again");
}

TEST_F(PointerInspectorTest, TurnedOffItLeavesNothingBlack) {
  inspector_->Inspect(kOverRight);
  inspector_->Object().SetActive(false);
  EXPECT_EQ(ColorOf(right_), kBlue);
  EXPECT_EQ(Shown(), "");
  // On again, the same element is painted afresh.
  inspector_->Object().SetActive(true);
  inspector_->Inspect(kOverRight);
  EXPECT_EQ(ColorOf(right_), Color::Black());
}

}  // namespace
}  // namespace kb
