// The canopy's hem: the points its lines read are always there, whatever the curve's step count;
// the curve runs the same way on screen when mirrored, and no line crosses another.
#include "devices/props/parachute_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../platform/world_fixture.h"
#include "platform/render/line_renderer.h"

namespace kb {
namespace {

class ParachuteRenderTest : public WorldTest {
 protected:
  ParachuteRender& Make(bool mirrored) {
    Ref<SceneObject> pack = World::Get().Create("Pack");
    pack->SetLocalScale(Vec3(mirrored ? -1 : 1, 1, 1));
    Ref<SceneObject> cloth = World::Get().Create("Cloth", pack);
    cloth->SetLocalPosition(Vec3(0, 2.5f, 0));
    ParachuteRender& render = cloth->Add<ParachuteRender>();
    render.linerenderer = cloth->Add<LineRenderer>();
    render.linerenderer->startWidth = render.linerenderer->endWidth = 1;
    render.Point1 = World::Get().Create("Point1", cloth);
    render.Point3 = World::Get().Create("Point3", cloth);
    for (int k = 0; k < ParachuteRender::kRopes; ++k) {
      render.ropes[k] = World::Get().Create("Line", pack);
      render.ropeRenderers[k] = render.ropes[k]->Add<LineRenderer>();
    }
    render.isOpenned = true;
    return render;
  }
};

TEST_F(ParachuteRenderTest, HemHasThePointsItsLinesReadForAnyStepCount) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float vertexCount;
    size_t points;
  } cases[] = {{6, 8}, {7, 8}, {7.0001f, 8}, {0, 8}, {nan, 8}, {12, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertexCount);
    ParachuteRender& render = Make(false);
    render.vertexCount = c.vertexCount;
    render.OnFrame();
    EXPECT_EQ(render.linerenderer->points.size(), c.points);
    EXPECT_TRUE(render.linerenderer->IsEnabled());
    EXPECT_EQ(render.ropeRenderers[3]->points.size(), 2u);
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(ParachuteRenderTest, HemSpreadsWithHeightAndItsLinesNeverCross) {
  const float lineX[ParachuteRender::kRopes] = {0.15f, 0.05f, -0.05f, -0.15f};
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    ParachuteRender& render = Make(mirrored);
    for (int k = 0; k < ParachuteRender::kRopes; ++k)
      render.ropes[k]->SetLocalPosition(Vec3(lineX[k], 0.2f, 0));
    render.OnFrame();
    const std::vector<Vec3>& hem = render.linerenderer->points;
    ASSERT_EQ(hem.size(), 8u);
    // Ends 2.5 / 1.4 either side of the canopy and 2.5 / 3 below it, drawn from right to left.
    EXPECT_NEAR(hem.front().x, 2.5f / 1.4f, 1e-4f);
    EXPECT_NEAR(hem.back().x, -2.5f / 1.4f, 1e-4f);
    EXPECT_NEAR(hem.front().y, 2.5f - 2.5f / 3, 1e-4f);
    EXPECT_NEAR(render.linerenderer->startWidth, 0.25f, 1e-5f) << "its width times 0.1 x height";
    // Each line reaches up on its own side, the outer ones further out than the inner ones.
    float previousTop = 1e9f;
    for (int k = 0; k < ParachuteRender::kRopes; ++k) {
      const int from = mirrored ? ParachuteRender::kRopes - 1 - k : k;  // right to left on screen
      const std::vector<Vec3>& line = render.ropeRenderers[from]->points;
      ASSERT_EQ(line.size(), 2u);
      EXPECT_LT(line[1].x, previousTop) << "line " << from;
      EXPECT_EQ(line[0].x > 0, line[1].x > 0) << "line " << from;
      previousTop = line[1].x;
    }
  }
}

TEST_F(ParachuteRenderTest, FoldedCanopyDrawsNothing) {
  ParachuteRender& render = Make(false);
  render.isOpenned = false;
  render.OnFrame();
  EXPECT_FALSE(render.linerenderer->IsEnabled());
  EXPECT_FALSE(render.ropeRenderers[0]->IsEnabled());
}

}  // namespace
}  // namespace kb
