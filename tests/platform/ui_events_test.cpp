#include "ui_test_util.h"

namespace kb {
namespace {

// Records the drags it takes, as a scroll view would.
class DragRecorder : public Component, public DragHandler {
 public:
  int begins = 0, drags = 0, ends = 0;
  void OnBeginDrag(const PointerEvent&) override { begins++; }
  void OnDrag(const PointerEvent&) override { drags++; }
  void OnEndDrag(const PointerEvent&) override { ends++; }
};

class UiEventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = &CreateCanvas("Canvas");
    canvas_->Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    list_ = &Box("List", canvas_->Self(), {400, 400});  // centred: 440..840 x 160..560
    list_->Add<Image>();
    list_->Add<RectMask>();
    drags_ = &list_->Add<DragRecorder>();
    button_ = &Box("Button", list_->Self(), {200, 100});  // 540..740 x 310..410
    button_->Add<Image>();
    button_->Add<Button>().onClick.Subscribe([this] { clicks_++; });
    Layout();
  }
  void Finger(std::vector<Vec2> path) {
    for (Vec2 p : path) {
      PointerSample s{0, p};
      EventSystem::Get().Process(std::span(&s, 1));
    }
    EventSystem::Get().Process({});
  }
  SceneObject *canvas_ = nullptr, *list_ = nullptr, *button_ = nullptr;
  DragRecorder* drags_ = nullptr;
  int clicks_ = 0;
};

TEST_F(UiEventsTest, HitTestListsFrontToBackAndSkipsClippedParts) {
  std::vector<Graphic*> hits = EventSystem::Get().RaycastAll({640, 360});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0]->Object(), button_);
  EXPECT_EQ(&hits[1]->Object(), list_);
  // Moved half out of the list, the button's outer half is clipped away: nothing there is hit.
  button_->Get<RectTransform>()->anchoredPosition = {250, 0};  // 790..990
  Layout();
  EXPECT_FALSE(EventSystem::Get().IsPointerOverUI({900, 360}));
  EXPECT_EQ(&EventSystem::Get().RaycastAll({800, 360})[0]->Object(), button_);
  button_->Get<Image>()->raycastTarget = false;
  EXPECT_EQ(&EventSystem::Get().RaycastAll({800, 360})[0]->Object(), list_);
}

TEST_F(UiEventsTest, TapClicksAndDragDoesNot) {
  Finger({{640, 360}, {642, 361}});  // within the drag threshold
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(drags_->begins, 0);
  // A second tap clicks again; a disabled button takes the tap but does not click.
  Finger({{640, 360}, {640, 360}});
  button_->Get<Button>()->SetInteractable(false);
  Finger({{640, 360}});
  EXPECT_EQ(clicks_, 2);
  button_->Get<Button>()->SetInteractable(true);
  // A vertical drag that begins on the button reaches the list, and is no click.
  Finger({{640, 360}, {640, 380}, {640, 420}});
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(drags_->begins, 1);
  EXPECT_EQ(drags_->drags, 2);
  EXPECT_EQ(drags_->ends, 1);
  EXPECT_FALSE(button_->Get<Button>()->IsPressed());
}

TEST_F(UiEventsTest, DestroyedTargetsAndBadPointsAreHarmless) {
  PointerSample down{0, {640, 360}};
  EventSystem::Get().Process(std::span(&down, 1));
  World::Get().Destroy(button_->Self());
  World::Get().Step();  // destroys at its end
  PointerSample moved{0, {640, 420}}, bad{1, {NAN, 0}};
  PointerSample both[] = {moved, bad};
  EventSystem::Get().Process(both);
  EventSystem::Get().Process({});
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(EventSystem::Get().IsPointerOverUI({INFINITY, 0}));
}

}  // namespace
}  // namespace kb
