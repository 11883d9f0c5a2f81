#include "devices/machines/push_button.h"

#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/physics/joints.h"

namespace kb {
namespace {

class PushButtonTest : public MachineTest {};

// It is on only while something holds its cap down, and its cap springs back when let go.
TEST_F(PushButtonTest, IsOnOnlyWhileItsCapIsHeldDown) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    const float x = mirrored ? 30.f : 10.f;
    Ref<SceneObject> socket = Spawn("Push button", {x, 0.13f}, mirrored);
    ButtonM& button = *socket->Get<ButtonM>();
    Steps(100);
    EXPECT_EQ(button.activationInput, 0) << "the spring holds the cap up";
    EXPECT_FALSE(button.indicator->ActiveSelf());
    Ref<SceneObject> block = World::Get().Instantiate(MiscProp("Concrete block"), Vec3(x, 0.65f, 0));
    Steps(300);
    EXPECT_EQ(button.activationInput, 1) << "a concrete block presses it";
    EXPECT_TRUE(button.indicator->ActiveSelf());
    World::Get().Destroy(block);
    Steps(100);
    EXPECT_EQ(button.activationInput, 0) << "it springs back";
  }
}

}  // namespace
}  // namespace kb
