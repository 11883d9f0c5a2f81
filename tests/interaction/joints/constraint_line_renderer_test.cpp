/*
 * Checks the lines drawn between two anchored ends: ropes, springs and elastic bands. The curve
 * functions are called directly, without a world. The other tests hang a visual with a
 * LineRenderer under the left object, wire its points and anchors by hand before the first frame,
 * then move the right object and step the world. Pausing means a time scale of 0, and it decides
 * whether moving an end changes the rest length or merely stretches the line. A paused frame has
 * to pass before the end is moved, so that there is an earlier position to compare with.
 */
#include "interaction/joints/constraint_line_renderer.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

TEST(RopeCurveTest, SlackRopeSagsByItsSlackAndATautOneIsStraight) {
  // Length 5 between ends 3 apart: the control point is 4 below their midpoint, the curve's middle 2.
  const Vec3 a(0, 0, 0), c(3, 0, 0);
  // The depth is the third side of a right triangle: sqrt(5 * 5 - 3 * 3) = 4.
  const Vec3 control = SagPoint(a, c, 5);
  EXPECT_NEAR(control.x, 1.5f, 1e-5f);
  EXPECT_NEAR(control.y, -4, 1e-5f);
  // Six segments need seven points, so index 3 is the middle of the curve. There the control point
  // weighs one half and the ends a quarter each, which gives -4 / 2 = -2.
  const std::vector<Vec3> curve = BezierPoints(a, control, c, 6);
  ASSERT_EQ(curve.size(), 7u);
  EXPECT_NEAR(curve[3].y, -2, 1e-5f);
  EXPECT_NEAR(curve.back().x, 3, 1e-5f);
  EXPECT_EQ(SagPoint(a, Vec3(6, 0, 0), 5), Vec3(3, 0, 0)) << "pulled beyond its length: straight";
}

class RopeRenderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    left = World::Get().Create("Left");
    right = World::Get().Create("Right");
    right->SetPosition(Vec3(3, 0, 0));
    visual = World::Get().Create("Rope", left);
    visual->Add<LineRenderer>();
    rope = &visual->Add<RopeRender>();
    rope->Point1 = World::Get().Create("Point1", visual);
    rope->Point2 = World::Get().Create("Point2", visual);
    rope->Point3 = World::Get().Create("Point3", visual);
    rope->parent1 = left;
    rope->parent3 = right;
  }
  void Frame() { World::Get().Frame(1.0f / 60); }

  Ref<SceneObject> left, right, visual;
  RopeRender* rope = nullptr;
};

TEST_F(RopeRenderTest, StartsTautAndIsReMeasuredWhenDraggedWhilePaused) {
  Frame();
  EXPECT_NEAR(rope->startDist, 3, 1e-5f) << "a new rope starts taut";
  World::Get().time.timeScale = 0;
  Frame();  // remembers where the ends stand
  right->SetPosition(Vec3(5, 0, 0));
  Frame();
  Frame();
  EXPECT_NEAR(rope->startDist, 5, 1e-4f) << "the new distance between the ends";
  EXPECT_NEAR(rope->Point2->Position().y, 0, 1e-5f) << "drawn straight while still paused";
  World::Get().time.timeScale = 1;
  // One running frame passes before the end moves again, so the move falls wholly in running time.
  Frame();
  right->SetPosition(Vec3(4, 0, 0));
  Frame();
  EXPECT_NEAR(rope->startDist, 5, 1e-4f) << "a running world does not re-measure";
  // Length 5 over a distance of 4 leaves sqrt(25 - 16) = 3 of sag, just past the limit checked.
  EXPECT_LT(rope->Point2->Position().y, -2.9f) << "slack again: it sags";
}

TEST_F(RopeRenderTest, DisabledRopeKeepsItsLength) {
  Frame();
  // The same paused drag as in the test above, which would measure 5 if the rope were enabled.
  rope->SetEnabled(false);
  World::Get().time.timeScale = 0;
  Frame();
  right->SetPosition(Vec3(5, 0, 0));
  Frame();
  Frame();
  EXPECT_NEAR(rope->startDist, 3, 1e-5f);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

class LineEndsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    left = World::Get().Create("Left");
    right = World::Get().Create("Right");
    right->SetPosition(Vec3(2, 0, 0));
  }
  // Works for a component that has both end points and both anchors; a middle point, where one is
  // needed, is left to the caller.
  template <class R>
  R& Visual() {
    Ref<SceneObject> visual = World::Get().Create("Visual", left);
    visual->Add<LineRenderer>();
    R& r = visual->Add<R>();
    r.Point1 = World::Get().Create("Point1", visual);
    r.Point3 = World::Get().Create("Point3", visual);
    r.parent1 = left;
    r.parent3 = right;
    return r;
  }
  static void Frame() { World::Get().Frame(1.0f / 60); }
  Ref<SceneObject> left, right;
};

// Ten coil tiles per unit of rest length: a spring re-measured while paused is tiled again, a
// running spring keeps its tiling when stretched.
TEST_F(LineEndsTest, SpringTilingFollowsItsRestLength) {
  auto& spring = Visual<FixedSpringRender>();
  Frame();
  EXPECT_NEAR(spring.textureScale.x, 20, 1e-4f);
  right->SetPosition(Vec3(3, 0, 0));
  Frame();
  EXPECT_NEAR(spring.textureScale.x, 20, 1e-4f) << "stretched coils while running";
  World::Get().time.timeScale = 0;
  Frame();
  right->SetPosition(Vec3(4, 0, 0));
  Frame();
  // The rest length is now 4, so 4 * 10 tiles. The move to 3 while running left it at 20.
  EXPECT_NEAR(spring.textureScale.x, 40, 1e-3f);
}

// The band's free end starts at the first end and closes a fixed share of the way each frame,
// then locks onto its anchor.
TEST_F(LineEndsTest, ElasticBandShootsOutAndLocks) {
  auto& band = Visual<ElasticRender>();
  band.Point2 = World::Get().Create("Point2", band.ObjectRef());
  Frame();
  const float share = ElasticRender::kSnapRate * Time::kPhysicsStep;
  // The free end starts at x = 0 with its anchor at 2, so the first frame covers that share of the
  // 2 units.
  EXPECT_NEAR(band.Point3->Position().x, 2 * share, 1e-4f);
  EXPECT_FALSE(band.anchored);
  // Closing a share of the remaining gap never brings it to zero, so the band must lock at some
  // small distance. The cap of 600 frames, ten seconds, keeps a band that fails to lock from
  // hanging the test.
  for (int i = 0; i < 600 && !band.anchored; ++i) Frame();
  EXPECT_TRUE(band.anchored);
  right->SetPosition(Vec3(2.5f, 0, 0));
  Frame();
  EXPECT_NEAR(band.Point3->Position().x, 2.5f, 1e-5f) << "locked: it follows its anchor at once";
}

}  // namespace
}  // namespace kb
