#include <cstdlib>

#include "lib/shared_window.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/storage/png.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/font.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_util.h"

namespace kb {
namespace {

// Suites that open a GL context carry Render in their name: CI runs them without leak checks.
using UiRenderTest = UiTest;

// A small panel: a title, wrapped text, three buttons in a vertical group and a clipped list.
void BuildPanel(Ref<SceneObject> canvas) {
  SceneObject& panel = CreateUiObject("Panel", canvas);
  panel.Get<RectTransform>()->sizeDelta = {900, 800};
  panel.Add<Image>().color = Color(0.16f, 0.18f, 0.22f, 1);
  auto label = [](const char* name, Ref<SceneObject> parent, std::string s, float size, Vec2 at, Vec2 box) {
    SceneObject& o = CreateUiObject(name, parent);
    o.Get<RectTransform>()->AnchorAt({0, 1}, box, at);
    Text& t = o.Add<Text>();
    t.text = std::move(s);
    t.fontSize = size;
    return &t;
  };
  label("Title", panel.Self(), "Einstellungen — Größe", 56, {30, -20}, {840, 70})->bold = true;
  label("Body", panel.Self(),
        "Ragdolls, weapons and machines fall where you drop them. Drag with one finger, turn with two; "
        "the panel wraps this text at its edge.",
        30, {30, -110}, {840, 120});
  SceneObject& column = CreateUiObject("Buttons", panel.Self());
  column.Get<RectTransform>()->AnchorAt({0, 0}, {380, 3 * 110}, {30, 30});
  auto& group = column.Add<VerticalLayoutGroup>();
  group.spacing = 14;
  for (const char* name : {"Play", "Settings", "Quit"}) {
    SceneObject& b = CreateUiObject(name, column.Self());
    b.Add<Image>().color = Color(0.3f, 0.45f, 0.7f, 1);
    b.Add<Button>();
    b.Add<LayoutElement>().preferredHeight = CanvasScaler::kMinTouchTarget;
    Text* t = label("Label", b.Self(), name, 36, {0, 0}, {0, 0});
    t->Object().Get<RectTransform>()->Stretch();
    t->alignment = Alignment::MiddleCenter;
  }
  SceneObject& list = CreateUiObject("List", panel.Self());
  list.Get<RectTransform>()->AnchorAt({1, 0}, {420, 330}, {-30, 30});
  list.Add<Image>().color = Color(0.1f, 0.1f, 0.12f, 1);
  list.Add<RectMask>();
  SceneObject& content = CreateUiObject("Content", list.Self());
  content.Get<RectTransform>()->AnchorAt({0, 1}, {420, 0}, {0, 40});  // scrolled up: the top row is cut
  auto& rows = content.Add<VerticalLayoutGroup>();
  rows.spacing = 6;
  content.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 8; i++) {
    SceneObject& row = CreateUiObject("Row", content.Self());
    row.Add<Image>().color = i % 2 ? Color(0.22f, 0.24f, 0.3f, 1) : Color(0.27f, 0.3f, 0.36f, 1);
    row.Add<LayoutElement>().preferredHeight = 70;
    Text* t = label("Item", row.Self(), fmt::format("Item {} — Größe {}", i + 1, (i + 1) * 10), 30, {}, {});
    t->Object().Get<RectTransform>()->Stretch();
    t->alignment = Alignment::MiddleLeft;
  }
}

// Draws the panel off screen at the three screens the game must fit, saves the pictures for a
// person to look at (KB_UI_SHOTS names a folder), and checks the text batches with the rest.
TEST_F(UiRenderTest, PanelDrawsInAFewCallsAtEveryScreen) {
  if (!Font::Regular()) GTEST_SKIP() << "no packaged font";
  std::string skip = ForEachTestScreen(Vec3(3, 1, -10), [](SceneObject& canvas, glm::ivec2 size) {
    BuildPanel(canvas.Self());
    Layout();
    Layout();
    Renderer::Get().DrawFrame();
    Picture shot = Renderer::Get().Screenshot();
    ASSERT_EQ(shot.width, size.x);
    // Sprites, glyphs and the white pixel share atlas pages: a handful of draws for ~30 elements.
    EXPECT_LE(Renderer::Get().Stats().drawCalls, 4) << size.x;
    SaveShotForReview("panel", size, shot);
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
}

// A list of buttons scrolled part way and a colour picker, at the three screens; the preview shows
// the picker's colour and the square's top-right corner is the pure hue.
TEST_F(UiRenderTest, ScrolledListAndColorPickerAtEveryScreen) {
  if (!Font::Regular()) GTEST_SKIP() << "no packaged font";
  Canvas::OverrideScreenSize({0, 0});
  const Color picked = Color::FromHsv(0.58f, 0.7f, 0.85f);
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
    std::string error;
    if (!SharedWindow(size, &error)) GTEST_SKIP() << error;
    World::Get().Reset(3);
    Renderer::Get().SetDrawEachFrame(false);
    World::Get().Create("Camera")->Add<Camera>().backgroundColor = Color(0.08f, 0.08f, 0.1f, 1);
    SceneObject& canvas = CreateCanvas("Canvas", CanvasMode::Screen, World::Get().Find("Camera"));
    ScrollRect& list = CreateScrollView("List", canvas.Self(), {520, 800}, false, true);
    list.Get<RectTransform>()->anchoredPosition = {-420, 0};
    list.Object().Add<Image>().color = Color(0.12f, 0.13f, 0.16f, 1);
    auto& rows = list.content->Object().Add<VerticalLayoutGroup>();
    rows.spacing = 10;
    rows.padding = {16, 16, 16, 16};
    for (int i = 0; i < 24; i++) {
      SceneObject& b = CreateUiObject("Button", list.content->ObjectRef());
      b.Add<Image>().color = i % 2 ? Color(0.3f, 0.45f, 0.7f, 1) : Color(0.36f, 0.52f, 0.78f, 1);
      b.Add<Button>();
      b.Add<LayoutElement>().preferredHeight = CanvasScaler::kMinTouchTarget;
      SceneObject& label = CreateUiObject("Label", b.Self());
      label.Get<RectTransform>()->Stretch();
      Text& t = label.Add<Text>();
      t.text = fmt::format("Item {}", i + 1);
      t.fontSize = 38;
      t.alignment = Alignment::MiddleCenter;
    }
    ColorPicker& picker = CreateColorPicker("Picker", canvas.Self(), {760, 520}, picked);
    picker.Get<RectTransform>()->anchoredPosition = {380, 0};
    Layout();
    list.SetNormalizedPosition({0, 0.6f});
    Layout();
    Layout();
    Renderer::Get().DrawFrame();
    Picture shot = Renderer::Get().Screenshot();
    ASSERT_EQ(shot.width, size.x);
    auto pixelAt = [&](const RectTransform& rect, Vec2 fraction) {
      auto corners = rect.WorldCorners();  // screen pixels on a screen canvas
      Vec2 p = glm::mix(Vec2(corners[0]), Vec2(corners[2]), fraction);
      return Color(shot.At(int(p.x), int(p.y)));
    };
    auto near = [](Color a, Color b) {
      return NearlyEqual(a.ToVec4(), b.ToVec4()) || glm::length(a.ToVec4() - b.ToVec4()) < 0.03f;
    };
    EXPECT_TRUE(near(pixelAt(*picker.preview->Get<RectTransform>(), {0.5f, 0.5f}), picked)) << size.x;
    EXPECT_TRUE(
        near(pixelAt(picker.saturationValueImage->Rect(), {0.995f, 0.995f}), Color::FromHsv(0.58f, 1, 1)))
        << size.x;
    if (const char* folder = std::getenv("KB_UI_SHOTS"))
      (void)SavePng(fmt::format("{}/controls_{}x{}.png", folder, size.x, size.y), shot);
    World::Get().Reset();
  }
}

}  // namespace
}  // namespace kb
