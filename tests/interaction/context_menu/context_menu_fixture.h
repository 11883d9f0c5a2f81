// The game scene with a few props, and menus opened on them as the touch controller opens them.
#pragma once

#include <gtest/gtest.h>

#include "../game_scene_fixture.h"
#include "interaction/context_menu.h"

namespace kb {

class ContextMenuTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    camera->Object().SetPosition(Vec2(10, 3));
    Frame();
  }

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
};

}  // namespace kb
