#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/shared_window.h"
#include "platform/render/camera.h"
#include "platform/render/editable_picture.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/post_effects.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace kb {
namespace {

// 100x100 pixels with an orthographic size of 1: one world unit is 50 pixels, the sprites' scale,
// so a sprite's pixels land one to one on the screen.
constexpr int kSide = 100;
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// The process's one off-screen window, at this suite's size.
Window* Screen() {
  std::string error;
  Window* window = SharedWindow({kSide, kSide}, &error);
  if (!window) std::fprintf(stderr, "render tests: %s\n", error.c_str());
  return window;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Screen()) GTEST_SKIP() << "No GL context can be made here (see the message above)";
    World::Get().Reset(7);
    PostEffects::Get().Reset();
    Renderer::Get().SetDrawEachFrame(false);
    Renderer::Get().SetBatching(true);
    logSink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Exception || type == LogType::Error) problems_.emplace_back(message);
    });
    Ref<SceneObject> cameraObject = World::Get().Create("Camera");
    cameraObject->SetPosition(Vec3(0, 0, -10));
    camera_ = &cameraObject->Add<Camera>();
    camera_->orthographicSize = 1;
    camera_->backgroundColor = Color::Black();
  }
  void TearDown() override {
    if (!Window::Current()) return;
    Log::RemoveSink(logSink_);
    World::Get().Reset();
    EXPECT_TRUE(problems_.empty()) << problems_.front();
  }

  // A sprite of a solid picture, pivot at its bottom-left corner so that positions are corners.
  static Sprite Solid(int w, int h, Color32 c, Vec2 pivot = {0, 0}) {
    return Sprite::FromPicture(Picture(w, h, c), pivot);
  }
  SpriteRenderer& AddSprite(const char* name, Sprite sprite, Vec3 position) {
    Ref<SceneObject> o = World::Get().Create(name);
    o->SetPosition(position);
    SpriteRenderer& r = o->Add<SpriteRenderer>();
    r.sprite = std::move(sprite);
    return r;
  }
  // World point to screen pixel: the screen's centre is the world's origin.
  static Vec3 At(int px, int py) { return {(px - kSide / 2) / 50.0f, (py - kSide / 2) / 50.0f, 0}; }

  Picture Draw() {
    Renderer::Get().DrawFrame();
    return Renderer::Get().Screenshot();
  }

  Camera* camera_ = nullptr;
  std::vector<std::string> problems_;
  int logSink_ = 0;
};

TEST_F(RenderTest, SpriteLandsOnItsPixelsWithPointFiltering) {
  // A 4x2 picture of alternating colours: any filtering other than point would blend them.
  Picture checker(4, 2);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 4; x++) checker.Set(x, y, (x + y) % 2 ? kRed : kBlue);
  AddSprite("Checker", Sprite::FromPicture(checker, {0, 0}), At(10, 20));
  Picture shot = Draw();
  ASSERT_EQ(shot.width, kSide);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(shot.At(10 + x, 20 + y), checker.At(x, y)) << x << "," << y;
  EXPECT_EQ(shot.At(9, 20), kBlack);
  EXPECT_EQ(shot.At(14, 20), kBlack);
  EXPECT_EQ(shot.At(10, 22), kBlack);
}

// Two overlapping sprites: which one shows says which sorted in front.
TEST_F(RenderTest, SortsByLayerThenOrderThenDistanceThenCreation) {
  struct Case {
    const char* what;
    std::string layerA, layerB;
    int orderA, orderB;
    float zA, zB;
    Color32 expected;  // A is red and made first, B is blue
  };
  const Case cases[] = {
      {"layer beats order", "Foreground", "Default", 0, 9, 0, 0, kRed},
      {"order within a layer", "Default", "Default", 2, 1, 0, 0, kRed},
      {"further from the camera draws first", "Default", "Default", 0, 0, -1, 1, kRed},
      {"creation order breaks ties", "Default", "Default", 0, 0, 0, 0, kBlue},
  };
  for (const Case& c : cases) {
    World::Get().Reset(7);
    Ref<SceneObject> cameraObject = World::Get().Create("Camera");
    cameraObject->SetPosition(Vec3(0, 0, -10));
    cameraObject->Add<Camera>().orthographicSize = 1;
    SpriteRenderer& a = AddSprite("A", Solid(8, 8, kRed), At(40, 40) + Vec3(0, 0, c.zA));
    SpriteRenderer& b = AddSprite("B", Solid(8, 8, kBlue), At(40, 40) + Vec3(0, 0, c.zB));
    a.sortingLayer = c.layerA;
    b.sortingLayer = c.layerB;
    a.orderInLayer = c.orderA;
    b.orderInLayer = c.orderB;
    EXPECT_EQ(Draw().At(44, 44), c.expected) << c.what;
  }
}

