#include "platform/ui/font.h"
#include "ui_test_util.h"

namespace kb {
namespace {

using UiLayoutTest = UiTest;

// Anchors, pivot and size delta under the scaler, at the screens the game must fit.
TEST_F(UiLayoutTest, AnchoredRectsFollowTheScreenUnderTheScaler) {
  for (glm::ivec2 screen : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    World::Get().Reset(3);
    Canvas::OverrideScreenSize(screen);
    SceneObject& canvas = CreateCanvas("Canvas");
    float scale = canvas.Get<Canvas>()->ScaleFactor();
    // A 200x96 button pinned 20 units in from the top-right corner, pivot at its top-right.
    SceneObject& button = Box("Button", canvas.Self(), {200, 96});
    RectTransform& r = *button.Get<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = Vec2(1, 1);
    r.anchoredPosition = Vec2(-20, -20);
    // A bar stretched along the bottom, 10 units in from each side.
    SceneObject& bar = Box("Bar", canvas.Self(), {-20, 50});
    RectTransform& b = *bar.Get<RectTransform>();
    b.anchorMin = Vec2(0, 0);
    b.anchorMax = Vec2(1, 0);
    b.pivot = Vec2(0.5f, 0);
    Layout();
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    std::array<Vec3, 4> c = r.WorldCorners();  // world space of a screen canvas is pixels
    EXPECT_NEAR(c[2].x, float(screen.x) - 20 * scale, 0.01f);
    EXPECT_NEAR(c[2].y, float(screen.y) - 20 * scale, 0.01f);
    EXPECT_NEAR(c[0].x, float(screen.x) - 220 * scale, 0.01f);
    EXPECT_NEAR(c[2].y - c[0].y, 96 * scale, 0.01f);
    std::array<Vec3, 4> bc = b.WorldCorners();
    EXPECT_NEAR(bc[0].x, 10 * scale, 0.01f);
    EXPECT_NEAR(bc[1].x, float(screen.x) - 10 * scale, 0.01f);
    EXPECT_NEAR(bc[0].y, 0, 0.01f);
    // Legible everywhere: the canvas is never narrower than a 4:3 design nor a touch target tiny.
    EXPECT_GE(96 * scale, 55.0f);  // 59 pixels at 1024x768
    EXPECT_LE(96 * scale, 130.0f);
    Vec2 local;
    ASSERT_TRUE(r.ScreenPointToLocalPoint(nullptr, Vec2(c[2]) - Vec2(1, 1), &local));
    EXPECT_NEAR(local.x, -1 / scale, 0.01f);
    EXPECT_TRUE(r.ContainsScreenPoint(nullptr, Vec2(c[0]) + Vec2(1, 1)));
    EXPECT_FALSE(r.ContainsScreenPoint(nullptr, Vec2(c[0]) - Vec2(1, 1)));
  }
}

TEST_F(UiLayoutTest, ScreenCanvasUnderAMovingCameraStaysInPixels) {
  Ref<SceneObject> camera = World::Get().Create("Camera");
  camera->SetPosition(Vec3(30, -7, -10));
  SceneObject& canvas = CreateCanvas("Canvas", CanvasMode::Screen, camera);
  SceneObject& box = Box("Box", canvas.Self(), {100, 100});
  Layout();
  camera->SetPosition(Vec3(-400, 90, -10));
  Layout();
  EXPECT_NEAR(box.Position().x, 640, 0.01f);
  EXPECT_NEAR(box.Position().y, 360, 0.01f);
  // Moving an element by its position is kept as its anchored position.
  box.SetPosition(Vec2(700, 360));
  Layout();
  EXPECT_NEAR(box.Position().x, 700, 0.01f);
}

TEST_F(UiLayoutTest, VerticalGroupStacksFromTheTopAndSharesLeftoverSpace) {
  SceneObject& canvas = CreateCanvas("Canvas");
  canvas.Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  SceneObject& panel = Box("Panel", canvas.Self(), {300, 400});
  auto& group = panel.Add<VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 20};
  group.spacing = 5;
  group.childForceExpandHeight = false;
  std::vector<RectTransform*> rows;
  for (float h : {50.0f, 80.0f, 30.0f}) {
    SceneObject& row = Box("Row", panel.Self(), {0, 0});
    row.Add<LayoutElement>().preferredHeight = h;
    rows.push_back(row.Get<RectTransform>());
  }
  rows[2]->Object().Get<LayoutElement>()->flexibleHeight = 1;  // takes what is left
  Layout();
  // Panel rect is -150..150 x -200..200. Rows go down from 200 - 20 = 180.
  auto top = [](RectTransform* r) { return r->WorldCorners()[2].y - 360; };
  auto bottom = [](RectTransform* r) { return r->WorldCorners()[0].y - 360; };
  EXPECT_NEAR(top(rows[0]), 180, 0.01f);
  EXPECT_NEAR(bottom(rows[0]), 130, 0.01f);
  EXPECT_NEAR(top(rows[1]), 125, 0.01f);
  EXPECT_NEAR(bottom(rows[2]), -180, 0.01f);   // flexible: down to the bottom padding
  EXPECT_NEAR(rows[0]->Size().x, 280, 0.01f);  // width controlled and expanded
  // Ignored children and inactive ones take no place.
  rows[1]->Object().Get<LayoutElement>()->ignoreLayout = true;
  group.ForceRebuild();
  EXPECT_NEAR(top(rows[2]), 125, 0.01f);
}

TEST_F(UiLayoutTest, HorizontalAndGridGroupsPlaceChildren) {
  SceneObject& canvas = CreateCanvas("Canvas");
  canvas.Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  SceneObject& row = Box("Row", canvas.Self(), {400, 100});
  auto& h = row.Add<HorizontalLayoutGroup>();
  h.spacing = 10;
  h.childForceExpandWidth = false;
  h.childControlWidth = false;
  h.childAlignment = Alignment::MiddleCenter;
  SceneObject& a = Box("A", row.Self(), {100, 40});
  SceneObject& b = Box("B", row.Self(), {50, 40});
  Layout();
  // 160 of content centred in 400: starts 120 in from the left edge (x 440 on screen).
  EXPECT_NEAR(a.Get<RectTransform>()->WorldCorners()[0].x, 640 - 200 + 120, 0.01f);
  EXPECT_NEAR(b.Get<RectTransform>()->WorldCorners()[0].x, 640 - 200 + 230, 0.01f);

  SceneObject& grid = Box("Grid", canvas.Self(), {330, 300});
  auto& g = grid.Add<GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; i++) cells.push_back(&Box("Cell", grid.Self(), {1, 1}));
  Layout();
  // Three columns fit in 330; the fourth cell starts the second row.
  Vec3 fourth = cells[3]->Get<RectTransform>()->WorldCorners()[3];  // top-left
  EXPECT_NEAR(fourth.x, 640 - 165, 0.01f);
  EXPECT_NEAR(fourth.y, 360 + 150 - 60, 0.01f);
  EXPECT_NEAR(cells[4]->Get<RectTransform>()->Size().x, 100, 0.01f);
}

