// The builder camera in the builder scene: one finger pans the content (never from the interface,
// never after a pinch until every finger is up, never past the limits), two fingers zoom and move
// the camera in depth, and a tap on a living object's limb selects it within its radius.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "core/properties.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/camera_movement_for_mod_menu.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

class BuilderCameraTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Input::Get().Reset();
    SpawnButtonsList::ResetStatics();
    World::Get().RegisterScene(kModBuilderScene, BuildModBuilder);
    World::Get().LoadScene(kModBuilderScene);
    Frames(30);                                   // the lists have slid in
    Hub::selectTemplateLoaded->SetActive(false);  // the right half of the screen is free
    Hub::canDragCamera = true;
  }
  void TearDown() override {
    Input::Get().Reset();
    SpawnButtonsList::ResetStatics();
    CoreTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  static CameraMovementForModMenu& Movement() {
    return *Hub::mainCamera->Object().Get<CameraMovementForModMenu>();
  }
  static SceneObject& Content() { return *Movement().canvasContainer; }
  static Vec2 Screen(Vec3 world) { return Hub::mainCamera->WorldToScreen(world); }
  static void Touch(int finger, Input::Injected phase, Vec2 at) {
    Input::Get().InjectTouch(finger, phase, at);
  }
  // A body of two limbs a unit apart, as a living object in the preview.
  Ref<SceneObject> Body() {
    World& world = World::Get();
    Ref<SceneObject> root = world.Create("Body", Hub::preview);
    for (float y : {0.0f, 1.0f}) {
      Ref<SceneObject> limb = world.Create(y == 0 ? "Lower" : "Upper", root);
      limb->SetLocalPosition(Vec3(0, y, 0));
      limb->Add<Properties>();
      limb->Add<SpriteRenderer>().color = Color(1, 1, 1, 0.3f);
    }
    Hub::objectMode = int(ObjectMode::Living);
    Movement().selectedObjectRoot = root;
    Hub::selectedObject = root->Child(0).Self();
    Frames(1);
    return root;
  }
};

TEST_F(BuilderCameraTest, ATapPicksANewLimbWithinItsRadius) {
  Ref<SceneObject> body = Body();
  SceneObject& upper = body->Child(1);
  struct Case {
    float off;
    bool picked;
  };
  for (Case c : {Case{0.2001f, false}, Case{0.1999f, true}}) {
    Hub::selectedObject = body->Child(0).Self();
    const Vec2 at = Screen(upper.Position() + Vec3(c.off, 0, 0));
    Touch(0, Input::Injected::Down, at);
    Frames(1);
    Touch(0, Input::Injected::Up, at);
    Frames(2);
    EXPECT_EQ(Hub::selectedObject.Get() == &upper, c.picked) << c.off;
  }
  EXPECT_FLOAT_EQ(upper.Get<SpriteRenderer>()->color.a, 1);
  EXPECT_NEAR(Movement().targetPos.y, Hub::preview->Position().y - 1, 1e-4f) << "it glides over the holder";

  // Tapping it again changes nothing: the open tab stays.
  Ref<SceneObject> tab = World::Get().Create("Open tab", Hub::builder);
  const Vec3 target = Movement().targetPos;
  Touch(0, Input::Injected::Down, Screen(upper.Position()));
  Frames(1);
  Touch(0, Input::Injected::Up, Screen(upper.Position()));
  Frames(2);
  EXPECT_TRUE(tab);
  EXPECT_EQ(Movement().targetPos, target);

  // While an editing mode's banner shows, a tap belongs to the mode: no limb is picked.
  Hub::polygonAddPanel->SetActive(true);
  const Vec2 lower = Screen(body->Child(0).Position());
  Touch(0, Input::Injected::Down, lower);
  Frames(1);
  Touch(0, Input::Injected::Up, lower);
  Frames(2);
  EXPECT_EQ(Hub::selectedObject.Get(), &upper);
  EXPECT_TRUE(tab);
}