TEST_F(RenderTest, SortingGroupKeepsItsSubtreeTogether) {
  // The group sits at order 5; its child at order -10 still draws over an outsider at order 1.
  Ref<SceneObject> group = World::Get().Create("Group");
  group->Add<SortingGroup>().orderInLayer = 5;
  SpriteRenderer& inside = AddSprite("Inside", Solid(8, 8, kRed), At(40, 40));
  inside.Object().SetParent(group);
  inside.orderInLayer = -10;
  AddSprite("Outsider", Solid(8, 8, kBlue), At(40, 40)).orderInLayer = 1;
  EXPECT_EQ(Draw().At(44, 44), kRed);
}

TEST_F(RenderTest, SlicedSpriteKeepsItsCorners) {
  // 6x6 with a 2-pixel red frame around a green centre, stretched to 30x20 pixels.
  Picture framed(6, 6, kRed);
  for (int y = 2; y < 4; y++)
    for (int x = 2; x < 4; x++) framed.Set(x, y, kGreen);
  SpriteRenderer& r = AddSprite("Panel", Sprite::FromPicture(framed, {0, 0}, 50, {2, 2, 2, 2}), At(10, 10));
  r.drawMode = SpriteDrawMode::Sliced;
  r.size = {30 / 50.0f, 20 / 50.0f};
  Picture shot = Draw();
  for (auto [x, y] : {std::pair{10, 10}, {11, 11}, {38, 28}, {39, 29}, {10, 29}, {39, 10}})
    EXPECT_EQ(shot.At(x, y), kRed) << "corner pixel " << x << "," << y;
  EXPECT_EQ(shot.At(12, 12), kGreen) << "the centre stretches, the frame does not";
  EXPECT_EQ(shot.At(37, 27), kGreen);
  EXPECT_EQ(shot.At(25, 11), kRed) << "edges stretch along one axis only";
  EXPECT_EQ(shot.At(40, 30), kBlack);
}

TEST_F(RenderTest, MaskShowsRenderersInsideOrOutsideItsShape) {
  Ref<SceneObject> maskObject = World::Get().Create("Mask");
  maskObject->SetPosition(At(20, 20));
  maskObject->Add<SpriteMask>().sprite = Solid(10, 10, Color32{255, 255, 255, 255});
  SpriteRenderer& inside = AddSprite("Inside", Solid(30, 30, kRed), At(10, 10));
  inside.maskInteraction = MaskInteraction::VisibleInsideMask;
  SpriteRenderer& outside = AddSprite("Outside", Solid(30, 30, kBlue), At(50, 10));
  outside.maskInteraction = MaskInteraction::VisibleOutsideMask;
  maskObject->SetPosition(At(20, 20));
  Picture shot = Draw();
  EXPECT_EQ(shot.At(25, 25), kRed) << "under the mask";
  EXPECT_EQ(shot.At(12, 12), kBlack) << "outside the mask";
  EXPECT_EQ(shot.At(55, 15), kBlue) << "visible outside the mask";

  // Moved over the blue one, the mask cuts a hole in it; renderers without interaction ignore it.
  maskObject->SetPosition(At(60, 20));
  AddSprite("Plain", Solid(4, 4, kGreen), At(61, 21));
  shot = Draw();
  EXPECT_EQ(shot.At(65, 25), kBlack);
  EXPECT_EQ(shot.At(55, 15), kBlue);
  EXPECT_EQ(shot.At(62, 22), kGreen);
}

