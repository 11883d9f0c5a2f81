/*
 * Runs the backdrop and placement components frame by frame and compares the positions and
 * material values they leave behind. The fixture supplies the main camera through GlobalSetting,
 * and the parallax test moves it between frames. The other tests hang their elements under a world
 * canvas and read back the RectTransform or the material's tiling.
 */
#include <gtest/gtest.h>

#include "core/backdrop/backdrop.h"
#include "core/backdrop/ui_placement.h"
#include "core/global_setting.h"
#include "core_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr float kFrame = 1.0f / 60;

class BackdropTest : public CoreTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, before the world is given its camera.
    CoreTest::SetUp();
    camera = World::Get().Create("Camera");
    GlobalSetting::mainCamera = &camera->Add<Camera>();
  }
  Ref<SceneObject> camera;
};

}  // namespace

TEST_F(BackdropTest, ParallaxLayerFollowsTheCameraByItsShareAgainstItsMotion) {
  for (bool horizontalOnly : {true, false}) {
    Ref<SceneObject> layer = World::Get().Create("Hills");
    layer->SetPosition(Vec3(10, 5, 0));
    Paralax& paralax = layer->Add<Paralax>();
    paralax.paralaxEffect = 0.5f;
    paralax.horizontalOnly = horizontalOnly;
    // This frame lets the layer take the camera's present place as its starting point. The camera
    // then moves by (2, 4), and at a share of 0.5 the layer goes from (10, 5) to (9, 3), or to (9,
    // 5) when only horizontal motion counts. The camera is not put back between rounds, so each
    // round moves it from where it stands.
    World::Get().Frame(kFrame);
    camera->SetPosition(camera->Position() + Vec3(2, 4, 0));
    World::Get().Frame(kFrame);
    EXPECT_NEAR(layer->Position().x, 9, 1e-5f);
    EXPECT_NEAR(layer->Position().y, horizontalOnly ? 5 : 3, 1e-5f);
    World::Get().Frame(kFrame);  // the camera stood still: so does the layer
    EXPECT_NEAR(layer->Position().x, 9, 1e-5f);
    World::Get().Destroy(layer);
  }
}

TEST_F(BackdropTest, ShifterLeavesTheCentreBandToTheLeftAndStops) {
  SceneObject& canvas = CreateCanvas("World canvas", CanvasMode::World);
  SceneObject& element = CreateUiObject("Panel", canvas.Self());
  RectTransform& rect = *element.Get<RectTransform>();
  rect.anchoredPosition = Vec2(70, 0);
  element.Add<BackShifter>();
  float last = rect.anchoredPosition.x;
  int moves = 0;
  // Steps of 10 from 70 to -80 take 15 frames. The other 25 show that it then stays put, as a
  // further step would change both the final place and the count.
  for (int i = 0; i < 40; i++) {
    World::Get().Frame(kFrame);
    if (rect.anchoredPosition.x < last - 1) moves++;
    last = rect.anchoredPosition.x;
  }
  EXPECT_NEAR(last, -80, 1e-3f);  // 70, 60, ... -70 are inside the band; -80 is not
  EXPECT_EQ(moves, 15);
}

TEST_F(BackdropTest, ContainerStaysHungFromItsTopEdgeAsItGrows) {
  SceneObject& canvas = CreateCanvas("World canvas", CanvasMode::World);
  SceneObject& element = CreateUiObject("List", canvas.Self());
  RectTransform& rect = *element.Get<RectTransform>();
  rect.anchoredPosition = Vec2(12, 0);
  rect.sizeDelta = Vec2(50, 200);
  element.Add<ContainerAutoPosition>();
  World::Get().Frame(kFrame);
  // The centre sits half the height below the top edge: 200 gives -100, and 300 later gives -150.
  // The x of 12 is left as it was.
  EXPECT_EQ(rect.anchoredPosition, Vec2(12, -100));
  rect.sizeDelta.y = 300;
  World::Get().Frame(kFrame);
  EXPECT_EQ(rect.anchoredPosition, Vec2(12, -150));
}

TEST_F(BackdropTest, ScalerSetsTheSharedMaterialsTilingFromItsParentsSize) {
  SceneObject& canvas = CreateCanvas("World canvas", CanvasMode::World);
  SceneObject& frame = CreateUiObject("Backdrop frame", canvas.Self());
  frame.Get<RectTransform>()->sizeDelta = Vec2(8, 4);
  // A Material is a handle, so the renderer's copy and this one share their values. The parent's 8
  // by 4 times 0.5 gives the tiling (4, 2).
  Material shared(Material::kDefaultShader);
  Ref<SceneObject> picture = World::Get().Create("Backdrop", frame.Self());
  picture->Add<SpriteRenderer>().material = shared;
  picture->Add<BackGroundScaler>().backGroundTiling = 0.5f;
  World::Get().Frame(kFrame);
  EXPECT_EQ(shared.GetVector("_Tiling"), Vec4(4, 2, 0, 0)) << "the material's own values, not a copy's";

  // With no material set the renderer starts on the default one, which other sprites share. The
  // scaler must therefore give this renderer a material of its own before writing (8, 4) to it.
  Ref<SceneObject> plain = World::Get().Create("Plain backdrop", frame.Self());
  plain->Add<SpriteRenderer>();
  plain->Add<BackGroundScaler>();
  World::Get().Frame(kFrame);
  EXPECT_EQ(Material().GetVector("_Tiling"), Vec4(1, 1, 0, 0))
      << "the engine's default material is left alone";
  EXPECT_EQ(plain->Get<SpriteRenderer>()->material.GetVector("_Tiling"), Vec4(8, 4, 0, 0));
}

}  // namespace kb
