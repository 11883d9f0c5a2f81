// A fresh world with a camera at (0, 0, -10) carrying the controller under test: the set-up the
// hand-made interaction tests share. Input is reset on both ends so no finger leaks between tests.
#pragma once

#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace kb {

template <class Controller>
class CameraControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Input::Get().Reset();
    Ref<SceneObject> cameraObject = World::Get().Create("Camera");
    cameraObject->SetPosition(Vec3(0, 0, -10));
    camera = &cameraObject->Add<Camera>();
    controller = &cameraObject->Add<Controller>();
    controller->mainCamera = Ref<Camera>(*camera);
  }
  void TearDown() override {
    Input::Get().Reset();
    WorldTest::TearDown();
  }

  Camera* camera = nullptr;
  Controller* controller = nullptr;
};

}  // namespace kb
