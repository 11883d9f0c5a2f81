#include "platform/input/input.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_util.h"

namespace kb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRowHeight = 80;
constexpr int kRows = 20;  // 1600 units of list in a 400-unit view

// Pixels are canvas units here: the canvas is at constant pixel size on a 1280x720 screen.
class UiControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Input::Get().Reset();
    Input::Get().SetScreenSize({1280, 720});
    canvas_ = &CreateCanvas("Canvas");
    canvas_->Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  }
  void TearDown() override {
    Input::Get().Reset();
    UiTest::TearDown();
  }
  // A vertical list of buttons, centred: the view spans 440..840 x 160..560.
  ScrollRect& List(Ref<SceneObject> parent, bool horizontal = false, bool vertical = true) {
    ScrollRect& list = CreateScrollView("List", parent, {400, 400}, horizontal, vertical);
    list.content->Object().Add<VerticalLayoutGroup>();
    for (int i = 0; i < kRows; i++) {
      SceneObject& b = CreateUiObject("Button", list.content->ObjectRef());
      b.Add<Image>();
      b.Add<Button>().onClick.Subscribe([this] { clicks_++; });
      b.Add<LayoutElement>().preferredHeight = kRowHeight;
    }
    return list;
  }
  // One finger pressed at `from`, moved in equal steps a frame apart to `to`, then lifted there.
  void Drag(Vec2 from, Vec2 to, int steps, int finger = 0) {
    Input::Get().InjectTouch(finger, Input::Injected::Down, from);
    World::Get().Frame(kFrame);
    for (int i = 1; i <= steps; i++) {
      Input::Get().InjectTouch(finger, Input::Injected::Move, glm::mix(from, to, float(i) / steps));
      World::Get().Frame(kFrame);
    }
    Input::Get().InjectTouch(finger, Input::Injected::Up, to);
    World::Get().Frame(kFrame);
  }
  static void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) World::Get().Frame(kFrame);
  }
  SceneObject* canvas_ = nullptr;
  int clicks_ = 0;
};

TEST_F(UiControlsTest, VerticalDragGlidesOnAndStopsUnlessDecelerationIsZero) {
  for (float rate : {0.135f, 0.0f}) {
    World::Get().Reset(3);
    SetUp();
    ScrollRect& list = List(canvas_->Self());
    list.decelerationRate = rate;
    std::vector<Vec2> changes;
    list.onValueChanged.Subscribe([&](Vec2 p) { changes.push_back(p); });
    Layout();
    Drag({640, 300}, {640, 500}, 10);  // 20 px a frame, upwards: the list shows later rows
    float released = list.content->anchoredPosition.y;
    EXPECT_GT(released, 150) << rate;
    EXPECT_EQ(clicks_, 0);
    World::Get().Frame(kFrame);
    if (rate > 0) {
      EXPECT_GT(list.content->anchoredPosition.y, released + 5) << "glides on after release";
      Run(5);
      EXPECT_EQ(list.Velocity(), Vec2(0));
      float settled = list.content->anchoredPosition.y;
      Run(0.5f);
      EXPECT_EQ(list.content->anchoredPosition.y, settled) << "stopped";
    } else {
      EXPECT_EQ(list.content->anchoredPosition.y, released) << "stops at once";
      EXPECT_EQ(list.Velocity(), Vec2(0));
    }
    ASSERT_FALSE(changes.empty());
    EXPECT_LT(changes.back().y, 1) << "left the top";
    EXPECT_EQ(changes.back(), list.NormalizedPosition());
  }
}

// Pulled down past the top of the list: clamped holds at the edge, elastic gives a little and
// springs back after release.
TEST_F(UiControlsTest, ClampedHoldsTheEdgeAndElasticSpringsBack) {
  ScrollRect& list = List(canvas_->Self());
  list.movementType = MovementType::Clamped;
  Layout();
  Drag({640, 500}, {640, 350}, 10);
  EXPECT_EQ(list.content->anchoredPosition.y, 0);
  EXPECT_EQ(list.NormalizedPosition().y, 1);

  list.movementType = MovementType::Elastic;
  Input::Get().InjectTouch(0, Input::Injected::Down, {640, 500});
  World::Get().Frame(kFrame);
  for (float y = 480; y >= 350; y -= 10) {
    Input::Get().InjectTouch(0, Input::Injected::Move, {640, y});
    World::Get().Frame(kFrame);
  }
  float stretched = list.content->anchoredPosition.y;
  EXPECT_LT(stretched, -20);
  EXPECT_GT(stretched, -150) << "stretches less than the finger moved";
  Input::Get().InjectTouch(0, Input::Injected::Up, {640, 350});
  Run(1);
  EXPECT_NEAR(list.content->anchoredPosition.y, 0, 0.01f);
  EXPECT_EQ(list.Velocity(), Vec2(0));
}