TEST_F(UiLayoutTest, TextWrapsUtf8AndFitterSizesToIt) {
  if (!Font::Regular()) GTEST_SKIP() << "no packaged font";
  SceneObject& canvas = CreateCanvas("Canvas");
  canvas.Get<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  SceneObject& label = Box("Label", canvas.Self(), {10000, 100});
  Text& text = label.Add<Text>();
  text.text = "Größe";
  text.fontSize = 20;
  Layout();
  float oneWord = text.CurrentLayout().size.x;
  EXPECT_EQ(text.CurrentLayout().lineCount, 1);
  EXPECT_EQ(text.CurrentLayout().glyphs.size(), 5u);  // ö and ß are one glyph each
  text.text = "Größe Größe Größe";
  label.Get<RectTransform>()->sizeDelta = {oneWord * 1.5f, 1000};
  Layout();
  EXPECT_EQ(text.CurrentLayout().lineCount, 3);
  EXPECT_LE(text.CurrentLayout().size.x, oneWord * 1.5f);
  // A fitter makes the rectangle as tall as the wrapped lines.
  label.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  Layout();
  EXPECT_NEAR(label.Get<RectTransform>()->Size().y, text.CurrentLayout().size.y, 0.01f);
  // Malformed bytes are replaced, not fatal.
  EXPECT_EQ(DecodeUtf8("a\xff\xc3"), std::u32string(U"a\uFFFD\uFFFD"));
}

}  // namespace
}  // namespace kb
