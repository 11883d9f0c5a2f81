#include "devices/machines/ranger.h"

#include <gtest/gtest.h>

#include "devices/machines/latch_button.h"
#include "machine_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

class RangerTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    NoGravity();
  }
  Ranger& Make(Vec2 at, bool mirrored) {
    Ref<SceneObject> finder = Spawn("Range finder", at, mirrored);
    Steps(1);
    return *finder->Get<Ranger>();
  }
  static float Dist(const Ranger& r) { return r.outputData[Ranger::kDistOutput].value; }
};

// On, it measures to the nearest thing ahead within "max dist" (ahead is -x when mirrored), green;
// nothing in range reads 0, red, and the beam runs its full length. Off, it reads 0 and hides.
TEST_F(RangerTest, MeasuresWhatIsAheadWithinRangePlainAndMirrored) {
  Prop("Crate", {10, 3});  // a crate of 1 x 1, its faces at 9.5 and 10.5
  const struct {
    Vec2 at;
    bool mirrored;
    float maxDist;
    float dist;  // expected; 0 for none
  } cases[] = {
      {{9, 3}, false, 1, 0.5f - 0.21f},
      {{11, 3}, true, 1, 0.5f - 0.21f},
      {{11, 3}, false, 1, 0},
      {{9, 3}, true, 1, 0},
      {{8, 3}, false, 1, 0},
      {{8, 3}, false, 3, 1.5f - 0.21f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << " mirrored " << c.mirrored << " max " << c.maxDist);
    Ranger& r = Make(c.at, c.mirrored);
    r.inputData[Ranger::kMaxDistSlot].value = c.maxDist;
    r.activationInput = 1;
    Steps(1);
    EXPECT_NEAR(Dist(r), c.dist, 0.02f);  // the engine's skin on polygons
    EXPECT_EQ(r.indicatorRenderer->color, c.dist > 0 ? Ranger::HitColor() : Ranger::MissColor());
    ASSERT_EQ(r.lineRenderer->points.size(), 2u);
    const float reach = std::abs(r.lineRenderer->points[1].x - r.lineRenderer->points[0].x);
    EXPECT_NEAR(reach, c.dist > 0 ? c.dist : c.maxDist, 0.02f);
    EXPECT_TRUE(r.lineRenderer->Object().ActiveSelf());
    r.activationInput = 0;
    Steps(1);
    EXPECT_EQ(Dist(r), 0);
    EXPECT_FALSE(r.lineRenderer->Object().ActiveSelf());
    EXPECT_FALSE(r.indicator->ActiveSelf());
    World::Get().Destroy(r.Object().Self());
  }
}

// A link from "dist" into a device's activation switches it on while something is in range.
TEST_F(RangerTest, ItsDistanceSwitchesALinkedDeviceWhileSomethingIsInRange) {
  Ranger& r = Make({9, 3}, false);
  r.activationInput = 1;
  Ref<SceneObject> latch = Spawn("Latch button", {0, 3});
  ButtonF& receiver = *latch->Get<ButtonF>();
  r.connections.push_back(
      {.inputID = 0, .inputMechanic = &receiver, .outputID = Ranger::kDistOutput, .outputMechanic = &r});
  Steps(2);
  EXPECT_EQ(receiver.activationInput, 0) << "nothing in range";
  Ref<SceneObject> crate = Prop("Crate", {10, 3});
  Steps(2);
  EXPECT_EQ(receiver.activationInput, 1);
  World::Get().Destroy(crate);
  Steps(2);
  EXPECT_EQ(receiver.activationInput, 0);
}

}  // namespace
}  // namespace kb
