#include "platform/input/input.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_util.h"

namespace kb {
namespace {

using Injected = Input::Injected;

// Controls on a pixel-for-pixel canvas, worked only by injected touches and keys through whole
// frames, as a player's fingers would.
class UiWidgetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Input::Get().Reset();
    canvas_ = &CreateCanvas("Canvas");
    canvas_->Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  }
  void TearDown() override {
    Input::Get().Reset();
    UiTest::TearDown();
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  static void Tap(Vec2 at) {
    Input::Get().InjectTouch(0, Injected::Down, at);
    Frames();
    Input::Get().InjectTouch(0, Injected::Up, at);
    Frames(2);
  }
  static void Drag(std::vector<Vec2> path) {
    Input::Get().InjectTouch(0, Injected::Down, path.front());
    Frames();
    for (size_t i = 1; i < path.size(); i++) {
      Input::Get().InjectTouch(0, Injected::Move, path[i]);
      Frames();
    }
    Input::Get().InjectTouch(0, Injected::Up, path.back());
    Frames(2);
  }
  static void Type(std::string_view utf8) {
    Input::Get().InjectText(utf8);
    Frames();
  }
  static void Press(Key key, int times = 1) {
    for (int i = 0; i < times; i++) {
      Input::Get().InjectKey(key, true);
      Frames();
      Input::Get().InjectKey(key, false);
      Frames();
    }
  }
  // A box centred on the screen's centre (640, 360) plus `offset`.
  SceneObject& Widget(const char* name, Vec2 size, Vec2 offset = Vec2(0)) {
    SceneObject& o = Box(name, canvas_->Self(), size);
    o.Get<RectTransform>()->anchoredPosition = offset;
    o.Add<Image>();
    return o;
  }
  SceneObject* canvas_ = nullptr;
};

TEST_F(UiWidgetsTest, ToggleTapFlipsOnceAndGroupStaysExclusive) {
  SceneObject& a = Widget("A", {100, 100}, {-100, 0});  // 490..590
  SceneObject& b = Widget("B", {100, 100}, {100, 0});   // 690..790
  SceneObject& check = Box("Check", a.Self(), {60, 60});
  Toggle& ta = a.Add<Toggle>();
  ta.graphic = Ref<Graphic>(&check.Add<Image>());
  Toggle& tb = b.Add<Toggle>();
  std::vector<bool> heardA, heardB;
  ta.onValueChanged.Subscribe([&](bool on) { heardA.push_back(on); });
  tb.onValueChanged.Subscribe([&](bool on) { heardB.push_back(on); });
  Frames();
  EXPECT_FALSE(check.Get<Image>()->IsEnabled());  // the check mark shows only while on
  Tap({540, 360});
  EXPECT_TRUE(ta.IsOn());
  EXPECT_TRUE(check.Get<Image>()->IsEnabled());
  EXPECT_EQ(heardA, std::vector<bool>{true});

  // Grouped: turning B on turns A off, each telling its listeners once; tapping the one that is on
  // leaves it on.
  Ref<SceneObject> groupObject = World::Get().Create("Group");
  ToggleGroup& group = groupObject->Add<ToggleGroup>();
  for (Toggle* t : {&ta, &tb}) {
    t->group = Ref<ToggleGroup>(&group);
    t->SetEnabled(false);
    t->SetEnabled(true);
  }
  Tap({740, 360});
  EXPECT_TRUE(tb.IsOn());
  EXPECT_FALSE(ta.IsOn());
  EXPECT_EQ(heardA, (std::vector<bool>{true, false}));
  EXPECT_EQ(heardB, std::vector<bool>{true});
  Tap({740, 360});
  EXPECT_TRUE(tb.IsOn());
  EXPECT_EQ(heardB.size(), 1u);

  // Silent setters change the state (and the group's others) without a word.
  ta.SetIsOnWithoutNotify(true);
  EXPECT_FALSE(tb.IsOn());
  EXPECT_EQ(heardA.size(), 2u);
  EXPECT_EQ(heardB.size(), 1u);
}

TEST_F(UiWidgetsTest, SliderFollowsTheFingerClampsAndSnaps) {
  SceneObject& s = Widget("Slider", {400, 40});  // 440..840 x 340..380
  SceneObject& area = Box("Handle Area", s.Self(), {0, 0});
  area.Get<RectTransform>()->Stretch();
  SceneObject& handle = Box("Handle", area.Self(), {30, 40});
  SceneObject& fill = Box("Fill", s.Self(), {0, 0});
  fill.Get<RectTransform>()->Stretch();
  Slider& slider = s.Add<Slider>();
  slider.handleRect = Ref<RectTransform>(handle.Get<RectTransform>());
  slider.fillRect = Ref<RectTransform>(fill.Get<RectTransform>());
  slider.SetRange(0, 10);
  std::vector<float> heard;
  slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
  Frames();

  // A press anywhere on the bar sets the value there; dragging past the end clamps.
  Drag({{540, 360}, {640, 360}, {1000, 360}});
  EXPECT_FLOAT_EQ(slider.Value(), 10);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(heard[0], 2.5f);
  EXPECT_FLOAT_EQ(heard[1], 5);
  EXPECT_FLOAT_EQ(handle.Get<RectTransform>()->anchorMin.x, 1);
  EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->anchorMax.x, 1);

