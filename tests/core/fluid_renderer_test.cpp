#include "core/fluid_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"
#include "platform/scene/time.h"

namespace kb {
namespace {

// A container without a body, moved by hand between steps, and its liquid surface.
class FluidRendererTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    container = World::Get().Create("Cup");
    liquid = World::Get().Create("Liquid", container);
    fluid = &container->Add<FluidRenderer>();
    fluid->liquidTransform = liquid;
    fluid->fullness = 0.5f;
  }
  void Step(float dx = 0) {
    container->SetPosition(container->Position() + Vec3(dx, 0, 0));
    World::Get().Frame(Time::kPhysicsStep);  // one step
  }
  static float Tilt(const SceneObject& o) { return WrapAngle(o.Angle()); }

  Ref<SceneObject> container, liquid;
  FluidRenderer* fluid = nullptr;
};

TEST_F(FluidRendererTest, AStillContainerKeepsItsLiquidLevelAtItsFullness) {
  container->SetPosition(Vec3(3, 2, 0));
  container->SetAngle(40);                   // the surface stays level however the container leans
  container->SetLocalScale(Vec3(-1, 1, 1));  // and mirrored
  World::Get().Frame(1.0f / 60);
  for (int i = 0; i < 3000; i++) Step();  // it starts at the container's lean and swings level
  EXPECT_NEAR(Tilt(*liquid), 0, 0.1f);
  EXPECT_NEAR(liquid->Position().x, 3, 1e-4f);
  EXPECT_NEAR(liquid->Position().y, 2 + 0.7f * 0.5f - 0.09f, 1e-4f);
}

TEST_F(FluidRendererTest, ASideShoveTiltsTheLiquidAgainstItAndTheSwingDiesDown) {
  World::Get().Frame(1.0f / 60);
  Step();
  Step(0.1f);  // a sudden start towards +x: the liquid lags behind, its right side drops
  EXPECT_LT(Tilt(*liquid), -1);
  float first = 0;
  for (int i = 0; i < 100; i++) {
    Step(0.1f);
    first = std::max(first, std::abs(Tilt(*liquid)));
  }
  for (int i = 0; i < 2000; i++) Step(0.1f);  // moving steadily nothing more is thrown
  EXPECT_LT(std::abs(Tilt(*liquid)), first / 4);
}

}  // namespace
}  // namespace kb
