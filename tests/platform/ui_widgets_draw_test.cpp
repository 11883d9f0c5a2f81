/*
 * Builds a toggle, a slider, a text field and a drop-down from small helpers, draws them with the
 * real renderer and checks a pixel of the picture at each test screen. BuildWidgets hands back the
 * drop-down because the test still has to open it. The test then runs a frame, opens the list,
 * runs another frame, draws and reads the picture back, in that order. The palette is shared by
 * the building code and the check, so the expected pixel follows a change of colour.
 */
#include <cstdlib>

#include "lib/shared_window.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/storage/png.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/font.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_util.h"

namespace kb {
namespace {

// The pixel check tells a list row (kField) from the panel behind it (kPanel), so these two must
// stay different.
const Color kPanel(0.16f, 0.18f, 0.22f, 1), kWell(0.1f, 0.1f, 0.12f, 1), kAccent(0.3f, 0.55f, 0.9f, 1),
    kField(0.93f, 0.93f, 0.95f, 1), kInk(0.1f, 0.1f, 0.12f, 1);

// `anchor` is a fraction of the parent with y upwards, and `at` is the offset from it: {0, 1} with
// {40, -40} means 40 units in from the left and 40 down from the top.
SceneObject& Part(const char* name, Ref<SceneObject> parent, Vec2 anchor, Vec2 size, Vec2 at, Color color) {
  SceneObject& o = CreateUiObject(name, parent);
  o.Get<RectTransform>()->AnchorAt(anchor, size, at);
  o.Add<Image>().color = color;
  return o;
}

// The text fills its parent, so a caller that wants a margin passes an inset object instead of the
// control itself.
Text& Label(Ref<SceneObject> parent, std::string s, Color color,
            Alignment alignment = Alignment::MiddleLeft) {
  SceneObject& o = CreateUiObject("Label", parent);
  o.Get<RectTransform>()->Stretch();
  Text& t = o.Add<Text>();
  t.text = std::move(s);
  t.fontSize = 34;
  t.color = color;
  t.alignment = alignment;
  // Raycasts pass through the label and land on the control's own graphic beneath it.
  t.raycastTarget = false;
  return t;
}

// The four controls in a panel, the drop-down open and the text field focused with its caret.
Dropdown& BuildWidgets(Ref<SceneObject> canvas) {
  SceneObject& panel = Part("Panel", canvas, {0.5f, 0.5f}, {900, 700}, {0, 0}, kPanel);
  panel.Get<RectTransform>()->pivot = Vec2(0.5f);

  SceneObject& toggleBox = Part("Toggle", panel.Self(), {0, 1}, {96, 96}, {40, -40}, kWell);
  SceneObject& check = Part("Check", toggleBox.Self(), {0.5f, 0.5f}, {56, 56}, {0, 0}, kAccent);
  check.Get<RectTransform>()->pivot = Vec2(0.5f);
  Toggle& toggle = toggleBox.Add<Toggle>();
  toggle.graphic = Ref<Graphic>(check.Get<Image>());
  toggle.SetIsOnWithoutNotify(true);
  SceneObject& toggleText = CreateUiObject("Caption", panel.Self());
  toggleText.Get<RectTransform>()->AnchorAt({0, 1}, {600, 96}, {160, -40});
  Label(toggleText.Self(), "Blood and gore", Color::White());

  SceneObject& bar = Part("Slider", panel.Self(), {0, 1}, {820, 40}, {40, -190}, kWell);
  SceneObject& fill = Part("Fill", bar.Self(), {0, 0}, {0, 0}, {0, 0}, kAccent);
  fill.Get<RectTransform>()->Stretch();
  SceneObject& area = CreateUiObject("Handle Area", bar.Self());
  area.Get<RectTransform>()->Stretch();
  SceneObject& handle = Part("Handle", area.Self(), {0.5f, 0.5f}, {40, 72}, {0, 0}, Color::White());
  handle.Get<RectTransform>()->pivot = Vec2(0.5f);
  Slider& slider = bar.Add<Slider>();
  slider.fillRect = Ref<RectTransform>(fill.Get<RectTransform>());
  slider.handleRect = Ref<RectTransform>(handle.Get<RectTransform>());
  slider.SetRange(0, 100);
  // 65 on a range of 0 to 100 puts the handle and the end of the fill at 65% of the bar.
  slider.SetValueWithoutNotify(65);

  SceneObject& box = Part("Field", panel.Self(), {0, 1}, {820, 96}, {40, -290}, kField);
  SceneObject& inset = CreateUiObject("Text Area", box.Self());
  inset.Get<RectTransform>()->Stretch();
  // On a stretched rectangle sizeDelta is the difference from the parent's size: 820 - 32 leaves
  // 788 units for the text.
  inset.Get<RectTransform>()->sizeDelta = {-32, 0};
  InputField& field = box.Add<InputField>();
  field.textComponent = Ref<Text>(&Label(inset.Self(), "", kInk));
  field.placeholder = Ref<Graphic>(&Label(inset.Self(), "Name…", Color(0.5f, 0.5f, 0.55f, 1)));
  field.SetTextWithoutNotify("Größe 12.5 m");
  field.Focus();

  SceneObject& drop = Part("Dropdown", panel.Self(), {0, 1}, {520, 96}, {40, -420}, kField);
  SceneObject& captionArea = CreateUiObject("Caption Area", drop.Self());
  captionArea.Get<RectTransform>()->Stretch();
  captionArea.Get<RectTransform>()->sizeDelta = {-32, 0};
  Dropdown& dropdown = drop.Add<Dropdown>();
  dropdown.captionText = Ref<Text>(&Label(captionArea.Self(), "", kInk));
  SceneObject& list = Part("Template", drop.Self(), {0.5f, 0}, {520, 96}, {0, 0}, Color::White());
  // The list's top edge sits on the drop-down's bottom edge, so the open list hangs below it.
  list.Get<RectTransform>()->pivot = {0.5f, 1};
  SceneObject& item = Part("Item", list.Self(), {0, 1}, {0, 96}, {0, 0}, kField);
  RectTransform& itemRect = *item.Get<RectTransform>();
  // The anchors now span the list's width, so the row is 520 - 8 = 512 units wide; 92 high and 4
  // down, it ends at the template's 96.
  itemRect.anchorMax = {1, 1};
  itemRect.sizeDelta = {-8, 92};
  itemRect.anchoredPosition = {0, -4};
  itemRect.pivot = {0.5f, 1};
  SceneObject& mark = Part("Mark", item.Self(), {0, 0.5f}, {16, 60}, {8, 0}, kAccent);
  mark.Get<RectTransform>()->pivot = {0, 0.5f};
  SceneObject& itemTextArea = CreateUiObject("Text Area", item.Self());
  itemTextArea.Get<RectTransform>()->Stretch();
  itemTextArea.Get<RectTransform>()->sizeDelta = {-80, 0};
  DropdownItem& row = item.Add<DropdownItem>();
  row.text = Ref<Text>(&Label(itemTextArea.Self(), "", kInk));
  row.toggle = Ref<Toggle>(&item.Add<Toggle>());
  row.toggle->graphic = Ref<Graphic>(mark.Get<Image>());
  dropdown.listTemplate = list.Self();
  dropdown.options = {{"Ragdoll"}, {"Pistol"}, {"Crate"}};
  dropdown.SetValueWithoutNotify(1);
  return dropdown;
}

// Suites that open a GL context carry Draw in their name: CI runs them without leak checks.
using UiWidgetsDrawTest = UiTest;

// Draws the controls off screen at the three screens the game must fit, saves the pictures for a
// person to look at (KB_UI_SHOTS names a folder), and checks that the open list covers the panel.
TEST_F(UiWidgetsDrawTest, ControlsDrawAtEveryScreen) {
  if (!Font::Regular()) GTEST_SKIP() << "no packaged font";
  std::string skip = ForEachTestScreen(Vec3(0, 0, -10), [](SceneObject& canvas, glm::ivec2 size) {
    Dropdown& dropdown = BuildWidgets(canvas.Self());
    World::Get().Frame(1.0f / 60);
    dropdown.Show();
    // The list exists only from Show on, so it needs a frame of its own to be laid out before it
    // is drawn and measured.
    World::Get().Frame(1.0f / 60);
    ASSERT_TRUE(dropdown.IsExpanded());
    // ForEachTestScreen turned drawing in each frame off, so the picture has to be drawn by hand.
    Renderer::Get().DrawFrame();
    Picture shot = Renderer::Get().Screenshot();
    // A failed ASSERT leaves only this lambda; the remaining screens still run.
    ASSERT_EQ(shot.width, size.x);
    // The first row lies over the panel: beside its label, the row's colour shows, not the panel's.
    SceneObject* row = World::Get().Find("Item 0: Ragdoll");
    ASSERT_TRUE(row);
    std::array<Vec3, 4> corners = row->Get<RectTransform>()->WorldCorners();
    Vec2 probe(corners[0].x + 2, (corners[0].y + corners[2].y) / 2);
    // The list's backing is white, so an exact match also tells the row from the backing.
    EXPECT_EQ(shot.At(int(probe.x), int(probe.y)), kField.To32()) << size.x;
    SaveShotForReview("widgets", size, shot);
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
}

}  // namespace
}  // namespace kb
