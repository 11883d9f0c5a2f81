// The spinner on hand-made bodies: it turns at its constant rate, slips through a static box it
// falls onto and collides with it again once out, and lands on ground that has no body.
#include "devices/props/spinning.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

class SpinningTest : public WorldTest {
 protected:
  // Returned without a step having run, so a test can still place or read it before it moves.
  Ref<SceneObject> Spinner(Vec2 at) {
    Ref<SceneObject> rotor = World::Get().Create("Spinner");
    rotor->SetPosition(at);
    rotor->Add<Body>().SetMass(1.5f);
    // The bar reaches 0.8 from its centre lengthwise but only 0.07 across, so the height it takes
    // up depends on its angle.
    rotor->Add<BoxCollider>().size = {1.6f, 0.14f};
    rotor->Add<Spinning>();
    return rotor;
  }
  static Ref<SceneObject> Block(Vec2 at, Vec2 size, bool withStaticBody) {
    Ref<SceneObject> block = World::Get().Create("Block");
    block->SetPosition(at);
    if (withStaticBody) block->Add<Body>().SetType(BodyType::Static);
    block->Add<BoxCollider>().size = size;
    return block;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step();
  }
};

TEST_F(SpinningTest, PassesThroughAStaticBodyAndCollidesWithItAgainOnceOut) {
  Ref<SceneObject> frozen = Block({0, 0}, {2, 0.5f}, true);
  Ref<SceneObject> rotor = Spinner({0, 1});
  Spinning& spinning = *rotor->Get<Spinning>();
  Steps(100);
  EXPECT_NEAR(rotor->Get<Body>()->AngularVelocity(), Spinning::kAngularVelocity, 0.05f);
  // The block's top lies at 0.25, so a centre below that is inside it; a spinner resting on top
  // would stay higher.
  EXPECT_LT(rotor->Position().y, 0.25f) << "fell into the frozen block";
  EXPECT_FALSE(spinning.colliders.empty());
  EXPECT_TRUE(Physics::Get().IsIgnoring(*spinning.coll, *frozen->Get<BoxCollider>()));

  Steps(300);
  // Even upright the bar reaches only about 0.8 above its centre, to -0.4 here. That clears the
  // block's underside at -0.25, so no angle of the bar can still touch it.
  EXPECT_LT(rotor->Position().y, -1.2f) << "and out below it";
  EXPECT_TRUE(spinning.colliders.empty());
  EXPECT_FALSE(Physics::Get().IsIgnoring(*spinning.coll, *frozen->Get<BoxCollider>()))
      << "apart, the two collide again";
}

TEST_F(SpinningTest, LandsOnGroundWithoutABody) {
  // Centre -0.5 and height 1 put the surface at y = 0, the level the spinner's centre must stay
  // above.
  Block({0, -0.5f}, {20, 1}, false);
  Ref<SceneObject> rotor = Spinner({0, 1});
  Steps(400);
  EXPECT_GT(rotor->Position().y, 0) << "world geometry holds it";
  EXPECT_TRUE(rotor->Get<Spinning>()->colliders.empty());
}

}  // namespace
}  // namespace kb
