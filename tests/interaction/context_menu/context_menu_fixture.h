// The game scene with a few props, and menus opened on them as the touch controller opens them.
#pragma once

#include <gtest/gtest.h>

#include "../../core/core_fixture.h"
#include "content/game/game_scene.h"
#include "content/misc/misc_props.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace kb {

class ContextMenuTest : public CoreTest {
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
    camera->Object().SetPosition(Vec2(10, 3));
    camera->orthographicSize = 5;
    Frame();
  }
  void TearDown() override {
    Input::Get().Reset();
    CoreTest::TearDown();
  }

  static void Frame() { World::Get().Frame(1.0f / 60); }
  static Ref<SceneObject> Prop(const char* name, Vec2 at) {
    return World::Get().Instantiate(MiscProp(name), Vec3(at, 0));
  }
  SceneObject& Canvas() const { return camera->Object().Child(0); }

  // A menu as the touch controller makes it, at the screen point `at`; one frame runs its opening
  // step. With `open`, the opening animation is run to its end too.
  ContextMenu& OpenMenu(Ref<SceneObject> target, Ref<SceneObject> origin = {}, Vec2 at = {640, 360},
                        bool open = true) {
    return *OpenMenuRef(target, origin, at, open);
  }
  // The same as a handle, for a menu that may have closed and gone by the time it returns.
  Ref<ContextMenu> OpenMenuRef(Ref<SceneObject> target, Ref<SceneObject> origin = {}, Vec2 at = {640, 360},
                               bool open = true) {
    Ref<SceneObject> menu = World::Get().Instantiate(controller->menu.Root(), Canvas().Self());
    menu->SetLocalScale(Vec3(1));
    menu->SetPosition(Vec3(at, 0));
    Ref<ContextMenu> contextMenu(menu->Get<ContextMenu>());
    contextMenu->trg = target;
    contextMenu->origin = origin;
    const float lerpTime = contextMenu->lerpTime;
    Frame();
    if (open) RunFor(lerpTime + 0.05);
    return contextMenu;
  }
  static bool IsOpen(const Ref<ContextMenu>& menu) { return menu && !menu->isClosing; }

  Camera* camera = nullptr;
  CameraMovementForPhone* controller = nullptr;
};

}  // namespace kb