// A vertical list inside a horizontal pager: sideways drags page, vertical ones scroll the list,
// and neither clicks the button they began on. A tap does click it.
TEST_F(UiControlsTest, SidewaysDragLeavesTheListForThePagerAndTapsStillClick) {
  ScrollRect& pager = CreateScrollView("Pager", canvas_->Self(), {400, 400}, true, false);
  pager.content->Object().Add<HorizontalLayoutGroup>();
  for (int page = 0; page < 2; page++) {
    ScrollRect& list = List(pager.content->ObjectRef());
    LayoutElement& size = list.Object().Add<LayoutElement>();
    size.preferredWidth = size.preferredHeight = 400;
  }
  ScrollRect& first = *pager.content->Object().Children()[0]->Get<ScrollRect>();
  Layout();
  Layout();

  Drag({700, 400}, {560, 410}, 7);  // mostly leftwards
  EXPECT_LT(pager.content->anchoredPosition.x, -100);
  EXPECT_NEAR(first.content->anchoredPosition.y, 0, 0.01f);
  EXPECT_EQ(clicks_, 0);

  pager.SetNormalizedPosition({0, 0});
  pager.inertia = false;
  Drag({640, 300}, {650, 450}, 5);  // mostly upwards
  EXPECT_GT(first.content->anchoredPosition.y, 100);
  EXPECT_NEAR(pager.content->anchoredPosition.x, 0, 0.01f);
  EXPECT_EQ(clicks_, 0);

  first.StopMovement();
  Drag({640, 400}, {643, 402}, 2);  // within the drag threshold: a tap
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiControlsTest, BadSettingsAreRepaired) {
  ScrollRect& list = List(canvas_->Self());
  list.decelerationRate = NAN;
  list.elasticity = -1;
  list.SetVelocity({INFINITY, 0});
  list.SetNormalizedPosition({NAN, 0});
  Layout();
  EXPECT_TRUE(std::isfinite(list.decelerationRate));
  EXPECT_GT(list.elasticity, 0);
  EXPECT_EQ(list.Velocity(), Vec2(0));
  EXPECT_EQ(list.content->anchoredPosition, Vec2(0));
}

// The picker spans 390..890 x 210..510; its square 390..740 across, its hue bar 760..810.
TEST_F(UiControlsTest, ColorPickerPicksByDragAndRoundTripsASetColor) {
  ColorPicker& picker = CreateColorPicker("Picker", canvas_->Self(), {500, 300}, Color(1, 0, 0, 1));
  std::vector<Color> changes;
  picker.onColorChanged.Subscribe([&](Color c) { changes.push_back(c); });
  Layout();
  // Pressed near a corner, dragged to half saturation and a quarter value.
  Drag({400, 500}, {390 + 0.5f * 350, 210 + 0.25f * 300}, 4);
  EXPECT_TRUE(picker.GetColor().NearlyEquals(Color(0.25f, 0.125f, 0.125f, 1))) << picker.GetColor().r;
  // A tap a third of the way up the bar turns the hue to green.
  Drag({785, 310}, {785, 310}, 0, 3);
  EXPECT_TRUE(picker.GetColor().NearlyEquals(Color(0.125f, 0.25f, 0.125f, 1)));
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes.back(), picker.GetColor());

  size_t raised = changes.size();
  const Color set[] = {Color(0.2f, 0.6f, 0.9f, 0.5f), Color(1, 1, 0, 1), Color(0.5f, 0.5f, 0.5f, 1)};
  for (Color c : set) {
    picker.SetColor(c);
    EXPECT_TRUE(picker.GetColor().NearlyEquals(c)) << c.r << " " << c.g << " " << c.b;
  }
  float hue = picker.Hue();
  picker.SetColor(Color::Black());
  picker.SetColor({NAN, 0, 0, 1});
  EXPECT_EQ(picker.Hue(), hue) << "black and grey keep the hue";
  EXPECT_EQ(picker.GetColor(), Color::Black());
  EXPECT_EQ(changes.size(), raised) << "setters are silent";
  Layout();
  EXPECT_EQ(picker.saturationValueImage->sprite.Rect().width, 350) << "painted at its pixel size";
}

}  // namespace
}  // namespace kb
