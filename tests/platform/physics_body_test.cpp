#include <cstring>

#include "physics_fixture.h"

namespace kb {
namespace {

TEST_F(PhysicsTest, BoxDroppedOnGroundComesToRestOnIt) {
  Ground();
  Body& box = DynamicBox("Box", {0, 3});
  Steps(600);  // 3 s
  EXPECT_NEAR(box.Object().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box.Velocity().y, 0, 0.01f);
  EXPECT_NEAR(box.Object().Angle(), 0, 0.5f);
}

TEST_F(PhysicsTest, MassIsExplicitAndIndependentOfSize) {
  Body& small = DynamicBox("Small", {0, 0}, Vec2(0.1f));
  Body& large = DynamicBox("Large", {5, 0}, Vec2(4));
  small.SetMass(70);
  large.SetMass(70);
  physics().Sync();
  EXPECT_FLOAT_EQ(small.Mass(), 70);
  EXPECT_GT(large.Inertia(), small.Inertia() * 100);  // shape distributes it
  small.SetMass(-1);
  small.SetMass(NAN);
  EXPECT_FLOAT_EQ(small.Mass(), 70);
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(PhysicsTest, TargetJointDragsABodyToAPoint) {
  physics().SetGravity({0, 0});
  Body& box = DynamicBox("Box", {0, 0});
  box.SetMass(5);
  TargetJoint& drag = box.Object().Add<TargetJoint>();
  drag.target = {3, 2};
  Steps(400);
  EXPECT_NEAR(box.Object().Position().x, 3, 0.05f);
  EXPECT_NEAR(box.Object().Position().y, 2, 0.05f);
  EXPECT_FLOAT_EQ(drag.MovedMass(), 5);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndQueriesSeeItWhilePaused) {
  physics().SetGravity({0, 0});
  Body& box = DynamicBox("Box", {0, 0});
  box.SetVelocity({1, 0});
  Steps(1);
  box.Object().SetPosition(Vec2(10, 10));
  EXPECT_EQ(physics().OverlapPoint({10, 10}).size(), 1u);  // no step in between
  Steps(1);
  EXPECT_NEAR(box.Object().Position().x, 10 + Time::kPhysicsStep, 1e-4f);
  EXPECT_NEAR(box.Velocity().x, 1, 1e-5f);  // a teleport keeps velocity
}

TEST_F(PhysicsTest, ChildBodyKeepsItsOwnPoseWhenItsParentBodyMoves) {
  physics().SetGravity({0, 0});
  Body& parent = DynamicBox("Parent", {0, 0});
  Body& child = DynamicBox("Child", {3, 0}, Vec2(1), parent.ObjectRef());
  parent.SetVelocity({0, 10});
  parent.SetAngularVelocity(90);
  Steps(100);
  EXPECT_NEAR(child.Object().Position().x, 3, 1e-4f);
  EXPECT_NEAR(child.Object().Position().y, 0, 1e-4f);
  EXPECT_NEAR(parent.Object().Position().y, 5, 1e-3f);
  Pose2D halfway = parent.InterpolatedPose(0.5f);
  EXPECT_NEAR(halfway.position.y, 5 - 0.5f * 10 * Time::kPhysicsStep, 1e-4f);
}

TEST_F(PhysicsTest, ABodyBeingRemovedLetsItsObjectMoveWithItsNewParent) {
  physics().SetGravity({0, 0});
  Body& parent = DynamicBox("Parent", {0, 0});
  Body& child = DynamicBox("Child", {3, 0});
  Steps(1);
  child.Object().SetParent(parent.ObjectRef());
  World::Get().Destroy(Ref<Component>(&child));  // its collider joins the parent's body
  parent.SetVelocity({0, 10});
  Ref<SceneObject> part = child.ObjectRef();
  Steps(2);
  EXPECT_NEAR(part->LocalPosition().x, 3, 1e-5f);
  EXPECT_NEAR(part->LocalPosition().y, 0, 1e-5f) << "it rides along";
}

TEST_F(PhysicsTest, DegenerateInputIsRefusedOrRepairedWithoutAborting) {
  Ground();
  Body& zero = DynamicBox("Zero", {0, 2}, Vec2(0, 1));
  Ref<SceneObject> line = World::Get().Create("Collinear");
  line->Add<PolygonCollider>().paths = {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}};
  line->Add<Body>();
  Ref<SceneObject> nan = World::Get().Create("NaN");
  nan->SetPosition(Vec2(NAN, 1));
  nan->Add<CircleCollider>();
  Body& nanBody = nan->Add<Body>();
  Body& pushed = DynamicBox("Pushed", {5, 2});
  pushed.AddForce({NAN, 0});
  pushed.AddTorque(INFINITY);
  pushed.SetVelocity({0, INFINITY});
  Steps(200);
  EXPECT_EQ(zero.Object().Get<Collider>()->Bounds().Size(), Vec2(0));  // no shape, no abort
  EXPECT_TRUE(IsFinite(Vec2(nan->Position())));                        // repaired to the origin
  EXPECT_TRUE(IsFinite(nanBody.Velocity()));
  EXPECT_NEAR(pushed.Object().Position().y, 0.5f, 0.02f);  // fell and rests: the bad pushes did nothing
  EXPECT_GE(warnings.size(), 5u);
}

TEST_F(PhysicsTest, AShapelessColliderOutlivesItsBodyAndTakesAShapeLater) {
  // A flat outline builds no fixture, so the solver says no goodbye to it when its body goes.
  for (bool objectGoes : {true, false}) {
    Ref<SceneObject> flat = World::Get().Create("Flat");
    PolygonCollider& polygon = flat->Add<PolygonCollider>();
    polygon.paths = {{{0, 0}, {1, 0}, {2, 0}}};
    Body& body = flat->Add<Body>();
    Steps(2);
    if (objectGoes) {
      World::Get().Destroy(flat);  // the body and the collider go in one sweep
      Steps(2);
      continue;
    }
    World::Get().Destroy(Ref<Component>(&body));
    Steps(2);
    polygon.paths = {{{0, 0}, {1, 0}, {1, 1}}};
    Steps(2);
    EXPECT_GT(polygon.Bounds().Size().x, 0.9f) << "built again, on the world";
  }
}

TEST_F(PhysicsTest, ConcavePolygonOfTwentyVerticesIsDecomposedAndSelfIntersectionsRepaired) {
  Ground();
  // A comb of 4 teeth, 20 vertices, deeply concave, given clockwise on purpose.
  std::vector<Vec2> comb;
  for (int i = 0; i < 4; i++) {
    float x = static_cast<float>(i);
    comb.insert(comb.end(), {{x, 0}, {x + 0.2f, -1}, {x + 0.5f, -1.1f}, {x + 0.8f, -1}});
  }
  comb.insert(comb.end(), {{4, 0}, {4, 1}, {2, 1.2f}, {0, 1}});
  std::reverse(comb.begin(), comb.end());
  Ref<SceneObject> o = World::Get().Create("Comb");
  o->SetPosition(Vec2(-2, 3));
  auto& poly = o->Add<PolygonCollider>();
  poly.paths = {comb, {{6, 0}, {7, 1}, {7, 0}, {6, 1}}};  // the second crosses itself: a bow tie
  o->Add<Body>();
  auto at = [&](Vec2 local) { return Vec2(o->TransformPoint(Vec3(local, 0))); };
  EXPECT_TRUE(poly.OverlapPoint(at({0.5f, -0.5f})));   // a tooth
  EXPECT_FALSE(poly.OverlapPoint(at({1.0f, -0.5f})));  // the gap between two teeth
  EXPECT_TRUE(poly.OverlapPoint(at({0.5f, 0.5f})));    // the spine
  EXPECT_TRUE(poly.OverlapPoint(at({6.2f, 0.5f})));    // a lobe of the repaired bow tie
  EXPECT_FALSE(poly.OverlapPoint(at({6.5f, 0.2f})));   // between its lobes
  EXPECT_TRUE(warnings.empty());
  Steps(800);
  EXPECT_NEAR(poly.Bounds().min.y, 0, 0.03f);  // rests on its teeth
}

// Two runs of the same small pile from the same seed are bit-identical.
TEST_F(PhysicsTest, SameSeedAndInputGiveTheSameWorld) {
  auto run = [] {
    World::Get().Reset(3);
    Ground();
    std::vector<Body*> boxes;
    for (int i = 0; i < 12; i++)
      boxes.push_back(
          &DynamicBox("Box", {0.3f * static_cast<float>(i % 3), 1 + 1.1f * static_cast<float>(i)}));
    Steps(500);
    std::vector<float> poses;
    for (Body* b : boxes)
      poses.insert(poses.end(), {b->Pose().position.x, b->Pose().position.y, b->Pose().angle});
    return poses;
  };
  std::vector<float> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace kb
