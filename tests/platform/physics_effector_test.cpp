#include "physics_fixture.h"

#include <numbers>

#include "platform/physics/effectors.h"

namespace kb {
namespace {

using EffectorTest = PhysicsTest;

// A trigger box area on its own object, with an effector of type T.
template <class T>
T& Area(Vec2 center, Vec2 size) {
  Ref<SceneObject> o = World::Get().Create("Area");
  o->SetPosition(center);
  BoxCollider& box = o->Add<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o->Add<T>();
}

TEST_F(EffectorTest, AreaEffectorPushesMaskedBodiesInsideOnly) {
  physics().SetGravity({0, 0});
  AreaEffector& wind = Area<AreaEffector>({0, 0}, {20, 20});
  wind.forceAngle = 90;
  wind.forceMagnitude = 10;
  wind.colliderMask = ~LayerBit(3);
  Body& pushed = DynamicBox("Pushed", {0, 0});
  Body& unmasked = DynamicBox("Unmasked", {3, 0});
  unmasked.Object().SetLayer(3);
  Body& outside = DynamicBox("Outside", {30, 0});
  Steps(200);  // 1 s at 10 N on 1 kg
  EXPECT_NEAR(pushed.Velocity().y, 10, 0.1f);
  EXPECT_NEAR(pushed.Velocity().x, 0, 1e-4f);
  EXPECT_EQ(unmasked.Velocity(), Vec2(0));
  EXPECT_EQ(outside.Velocity(), Vec2(0));
}

TEST_F(EffectorTest, PointEffectorFallsOffWithDistance) {
  struct Case {
    PointEffector::Falloff falloff;
    float magnitude;
    float expectedForce;  // N along +x on a body 2 units to the effector's right
  };
  const Case cases[] = {
      {PointEffector::Falloff::Constant, 8, 8},
      {PointEffector::Falloff::InverseLinear, 8, 4},
      {PointEffector::Falloff::InverseSquared, 8, 2},
      {PointEffector::Falloff::InverseSquared, -8, -2},  // attracts
  };
  for (const Case& c : cases) {
    World::Get().Reset(7);
    physics().SetGravity({0, 0});
    PointEffector& point = Area<PointEffector>({1, 1}, {20, 20});
    point.falloff = c.falloff;
    point.forceMagnitude = c.magnitude;
    Body& body = DynamicBox("Body", {3, 1}, Vec2(0.2f));
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.expectedForce * Time::kPhysicsStep, 1e-4f) << c.expectedForce;
    EXPECT_NEAR(body.Velocity().y, 0, 1e-5f);
  }
}

// Water 20 wide from y = -10 to a surface at y = 0, of 1000 kg per square unit, floating layers 6 and
// 8 as the game's water does; a floor at its bottom.
TEST_F(EffectorTest, BuoyancyFloatsLightMaskedBodiesAtTheirDepthAndSinksTheRest) {
  constexpr float kDensity = 1000;
  constexpr float kWaterHalfWidth = 10;
  constexpr float kPlankWidth = 2, kPlankHeight = 0.5f;
  constexpr float kSinks = -1e9f;
  struct Case {
    const char* what;
    bool circle;  // else a plank, kPlankWidth x kPlankHeight
    int layer;
    float mass;
    float x;
    float centerY;  // where it settles, or kSinks
  };
  const float circleHalf = kDensity * std::numbers::pi_v<float> * 0.25f / 2;  // radius 0.5, half under
  const Case cases[] = {
      // Submerged depth mass / (density x width): 0.3, so the centre is at -0.3 + 0.25.
      {"wooden plank, layer 6", false, 6, 600, 0, -0.05f},
      {"wooden plank, layer 8", false, 8, 600, 0, -0.05f},
      {"wooden plank, unmasked layer", false, 0, 600, 0, kSinks},
      {"steel plank", false, 6, 7800, 0, kSinks},
      // Half of it over dry land beyond the water's side: twice as deep.
      {"plank across the water's edge", false, 6, 300, kWaterHalfWidth, -0.05f},
      {"wooden ball, half under", true, 6, circleHalf, 0, 0},
  };
  for (const Case& c : cases) {
    World::Get().Reset(7);
    BuoyancyEffector& water = Area<BuoyancyEffector>({0, -5}, {2 * kWaterHalfWidth, 10});
    water.surfaceLevel = 5;
    water.density = kDensity;
    water.linearDrag = 5;
    water.colliderMask = LayerBit(6) | LayerBit(8);
    Ref<SceneObject> floor = World::Get().Create("Floor");
    floor->SetPosition(Vec2(0, -10.5f));
    floor->Add<BoxCollider>().size = {40, 1};

    Ref<SceneObject> o = World::Get().Create(c.what);
    o->SetPosition(Vec2(c.x, 0.3f));
    o->SetLayer(c.layer);
    if (c.circle)
      o->Add<CircleCollider>().radius = 0.5f;
    else
      o->Add<BoxCollider>().size = {kPlankWidth, kPlankHeight};
    Body& body = o->Add<Body>();
    body.SetMass(c.mass);
    body.SetFixedRotation(true);
    Steps(2000);
    if (c.centerY == kSinks)
      EXPECT_LT(o->Position().y, -9) << c.what;
    else
      EXPECT_NEAR(o->Position().y, c.centerY, 0.004f) << c.what;
  }
}

}  // namespace
}  // namespace kb
