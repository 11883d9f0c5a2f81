// The tea cup and the corn cob from their real templates: tea stains the water only when the cup
// breaks in it; corn pops only while hot and burning, about once in 80 steps, 130 times at most.
#include <gtest/gtest.h>

#include "../../core/core_fixture.h"
#include "content/devices/props.h"
#include "core/breakable.h"
#include "core/properties.h"
#include "core/splash.h"
#include "devices/props/corn_pop.h"
#include "devices/props/tea.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

using PropsTest = CoreTest;

TEST_F(PropsTest, TeaStainsTheWaterOnlyWhenTheCupBreaksInIt) {
  const Color clear(0.4f, 0.6f, 0.9f, 0.5f);
  for (bool underWater : {true, false}) {
    SCOPED_TRACE(underWater);
    Ref<SceneObject> water = World::Get().Create("Water");
    water->Add<SpriteRenderer>().color = clear;
    Ref<SceneObject> cup = World::Get().Instantiate(PropTemplate("Tea cup"), Vec3(0, 5, 0));
    World::Get().Step();
    Splash& splash = *cup->Get<Splash>();
    splash.water = water;
    splash.isUnderWater = underWater;
    const Color tea = cup->Get<Tea>()->teaColor;
    cup->Get<Breakable>()->Break(false);
    World::Get().Step();
    EXPECT_FALSE(cup) << "broken";
    const Color now = water->Get<SpriteRenderer>()->color;
    const Color expected = underWater ? Lerp(clear, tea, Tea::kStain) : clear;
    EXPECT_NEAR(now.r, expected.r, 1e-5f);
    EXPECT_NEAR(now.g, expected.g, 1e-5f);
    EXPECT_NEAR(now.a, expected.a, 1e-5f);
  }
}

TEST_F(PropsTest, CornPopsOnlyWhileHotAndBurning) {
  struct Case {
    float temperature;
    bool onFire;
    int steps;
    int minPops, maxPops;
  } cases[] = {
      {150, false, 4000, 0, 0},                                  // hot, not burning
      {CornPop::kPopTemperature, true, 4000, 0, 0},              // burning, not hot enough
      {150, true, 8000, 70, 130},                                // about one pop in 80 steps
      {150, true, 40000, CornPop::kMaxPops, CornPop::kMaxPops},  // then it is all popped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    SCOPED_TRACE(c.onFire);
    Ref<SceneObject> cob = World::Get().Instantiate(PropTemplate("Corn cob"), Vec3(0, 5, 0));
    Properties& properties = *cob->Get<Properties>();
    properties.SetEnabled(false);  // held at the case's temperature and fire
    cob->Get<Body>()->SetType(BodyType::Static);
    properties.temperature = c.temperature;
    properties.isOnFire = c.onFire;
    for (int i = 0; i < c.steps; ++i) World::Get().Step();
    const int pops = cob->Get<CornPop>()->popCounter;
    EXPECT_GE(pops, c.minPops);
    EXPECT_LE(pops, c.maxPops);
    World::Get().Destroy(cob);
    World::Get().Step();
  }
}

}  // namespace
}  // namespace kb
