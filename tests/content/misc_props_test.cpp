#include "content/misc/misc_props.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/core_fixture.h"
#include "core/breakable.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

constexpr float kGravity = 9.81f;

class MiscPropsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> ground = World::Get().Create("Ground");
    ground->SetPosition(Vec2(0, -0.5f));
    ground->Add<BoxCollider>().size = Vec2(100, 1);
  }
  static int PiecesInWorld() {
    int n = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots()) n += root->name.starts_with("Piece ");
    return n;
  }
};

// Each prop is a real object: a picture, a material with a code, and, when it breaks, sounds and
// gibs cut from its picture. Dropped from a little above the height whose landing speed matches its
// break force, a breakable prop breaks into its pieces; one dropped from just under it stays whole.
TEST_F(MiscPropsTest, EachPropBreaksFromTheHeightItsBreakForceSaysAndNotFromLower) {
  struct Case {
    const char* name;
    bool breaks;
  } cases[] = {{"Crate", true}, {"Plank", true},      {"Steel beam", false}, {"Concrete block", true},
               {"Brick", true}, {"Glass pane", true}, {"Bottle", true},      {"Melon", true},
               {"Ball", false}, {"Barrel", true},     {"Snowball", true},    {"SSTV", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Template& prop = MiscProp(c.name);
    ASSERT_TRUE(prop);
    const SceneObject& root = prop.Root();
    ASSERT_TRUE(root.Get<SpriteRenderer>() && root.Get<SpriteRenderer>()->sprite);
    ASSERT_TRUE(root.Get<Properties>());
    ASSERT_TRUE(MaterialLetter(*root.Get<Collider>()).has_value());
    const Breakable* breakable = root.Get<Breakable>();
    ASSERT_EQ(breakable != nullptr, c.breaks);
    if (!breakable) continue;
    EXPECT_FALSE(breakable->breakSounds.empty());
    ASSERT_TRUE(breakable->gibsContainer);
    EXPECT_GE(breakable->gibsContainer.Root().ChildCount(), 2);

    // Landing speed sqrt(2 g h): from h = v^2 / 2g the prop lands at the break force.
    const float breakHeight = breakable->breakForce * breakable->breakForce / (2 * kGravity);
    const float halfHeight = root.Get<SpriteRenderer>()->sprite.Size().y / 2;  // lying as drawn
    for (float share : {0.7f, 1.3f}) {
      Ref<SceneObject> dropped = World::Get().Instantiate(prop, Vec3(0, halfHeight + breakHeight * share, 0));
      RunFor(std::sqrt(2 * breakHeight * 1.3f / kGravity) + 0.3);
      const bool broke = !dropped;
      EXPECT_EQ(broke, share > 1) << "dropped from " << share << " of its break height";
      EXPECT_EQ(PiecesInWorld() > 0, broke);
      for (const Ref<SceneObject>& other : World::Get().Roots())
        if (other->name != "Ground" && !other->IsDormant()) World::Get().Destroy(other);
      RunFor(1 / 60.0);
    }
  }
}

// Snow comes in cold and frosted; warmed past 50 degrees, or dropped into water, it leaves its melt
// water and is gone.
TEST_F(MiscPropsTest, SnowballIsColdAndMeltsInHeatOrWater) {
  Ref<SceneObject> water = World::Get().Create("Water");
  water->tag = Tag("Water");
  water->SetPosition(Vec2(10, 1));
  BoxCollider& pool = water->Add<BoxCollider>();
  pool.size = Vec2(2);
  pool.isTrigger = true;
  for (bool warmed : {true, false}) {
    SCOPED_TRACE(warmed ? "warmed" : "in water");
    Ref<SceneObject> ball = World::Get().Instantiate(MiscProp("Snowball"), Vec3(0, 0.2f, 0));
    RunFor(0.1);
    Properties& snow = *ball->Get<Properties>();
    EXPECT_LT(snow.temperature, 0);
    EXPECT_GT(snow.thisMaterial->GetFloat("_FreezeScale"), 0.4f);
    EXPECT_FALSE(snow.canBurn);
    if (warmed)
      snow.temperature = 51;
    else
      ball->SetPosition(Vec2(10, 1));
    RunFor(0.05);
    EXPECT_FALSE(ball);
    ASSERT_NE(World::Get().Find("Melt water(Clone)"), nullptr);
    World::Get().Destroy(World::Get().Find("Melt water(Clone)")->Self());
    RunFor(1 / 60.0);
  }
}

TEST_F(MiscPropsTest, UnknownPropIsAnEmptyTemplateWithAWarning) {
  EXPECT_FALSE(MiscProp("Teapot"));
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace kb