TEST_F(RenderTest, MaskWithCustomRangeOnlyShapesThatRange) {
  Ref<SceneObject> maskObject = World::Get().Create("Mask");
  maskObject->SetPosition(At(0, 0));
  SpriteMask& mask = maskObject->Add<SpriteMask>();
  mask.sprite = Solid(10, 10, Color32{255, 255, 255, 255});
  mask.customRange = true;
  mask.back = {"Default", 0};
  mask.front = {"Default", 5};
  SpriteRenderer& inRange = AddSprite("InRange", Solid(4, 4, kRed), At(50, 50));
  inRange.orderInLayer = 3;
  inRange.maskInteraction = MaskInteraction::VisibleInsideMask;
  SpriteRenderer& beyond = AddSprite("Beyond", Solid(4, 4, kBlue), At(60, 50));
  beyond.orderInLayer = 6;
  beyond.maskInteraction = MaskInteraction::VisibleOutsideMask;
  Picture shot = Draw();
  EXPECT_EQ(shot.At(51, 51), kBlack) << "in range and away from the mask: hidden";
  EXPECT_EQ(shot.At(61, 51), kBlue) << "out of range: no mask applies, so it is outside every mask";
}

// Stains on two touching objects: each object's mask clips only its own stains, so a stain that
// overhangs its object does not show over the neighbour's shape.
TEST_F(RenderTest, MaskInSortingGroupShapesOnlyThatGroup) {
  auto makeGroup = [&](const char* name, int px) {
    Ref<SceneObject> group = World::Get().Create(name);
    group->SetPosition(At(px, 20));
    group->Add<SortingGroup>();
    group->Add<SpriteMask>().sprite = Solid(20, 20, Color32{255, 255, 255, 255});
    return group;
  };
  Ref<SceneObject> left = makeGroup("Left", 10);
  makeGroup("Right", 30);
  SpriteRenderer& stain = AddSprite("Stain", Solid(30, 10, kRed), At(5, 25));  // overhangs into Right
  stain.maskInteraction = MaskInteraction::VisibleInsideMask;
  stain.Object().SetParent(left);
  Picture shot = Draw();
  EXPECT_EQ(shot.At(20, 30), kRed) << "inside its own group's mask";
  EXPECT_EQ(shot.At(33, 30), kBlack) << "over the neighbour's mask, which does not shape it";
  EXPECT_EQ(shot.At(7, 30), kBlack) << "outside every mask";
}

TEST_F(RenderTest, TiledMaskCoversItsWholeSize) {
  Ref<SceneObject> maskObject = World::Get().Create("Mask");
  maskObject->SetPosition(At(10, 10));
  SpriteMask& mask = maskObject->Add<SpriteMask>();
  mask.sprite = Solid(10, 10, Color32{255, 255, 255, 255});
  mask.drawMode = SpriteDrawMode::Tiled;
  mask.size = Vec2(40, 10) / 50.0f;
  AddSprite("Inside", Solid(60, 10, kRed), At(0, 10)).maskInteraction = MaskInteraction::VisibleInsideMask;
  Picture shot = Draw();
  EXPECT_EQ(shot.At(12, 15), kRed) << "the first tile";
  EXPECT_EQ(shot.At(45, 15), kRed) << "the last tile";
  EXPECT_EQ(shot.At(55, 15), kBlack) << "past the mask's size";
}

