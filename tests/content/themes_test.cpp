// The map themes' backdrops as the camera travels over a map.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/maps/themes.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

using ThemesTest = CoreTest;

// The far hills trail the camera more than the near ones, so they seem further away; neither moves
// up or down with it.
TEST_F(ThemesTest, TheDefaultThemesHillsTrailTheCameraTheFarOnesMore) {
  Ref<SceneObject> camera = World::Get().Create("Main Camera");
  GlobalSetting::mainCamera = &camera->Add<Camera>();
  Ref<SceneObject> theme = World::Get().Instantiate(DefaultThemeTemplate().Root());
  World::Get().Frame(1.0f / 60);
  SceneObject* far = theme->FindChild("Far hills");
  SceneObject* near = theme->FindChild("Near hills");
  ASSERT_TRUE(far && near);
  const Vec3 farAt = far->Position(), nearAt = near->Position();
  camera->SetPosition(Vec3(10, 3, camera->Position().z));
  World::Get().Frame(1.0f / 60);
  EXPECT_NEAR(far->Position().x - farAt.x, 4, 1e-4f);
  EXPECT_NEAR(near->Position().x - nearAt.x, 2, 1e-4f);
  EXPECT_FLOAT_EQ(far->Position().y, farAt.y);
}

}  // namespace
}  // namespace kb