  // Whole numbers snap; a right-to-left slider reads from the other end.
  slider.SetWholeNumbers(true);
  slider.direction = SliderDirection::RightToLeft;
  Tap({561, 360});  // 30.25% from the left
  EXPECT_FLOAT_EQ(slider.Value(), 7);
  EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->anchorMin.x, 0.3f);

  // Silent and refused values.
  heard.clear();
  slider.SetValueWithoutNotify(3);
  slider.SetValue(NAN);
  slider.SetRange(NAN, 5);
  EXPECT_FLOAT_EQ(slider.Value(), 3);
  EXPECT_TRUE(heard.empty());
}

class UiInputFieldTest : public UiWidgetsTest {
 protected:
  void SetUp() override {
    UiWidgetsTest::SetUp();
    SceneObject& o = Widget("Field", {400, 60});  // 440..840 x 330..390
    SceneObject& label = Box("Text", o.Self(), {0, 0});
    label.Get<RectTransform>()->Stretch();
    field_ = &o.Add<InputField>();
    field_->textComponent = Ref<Text>(&label.Add<Text>());
    field_->textComponent->raycastTarget = false;
    field_->onValueChanged.Subscribe([this](std::string s) { changes_.push_back(s); });
    field_->onEndEdit.Subscribe([this](std::string s) { ends_.push_back(s); });
    field_->onSubmit.Subscribe([this](std::string s) { submits_.push_back(s); });
    Widget("Elsewhere", {100, 100}, {0, 200});
    Frames();
  }
  InputField* field_ = nullptr;
  std::vector<std::string> changes_, ends_, submits_;
};

TEST_F(UiInputFieldTest, TypesEditsWithKeysAndEndsOnEnter) {
  Type("ignored");  // not focused yet
  Tap({640, 360});
  ASSERT_TRUE(field_->IsFocused());
  Type("Größe");
  Press(Key::Left, 2);
  Press(Key::Backspace);  // the caret stood before 'ß': the two-byte 'ö' goes whole
  EXPECT_EQ(field_->GetText(), "Grße");
  Type("oe");
  Press(Key::Home);
  Press(Key::Delete);
  Press(Key::End);
  Type("!");
  EXPECT_EQ(field_->GetText(), "roeße!");
  EXPECT_EQ(field_->CaretPosition(), 6u);
  EXPECT_EQ(field_->textComponent->text, "roeße!");
  EXPECT_EQ(changes_.back(), "roeße!");
  // Told once per edit: each frame's typing, the backspace and the delete.
  EXPECT_EQ(changes_.size(), 5u);

  // A tap on the text places the caret there (the start here); Enter submits and ends the edit.
  Tap({442, 360});
  EXPECT_EQ(field_->CaretPosition(), 0u);
  Press(Key::Enter);
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_EQ(submits_, std::vector<std::string>{"roeße!"});
  EXPECT_EQ(ends_, std::vector<std::string>{"roeße!"});

  // Silent setter: shown, not told.
  field_->SetTextWithoutNotify("quiet");
  EXPECT_EQ(field_->textComponent->text, "quiet");
  EXPECT_EQ(changes_.size(), 5u);
}