// Ground under a profile: filled down to its bottom under every segment, a vertical step
// included, tinted by its colour, with its band along the surface; nothing above the profile.
TEST_F(RenderTest, ShapeFillsUnderItsProfileWithABandOnTop) {
  Ref<SceneObject> ground = World::Get().Create("Ground");
  ShapeRenderer& shape = ground->Add<ShapeRenderer>();
  // Pixels: a step from 60 down to 40 at x = 50, bottom at 10.
  shape.points = {Vec2(At(0, 60)), Vec2(At(50, 60)), Vec2(At(50, 40)), Vec2(At(100, 40))};
  shape.bottom = At(0, 10).y;
  shape.fillColor = Color(1, 0, 0, 1);
  shape.color = Color(1, 1, 1, 1);
  shape.depthShade = 0;
  shape.edgeWidth = 0.1f;  // five pixels
  shape.edgeColor = Color(0, 1, 0, 1);
  Picture shot = Draw();
  EXPECT_EQ(shot.At(20, 30), kRed);
  EXPECT_EQ(shot.At(80, 20), kRed);
  EXPECT_EQ(shot.At(20, 58), kGreen) << "the band just under the surface";
  EXPECT_EQ(shot.At(20, 62), kBlack) << "above the surface";
  EXPECT_EQ(shot.At(80, 45), kBlack) << "above the lower step";
  EXPECT_EQ(shot.At(50, 5), kBlack) << "below the bottom";

  shape.color = Color(0, 0, 1, 1);  // a tint that takes the red away
  shot = Draw();
  EXPECT_EQ(shot.At(20, 30), kBlack);

  // Stones: spots of other shades inside the fill, none above the surface, the same every frame.
  shape.color = Color(1, 1, 1, 1);
  shape.stones = 20;
  shot = Draw();
  const Picture again = Draw();
  int stony = 0, changed = 0;
  for (int x = 0; x < 100; x++)
    for (int y = 0; y < 100; y++) {
      const bool soil = y > 10 && y < (x < 50 ? 55 : 35);
      if (soil && shot.At(x, y) != kRed) stony++;
      const bool nearStep = x > 45 && x < 55;  // the band runs down the step
      if (!soil && !nearStep && y > (x < 50 ? 60 : 40)) {
        EXPECT_EQ(shot.At(x, y), kBlack) << x << "," << y;
      }
      if (shot.At(x, y) != again.At(x, y)) changed++;
    }
  EXPECT_GT(stony, 20);
  EXPECT_EQ(changed, 0);
  shape.stones = 0;

  shape.points = {Vec2(0, 0), Vec2(NAN, 1)};
  shot = Draw();  // refused with a warning, not drawn
}

TEST_F(RenderTest, CameraDrawsIntoRenderTexture) {
  Ref<SceneObject> iconCamera = World::Get().Create("IconCamera");
  iconCamera->SetPosition(Vec3(10, 10, -10));
  Camera& icon = iconCamera->Add<Camera>();
  icon.orthographicSize = 0.64f;  // 64 pixels over 1.28 units: 50 pixels a unit again
  icon.backgroundColor = Color(0, 0, 1, 1);
  icon.targetTexture = RenderTexture::Create(64, 64);
  AddSprite("Subject", Solid(8, 8, kRed, {0.5f, 0.5f}), Vec3(10, 10, 0));
  EXPECT_EQ(Camera::Main(), camera_) << "a camera with a target is never the main one";
  Picture shot = Draw();
  Picture pixels = icon.targetTexture->ReadPixels();
  ASSERT_EQ(pixels.width, 64);
  EXPECT_EQ(pixels.At(32, 32), kRed);
  EXPECT_EQ(pixels.At(27, 32), kBlue);
  EXPECT_EQ(pixels.At(28, 28), kRed);
  EXPECT_EQ(shot.At(50, 50), kBlack) << "the main camera does not see it";
}

TEST_F(RenderTest, ADisabledCameraDrawsIntoItsTextureOnlyWhenAsked) {
  Ref<SceneObject> iconCamera = World::Get().Create("IconCamera");
  iconCamera->SetPosition(Vec3(10, 10, -10));
  Camera& icon = iconCamera->Add<Camera>();
  icon.orthographicSize = 0.64f;
  icon.backgroundColor = Color(0, 0, 0, 0);  // transparent, as a save's icon
  icon.targetTexture = RenderTexture::Create(64, 64);
  icon.SetEnabled(false);
  AddSprite("Subject", Solid(8, 8, kRed, {0.5f, 0.5f}), Vec3(10, 10, 0));
  Draw();
  EXPECT_NE(icon.targetTexture->ReadPixels().At(32, 32), kRed) << "the frame leaves a disabled camera out";
  ASSERT_TRUE(Renderer::Get().DrawCameraNow(icon));
  Picture pixels = icon.targetTexture->ReadPixels();
  EXPECT_EQ(pixels.At(32, 32), kRed);
  EXPECT_EQ(pixels.At(2, 2).a, 0) << "the background stays transparent";
  EXPECT_FALSE(Renderer::Get().DrawCameraNow(*camera_)) << "a screen camera has no texture to draw into";
}

