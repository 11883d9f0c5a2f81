// The game scene on the Default map, for the interaction tests: a camera with the
// touch controller and the screen, a crate maker and a stand-in weapon.
#pragma once

#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/game/game_scene.h"
#include "content/misc/misc_props.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/tag.h"

namespace kb {

class GameSceneTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Input::Get().Reset();
    RegisterGameScene(World::Get(), "Game");
    World::Get().LoadScene("Game");
    Frame();
    camera = GlobalSetting::mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    controller = camera->Get<CameraMovementForPhone>();
    ASSERT_NE(controller, nullptr);
    camera->Object().SetPosition(Vec3(20, 4, camera->Object().Position().z));
    camera->orthographicSize = 5;
  }
  void TearDown() override {
    Input::Get().Reset();
    CoreTest::TearDown();
  }

  static void Frame() { World::Get().Frame(1.0f / 60); }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) Frame();
  }
  static void Touch(int finger, Input::Injected phase, Vec2 at) {
    Input::Get().InjectTouch(finger, phase, at);
    Frame();
  }
  Vec2 Screen(Vec3 world) const { return camera->WorldToScreen(world); }

  Ref<SceneObject> Crate(Vec3 at) { return World::Get().Instantiate(MiscProp("Crate"), at); }
  // A crate dressed as a weapon: tagged "Weapon", with the device kinds the test adds.
  Ref<SceneObject> Weapon(Vec3 at) {
    Ref<SceneObject> weapon = Crate(at);
    weapon->tag = Tag("Weapon");
    return weapon;
  }

  Camera* camera = nullptr;
  CameraMovementForPhone* controller = nullptr;
};

}  // namespace kb
