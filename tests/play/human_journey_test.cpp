// Journeys of the ragdoll human on the game's Default map: standing, shoves, walking, sitting,
// being dragged, falls, bleeding, tearing, drowning and holding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "lib/game_fixture.h"
#include "living/animation_controller.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

class HumanJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  // A human standing with its soles on the ground at x, facing +x or mirrored.
  Ref<SceneObject> Spawn(float x, float y = 0, bool mirrored = false) {
    Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(x, y, 0));
    if (mirrored) human->SetLocalScale(Vec3(-1, 1, 1));
    return human;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Shot(const std::string& file, Vec2 at, float size = 2) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  static HumanController& Limb(const Ref<SceneObject>& human, HumanPart part) {
    return *human->FindPath(HumanPartPath(part))->Get<HumanController>();
  }
};

TEST_F(HumanJourneyTest, Look) {
  Ref<SceneObject> human = Spawn(10);
  Wait(0.05f);
  Shot("/tmp/human_start.png", {10, 1.1f});
  Wait(3);
  Shot("/tmp/human_3s.png", {10, 1.1f});
  SceneObject& head = *human->FindPath("Head");
  std::printf("head at %f %f\n", head.Position().x, head.Position().y);
}

}  // namespace
}  // namespace kb