TEST_F(RenderTest, RawImageShowsARenderTextureOnTheScreenCanvas) {
  Ref<SceneObject> loupeCamera = World::Get().Create("LoupeCamera");
  loupeCamera->SetPosition(Vec3(10, 10, -10));
  Camera& loupe = loupeCamera->Add<Camera>();
  loupe.orthographicSize = 0.64f;
  loupe.backgroundColor = Color(0, 0, 1, 1);
  loupe.targetTexture = RenderTexture::Create(64, 64);
  AddSprite("Subject", Solid(8, 8, kRed, {0.5f, 0.5f}), Vec3(10, 10, 0));
  Ref<SceneObject> canvas = World::Get().Create("Canvas");
  canvas->Add<Canvas>();
  SceneObject& view = CreateUiObject("View", canvas);
  view.Get<RectTransform>()->sizeDelta = Vec2(64);  // one screen pixel per texture pixel
  RawImage& image = view.Add<RawImage>();
  image.SetTexture(loupe.targetTexture->ColorTexture());
  World::Get().Frame(1.0f / 60);  // lays the canvas out
  Picture shot = Draw();
  EXPECT_EQ(shot.At(50, 50), kRed) << "the texture's middle at the rectangle's middle";
  EXPECT_EQ(shot.At(40, 50), kBlue);
  EXPECT_EQ(shot.At(20, 80), kBlue) << "near its top-left corner: the whole texture shows";
  EXPECT_EQ(shot.At(10, 50), kBlack) << "outside the rectangle";
}

TEST_F(RenderTest, EditablePictureShowsEditsAfterApplyOnly) {
  auto limb = EditablePicture::Create(Picture(16, 16, kGreen));
  ASSERT_TRUE(limb);
  AddSprite("Limb", limb->MakeSprite({0, 0}), At(20, 20));
  Draw();
  limb->SetPixels({4, 4, 2, 2}, std::vector<Color>(4, Color(1, 0, 0, 1)));
  EXPECT_EQ(limb->GetPixel(5, 5).To32(), kRed);
  EXPECT_EQ(Draw().At(25, 25), kGreen) << "not applied yet";
  uint64_t uploadedBefore = Atlas::Get().UploadedPixels();
  limb->Apply();
  Picture shot = Draw();
  EXPECT_EQ(shot.At(24, 24), kRed);
  EXPECT_EQ(shot.At(25, 25), kRed);
  EXPECT_EQ(shot.At(26, 26), kGreen);
  EXPECT_EQ(Atlas::Get().UploadedPixels() - uploadedBefore, 4u) << "only the changed block is uploaded";

  // Edits outside, NaN and a block whose colour count is wrong are harmless.
  limb->SetPixel(-1, 99, Color(1, 1, 1, 1));
  limb->SetPixel(0, 0, Color(NAN, 2, -1, 1));
  EXPECT_EQ(limb->GetPixel(0, 0).To32(), (Color32{0, 255, 0, 255}));
  limb->SetPixels({0, 0, 3, 3}, std::vector<Color>(2));
  EXPECT_EQ(limb->GetPixel(1, 1).To32(), kGreen);
}

TEST_F(RenderTest, DistinctMaterialValuesStillBatch) {
  constexpr int kCount = 500;
  Picture a(4, 4, kRed), b(4, 4, kBlue);
  Sprite red = Sprite::FromPicture(a), blue = Sprite::FromPicture(b);
  for (int i = 0; i < kCount; i++) {
    SpriteRenderer& r = AddSprite("S", i % 2 ? red : blue, At(i % 100, i / 5));
    r.material = r.material.Instance();
    r.material.SetFloat("_Intensivity", float(i) / kCount);
    r.material.SetFloat("_BurnScale", float(i % 7) / 7);
    r.orderInLayer = i % 3;
  }
  Draw();
  EXPECT_EQ(Renderer::Get().Stats().renderers, kCount);
  EXPECT_LE(Renderer::Get().Stats().drawCalls, 2) << "one page, one shader, one blend mode";

  // A uniform that differs is a real state change: it splits the batch.
  SpriteRenderer& odd = AddSprite("Odd", red, At(0, 0));
  odd.material = odd.material.Instance();
  odd.material.SetFloat("_Custom", 1);
  odd.orderInLayer = 1;
  Draw();
  EXPECT_GE(Renderer::Get().Stats().drawCalls, 3);
}