TEST_F(BuilderCameraTest, PanningFollowsOneFingerButNotFromTheInterfaceNorAfterAPinch) {
  Ref<SceneObject> body = Body();
  const Vec2 free(1000, 300);
  auto drag = [&](Vec2 from, Vec2 by) {
    const Vec3 before = Content().Position();
    Touch(0, Input::Injected::Down, from);
    Frames(1);
    Touch(0, Input::Injected::Move, from + by);
    Frames(1);
    Touch(0, Input::Injected::Up, from + by);
    Frames(2);
    return Content().Position() - before;
  };
  const float unit = glm::length(Screen(Vec3(1, 0, 0)) - Screen(Vec3(0)));  // pixels per world unit
  const Vec3 moved = drag(free, Vec2(unit, 0));
  EXPECT_NEAR(moved.x, 1, 1e-3f);

  // From the interface (the list of base objects, at the left), over the body: no pan, no pick.
  Hub::selectedObject = body->Child(0).Self();
  const Vec2 onList(300, 100);
  ASSERT_TRUE(EventSystem::Get().IsPointerOverUI(onList));
  EXPECT_NEAR(glm::length(drag(onList, Screen(body->Child(1).Position()) - onList)), 0, 1e-6f);
  EXPECT_EQ(Hub::selectedObject.Get(), &body->Child(0));

  // A pinch, then one finger lifted: the other does not pan until both are up.
  Touch(0, Input::Injected::Down, free);
  Touch(1, Input::Injected::Down, free + Vec2(200, 0));
  Frames(2);
  Touch(1, Input::Injected::Up, free + Vec2(200, 0));
  Frames(1);
  const Vec3 before = Content().Position();
  Touch(0, Input::Injected::Move, free + Vec2(unit, 0));
  Frames(1);
  EXPECT_EQ(Content().Position(), before);
  Touch(0, Input::Injected::Up, free + Vec2(unit, 0));
  Frames(2);
  EXPECT_NEAR(drag(free, Vec2(unit, 0)).x, 1, 1e-3f);

  // However far it is dragged, the content stays within its limits.
  Content().SetPosition(Vec3(40, -40, 3));
  Frames(1);
  EXPECT_EQ(Content().Position(), Vec3(10, -10, 3));
}

TEST_F(BuilderCameraTest, APinchSetsTheSizeWithinItsLimitsAndTheDepthWithIt) {
  Hub::objectMode = int(ObjectMode::Misc);
  Hub::selectTemplate->SetActive(false);  // no start button under the fingers
  Camera& camera = *Hub::mainCamera;
  CameraMovementForModMenu& movement = Movement();
  struct Case {
    float fromHalf, toHalf;  // half the distance between the fingers, pixels
    float size, expectedSize, expectedDepth;
  };
  for (Case c :
       {Case{300, 300, 2.5f, 2.5f, 0}, Case{100, 600, 0.105f, 0.1f, -10}, Case{600, 0, 4.8f, 5, -20}}) {
    camera.orthographicSize = c.size;
    const Vec2 middle(640, 360);
    Touch(0, Input::Injected::Down, middle - Vec2(c.fromHalf, 0));
    Touch(1, Input::Injected::Down, middle + Vec2(c.fromHalf, 0));
    Frames(2);
    Touch(0, Input::Injected::Move, middle - Vec2(c.toHalf, 0));
    Touch(1, Input::Injected::Move, middle + Vec2(c.toHalf, 0));
    Frames(1);
    Touch(0, Input::Injected::Up, middle - Vec2(c.toHalf, 0));
    Touch(1, Input::Injected::Up, middle + Vec2(c.toHalf, 0));
    Frames(2);
    EXPECT_NEAR(camera.orthographicSize, c.expectedSize, 1e-4f) << c.fromHalf << " to " << c.toHalf;
    if (c.fromHalf != c.toHalf) {
      EXPECT_NEAR(camera.Object().LocalPosition().z, c.expectedDepth, 1e-3f)
          << c.fromHalf << " to " << c.toHalf;
    }
    EXPECT_EQ(movement.targetPos, Vec3(0)) << "nothing living to glide";
  }
}

}  // namespace
}  // namespace kb
