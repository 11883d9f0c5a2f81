#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "interaction/constraint_controller.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

class ConstraintSnapTest : public WorldTest {};

// With the default grid a step is 10 units of the object's frame; halves go to the even multiple.
TEST_F(ConstraintSnapTest, SnapsToTheGridWithHalvesToEven) {
  auto& controller = World::Get().Create("ConstraintButton")->Add<ConstraintController>();
  const struct { float in, out; } cases[] = {{3, 0}, {16, 20}, {5, 0}, {15, 20}, {-25, -20}, {-26, -30}};
  for (const auto& c : cases) EXPECT_EQ(controller.Snap(Vec3(c.in, 0, 0)).x, c.out) << c.in;
  controller.snapScale = 10;
  EXPECT_NEAR(controller.Snap(Vec3(1.26f, -0.34f, 0)).x, 1.3f, 1e-6f);
  EXPECT_NEAR(controller.Snap(Vec3(1.26f, -0.34f, 0)).y, -0.3f, 1e-6f);
}

}  // namespace
}  // namespace kb