// Pictures on different atlas pages (the world's and the interface's here) still share a batch
// when they draw in turn, and each shows its own pixels: the pages are layers of one texture.
TEST_F(RenderTest, PicturesOnDifferentPagesBatchAndKeepTheirPixels) {
  Sprite world = Sprite::FromPicture(Picture(4, 4, kRed), {0, 0});
  Sprite face = Sprite::FromPicture(Picture(4, 4, kBlue), {0, 0}, Sprite::kDefaultPixelsPerUnit, {},
                                    AtlasGroup::Interface);
  ASSERT_NE(world.Slot()->page, face.Slot()->page);
  for (int i = 0; i < 20; i++) AddSprite("S", i % 2 ? face : world, At(i * 5, 30)).orderInLayer = i;
  Picture shot = Draw();
  EXPECT_EQ(Renderer::Get().Stats().drawCalls, 1);
  EXPECT_EQ(shot.At(1, 31), kRed);
  EXPECT_EQ(shot.At(6, 31), kBlue);
  EXPECT_EQ(shot.At(96, 31), kBlue);
}

// Sprite-local coordinates run 0..1 across the drawn shape whatever its atlas slot, also over the
// many quads of a tiled sprite: the weather shader lays its texture on them, so a red | blue
// picture shows red on the left half and blue on the right, and half a tile of scroll swaps them.
TEST_F(RenderTest, WeatherShaderLaysItsTextureOnTheSpriteAndScrolls) {
  Picture halves(2, 1);
  halves.Set(0, 0, kRed);
  halves.Set(1, 0, kBlue);
  SpriteRenderer& overlay = AddSprite("Overlay", Solid(4, 4, kGreen), At(10, 20));
  overlay.drawMode = SpriteDrawMode::Tiled;  // 5 x 2 tiles of 4 pixels
  overlay.size = Vec2(20, 8) / 50.0f;
  overlay.material = Material("weather");
  overlay.material.SetTexture("_WeatherTex", Texture::FromPicture(halves));
  struct Case {
    float offset;  // tenths of a tile
    Color32 left, right;
  } cases[] = {{0, kRed, kBlue}, {-5, kBlue, kRed}, {-10, kRed, kBlue}};
  for (const Case& c : cases) {
    overlay.material.SetVector("_Offset", Vec4(c.offset, 0, 0, 0));
    Picture shot = Draw();
    EXPECT_EQ(shot.At(13, 24), c.left) << c.offset;
    EXPECT_EQ(shot.At(27, 24), c.right) << c.offset;
    EXPECT_EQ(shot.At(31, 24), kBlack) << "nothing outside the sprite";
  }
}

// "_Tiling" repeats a picture across its sprite instead of stretching it: a red | blue picture
// scaled to twice its width shows red, blue, red, blue.
TEST_F(RenderTest, TilingRepeatsThePictureAcrossTheSprite) {
  Picture halves(4, 2, kRed);
  for (int y = 0; y < 2; y++)
    for (int x = 2; x < 4; x++) halves.Set(x, y, kBlue);
  SpriteRenderer& plain = AddSprite("Plain", Sprite::FromPicture(halves, {0, 0}), At(10, 10));
  plain.Object().SetLocalScale(Vec3(2, 1, 1));
  SpriteRenderer& tiled = AddSprite("Tiled", Sprite::FromPicture(halves, {0, 0}), At(10, 30));
  tiled.Object().SetLocalScale(Vec3(2, 1, 1));
  tiled.material = tiled.material.Instance();
  tiled.material.SetVector("_Tiling", Vec4(2, 1, 0, 0));
  Picture shot = Draw();
  const Color32 stretched[] = {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue};
  const Color32 repeated[] = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
  for (int x = 0; x < 8; x++) {
    EXPECT_EQ(shot.At(10 + x, 10), stretched[x]) << x;
    EXPECT_EQ(shot.At(10 + x, 30), repeated[x]) << x;
  }
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTrip) {
  camera_->Object().SetPosition(Vec3(3, -2, -10));
  Vec3 world = camera_->ScreenToWorld({0, 0});
  EXPECT_TRUE(NearlyEqual(world, Vec3(2, -3, -10))) << world.x << "," << world.y;
  EXPECT_TRUE(NearlyEqual(camera_->WorldToScreen({4, -1, 5}), Vec2(100, 100)));
  camera_->Object().SetAngle(90);
  Vec2 screen = camera_->WorldToScreen(camera_->ScreenToWorld({17, 83}));
  EXPECT_NEAR(screen.x, 17, 1e-3);
  EXPECT_NEAR(screen.y, 83, 1e-3);
  camera_->orthographicSize = NAN;  // repaired, never a NaN point
  EXPECT_TRUE(IsFinite(camera_->ScreenToWorld({10, 10})));
}

