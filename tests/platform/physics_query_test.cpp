#include "physics_fixture.h"

namespace kb {
namespace {

using QueryTest = PhysicsTest;

// Queries see the scene as it is now, reading it only when it changed; collider fields wait for the
// next step (or an explicit Sync).
TEST_F(QueryTest, QueriesSeeTheSceneNowAndColliderFieldsFromTheNextStep) {
  Ref<SceneObject> crate = World::Get().Create("Crate");
  BoxCollider& box = crate->Add<BoxCollider>();
  DynamicBox("Ball", {0, 5});
  Steps(1);

  uint64_t passes = physics().PlacementPasses();
  for (int i = 0; i < 10; i++) EXPECT_EQ(physics().Raycast({-3, 0}, {1, 0}, 6).size(), 1u);
  EXPECT_EQ(physics().OverlapPoint({0, 0}).size(), 1u);
  EXPECT_EQ(physics().PlacementPasses(), passes) << "nothing moved: no pass over the world";

  crate->SetPosition(Vec2(10, 0));  // a teleport while paused
  EXPECT_EQ(physics().OverlapPoint({10, 0}).size(), 1u);
  EXPECT_TRUE(physics().OverlapPoint({0, 0}).empty());
  EXPECT_EQ(physics().PlacementPasses(), passes + 1) << "one pass for the change, then none";

  crate->SetLayer(6);
  EXPECT_TRUE(physics().OverlapPoint({10, 0}, ~LayerBit(6)).empty());
  crate->SetActive(false);
  EXPECT_TRUE(physics().OverlapPoint({10, 0}).empty());
  crate->SetActive(true);
  EXPECT_EQ(physics().OverlapPoint({10, 0}).size(), 1u);

  box.size = {4, 4};  // a field edit: seen from the next step
  EXPECT_TRUE(physics().OverlapPoint({11.5f, 0}).empty());
  Steps(1);
  EXPECT_EQ(physics().OverlapPoint({11.5f, 0}).size(), 1u);
  box.isTrigger = true;
  physics().Sync();  // or at once when asked
  ASSERT_EQ(physics().OverlapPoint({11.5f, 0}).size(), 1u);
  EXPECT_NEAR(box.Bounds().Size().x, 4, 0.05f);
}

// A resting body nested under a moving body keeps its own world pose, in the scene as in the solver.
TEST_F(QueryTest, RestingBodyUnderAMovingBodyKeepsItsWorldPose) {
  Body& cart = DynamicBox("Cart", {0, 5});
  Ref<SceneObject> post = World::Get().Create("Post", cart.ObjectRef());
  post->SetLocalPosition({3, 0, 0});
  post->Add<BoxCollider>();
  post->Add<Body>().SetType(BodyType::Static);
  Steps(100);
  EXPECT_LT(cart.Object().Position().y, 4);  // fell
  EXPECT_NEAR(post->Position().y, 5, 1e-4f);
  EXPECT_EQ(physics().OverlapPoint({3, 5}).size(), 1u);
}

// The closest point lies on the surface a ray hits: a box's face, a circle's rim.
TEST_F(QueryTest, ClosestPointLiesWhereARayHits) {
  Ref<SceneObject> crate = World::Get().Create("Crate");
  crate->Add<BoxCollider>().size = {1, 1};
  Ref<SceneObject> ball = World::Get().Create("Ball");
  ball->SetLocalPosition({5, 0, 0});
  ball->Add<CircleCollider>().radius = 0.5f;
  Steps(1);
  for (const Collider* c : {crate->Get<Collider>(), ball->Get<Collider>()}) {
    Vec2 centre(c->Object().Position());
    Vec2 from = centre + Vec2(0, 3);
    std::optional<RayHit> hit = physics().RaycastFirst(from, {0, -1}, 3);
    ASSERT_TRUE(hit);
    Vec2 closest = c->ClosestPoint(from);
    EXPECT_NEAR(closest.y, hit->point.y, 1e-4f) << c->Object().name;
    EXPECT_NEAR(closest.y, centre.y + 0.5f, 1e-4f) << c->Object().name;
  }
}

}  // namespace
}  // namespace kb
