#include "devices/machines/latch_button.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

class LatchButtonTest : public WorldTest {};

// Whatever value a link or "Active" left, a step makes it a clean 1 or 0 and the lamp follows.
TEST_F(LatchButtonTest, LatchesToOneOrZero) {
  Ref<SceneObject> box = World::Get().Create("Latch button");
  Ref<SceneObject> lamp = World::Get().Create("Lamp");
  ButtonF& button = box->Add<ButtonF>();
  button.indicator = lamp;
  const struct { float in, out; } cases[] = {{0.5f, 1}, {3, 1}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) {
    button.activationInput = c.in;
    button.GetOutputData();
    EXPECT_EQ(button.activationInput, c.out) << c.in;
    EXPECT_EQ(lamp->ActiveSelf(), c.out == 1) << c.in;
  }
  button.Active();
  button.GetOutputData();
  EXPECT_EQ(button.activationInput, 1) << "Active toggles it on";
}

}  // namespace
}  // namespace kb