TEST_F(RenderTest, LightsAndBloomChangeThePicture) {
  AddSprite("Wall", Solid(100, 100, Color32{128, 128, 128, 255}), At(0, 0));
  EXPECT_EQ(Draw().At(50, 50), (Color32{128, 128, 128, 255})) << "no light: unlit";
  Ref<SceneObject> lamp = World::Get().Create("Lamp");
  lamp->SetPosition(At(50, 50));
  Light2D& point = lamp->Add<Light2D>();
  point.outerRadius = 0.5f;  // 25 pixels
  point.intensity = 2;
  Picture lit = Draw();
  EXPECT_GT(lit.At(50, 50).r, 200) << "twice as bright at the centre";
  EXPECT_EQ(lit.At(5, 5).r, 0) << "dark beyond the outer radius with no global light";
  Light2D& ambient = World::Get().Create("Ambient")->Add<Light2D>();
  ambient.type = LightType::Global;
  ambient.intensity = 0.5f;
  Picture ambientLit = Draw();
  EXPECT_NEAR(ambientLit.At(5, 5).r, 64, 2);
  PostEffects::Get().Set("Bloom", true);
  PostEffects::Get().bloom.threshold = 0.5f;
  Picture bloomed = Draw();
  EXPECT_GE(bloomed.At(50, 50).r, ambientLit.At(50, 50).r);
  EXPECT_GT(bloomed.At(50, 72).r, ambientLit.At(50, 72).r + 4) << "the glow spreads out from the light";
  EXPECT_EQ(bloomed.At(5, 5).r, ambientLit.At(5, 5).r) << "dim parts do not glow";
}

TEST_F(RenderTest, BadInputIsRepairedNotFatal) {
  Sprite empty = Sprite::FromPicture(Picture());
  EXPECT_FALSE(empty);
  Sprite odd = Sprite::FromPicture(Picture(4, 4, kRed), {NAN, 7}, -3, {9, 9, 9, 9});
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd.PixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
  EXPECT_LE(odd.Border().left + odd.Border().right, 4);
  SpriteRenderer& tiled = AddSprite("Tiled", odd, Vec3(0));
  tiled.drawMode = SpriteDrawMode::Tiled;
  tiled.size = {1e9f, 1e9f};
  SpriteRenderer& degenerate = AddSprite("Degenerate", odd, Vec3(0));
  degenerate.drawMode = SpriteDrawMode::Sliced;
  degenerate.size = {NAN, 0};
  LineRenderer& line = World::Get().Create("Line")->Add<LineRenderer>();
  line.points = {Vec3(0), Vec3(INFINITY, 0, 0)};
  Material m = Material().Instance();
  m.SetFloat("_Intensivity", NAN);
  EXPECT_EQ(m.GetFloat("_Intensivity"), 0);
  EXPECT_FALSE(PostEffects::Get().Set("Sparkles", true));
  Draw();
  EXPECT_EQ(Renderer::Get().Stats().renderers, 0)
      << "the huge tiling, the degenerate size and the line are refused";
}

}  // namespace
}  // namespace kb