TEST_F(UiInputFieldTest, ContentTypesAndLimitFilterTypedText) {
  struct Case {
    ContentType type;
    int limit;
    std::string typed, expected;
  };
  const Case cases[] = {
      {ContentType::Decimal, 0, "-1a2,5.7e-", "-12.57"},  // ',' is the decimal point too; one point only
      {ContentType::Integer, 0, "4-2x.0", "420"},
      {ContentType::Alphanumeric, 0, "a b_c9é", "abc9"},
      {ContentType::Standard, 4, "añb\tcdef", "añbc"},  // code points, not bytes; control characters never
  };
  for (const Case& c : cases) {
    field_->contentType = c.type;
    field_->characterLimit = c.limit;
    field_->SetTextWithoutNotify("");
    Tap({640, 360});
    Type(c.typed);
    EXPECT_EQ(field_->GetText(), c.expected) << c.typed;
    Tap({640, 560});  // a tap elsewhere ends the edit
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ends_.back(), c.expected);
  }
  EXPECT_EQ(ends_.size(), 4u);
  EXPECT_TRUE(submits_.empty());
}

TEST_F(UiInputFieldTest, MultiLineTakesEnterAndCaretBlinksOnRealTime) {
  field_->lineType = LineType::MultiLine;
  field_->selectAllOnFocus = true;
  field_->SetTextWithoutNotify("old");
  Tap({640, 360});
  EXPECT_EQ(field_->SelectionEnd() - field_->SelectionStart(), 3u);
  Type("a");  // replaces the selection
  Press(Key::Enter);
  Type("b");
  EXPECT_EQ(field_->GetText(), "a\nb");
  EXPECT_TRUE(field_->IsFocused());
  EXPECT_TRUE(submits_.empty());

  // Paused game time does not stop the blink: it runs on unscaled time.
  World::Get().time.timeScale = 0;
  bool shown = field_->CaretVisible(), changed = false;
  for (int i = 0; i < 40 && !changed; i++) {
    Frames();
    changed = field_->CaretVisible() != shown;
  }
  EXPECT_TRUE(changed);
}

TEST_F(UiWidgetsTest, DropdownOpensPicksAndClosesNotifyingOnce) {
  SceneObject& d = Widget("Dropdown", {300, 60});  // 490..790 x 330..390
  SceneObject& caption = Box("Label", d.Self(), {0, 0});
  caption.Get<RectTransform>()->Stretch();
  Dropdown& dropdown = d.Add<Dropdown>();
  dropdown.captionText = Ref<Text>(&caption.Add<Text>());
  dropdown.captionText->raycastTarget = false;
  // The list template: just below the drop-down, one 50-unit row.
  SceneObject& list = Box("Template", d.Self(), {300, 50});
  RectTransform& listRect = *list.Get<RectTransform>();
  listRect.anchorMin = listRect.anchorMax = Vec2(0.5f, 0);
  listRect.pivot = Vec2(0.5f, 1);
  list.Add<Image>();
  SceneObject& item = Box("Item", list.Self(), {0, 50});
  RectTransform& itemRect = *item.Get<RectTransform>();
  itemRect.anchorMin = {0, 1};
  itemRect.anchorMax = {1, 1};
  itemRect.pivot = {0.5f, 1};
  item.Add<Image>();
  DropdownItem& row = item.Add<DropdownItem>();
  row.toggle = Ref<Toggle>(&item.Add<Toggle>());
  dropdown.listTemplate = list.Self();
  dropdown.options = {{"Small"}, {"Medium"}, {"Large"}};
  std::vector<int> heard;
  dropdown.onValueChanged.Subscribe([&](int v) { heard.push_back(v); });
  Frames();
  EXPECT_EQ(dropdown.captionText->text, "Small");
  EXPECT_FALSE(list.ActiveSelf());

  // Open: three rows below it (330 down to 180), in front of everything.
  Tap({640, 360});
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_EQ(EventSystem::Get().RaycastAll({640, 205})[0]->Object().name, "Item 2: Large");
  EXPECT_EQ(EventSystem::Get().RaycastAll({640, 360})[0]->Object().name, "Blocker");
  Tap({640, 205});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(dropdown.captionText->text, "Large");
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_FALSE(World::Get().Find("Dropdown List"));

  // Picking the chosen row again, or tapping outside, closes without a word.
  Tap({640, 360});
  Tap({640, 205});
  Tap({640, 360});
  Tap({100, 100});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(heard.size(), 1u);

  // Silent setter and out-of-range values.
  dropdown.SetValueWithoutNotify(99);
  EXPECT_EQ(dropdown.Value(), 2);
  dropdown.SetValueWithoutNotify(0);
  EXPECT_EQ(dropdown.captionText->text, "Small");
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace kb
