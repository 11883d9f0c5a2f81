#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/physics/physics_detail.h"

namespace kb {
namespace {

using JointTest = PhysicsTest;

// Mirroring, scaling and re-parenting a jointed pair keeps its joints: the anchors stay on the same
// material points, so nothing jumps, and the hinge still measures zero from where it was made.
TEST_F(JointTest, MirroredScaledReparentedJointedBodiesKeepTheirJoints) {
  physics().SetGravity({0, 0});
  Ref<SceneObject> rig = World::Get().Create("Rig");
  Body& upper = DynamicBox("Upper", {0, 0}, {1, 0.4f}, rig);
  Body& lower = DynamicBox("Lower", {1.2f, 0.3f}, {1, 0.4f}, rig);
  lower.Object().SetLocalAngle(30);
  HingeJoint& knee = upper.Object().Add<HingeJoint>();
  knee.connectedBody = lower;
  knee.anchor = {0.6f, 0};
  knee.useLimits = true;
  knee.lowerAngle = -10;
  knee.upperAngle = 45;
  FixedJoint& weld = lower.Object().Add<FixedJoint>();  // to the world
  Steps(10);
  ASSERT_TRUE(knee.IsMade());
  EXPECT_NEAR(knee.JointAngle(), 0, 1e-3f);

  Ref<SceneObject> holder = World::Get().Create("Holder");
  rig->SetParent(holder);
  rig->SetLocalScale({-1.5f, 1.5f, 1});  // mirrored and larger
  Vec2 upperAt(upper.Object().Position()), lowerAt(lower.Object().Position());
  Vec2 anchorOnUpper(upper.Object().TransformPoint(Vec3(knee.anchor, 0)));
  Vec2 anchorOnLower(lower.Object().TransformPoint(Vec3(knee.connectedAnchor, 0)));
  EXPECT_NEAR(glm::distance(anchorOnUpper, anchorOnLower), 0, 1e-4f);  // still one material point
  weld.SetEnabled(false);
  weld.SetEnabled(true);  // the weld keeps its made pose (in the mirrored sense) and so holds still
  Steps(50);
  EXPECT_NEAR(glm::distance(Vec2(upper.Object().Position()), upperAt), 0, 2e-3f);
  EXPECT_NEAR(glm::distance(Vec2(lower.Object().Position()), lowerAt), 0, 2e-3f);
  EXPECT_NEAR(knee.JointAngle(), 0, 0.05f);
  EXPECT_TRUE(knee.IsMade());
  EXPECT_TRUE(weld.IsMade());
}

TEST_F(JointTest, SelfJointIsRefusedAndAJointWhoseBodyDiesGoesInert) {
  Body& a = DynamicBox("A", {0, 0});
  Body& b = DynamicBox("B", {2, 0});
  DistanceJoint& self = a.Object().Add<DistanceJoint>();
  self.connectedBody = a;
  DistanceJoint& rope = a.Object().Add<DistanceJoint>();
  rope.connectedBody = b;
  rope.maxDistanceOnly = true;
  Steps(1);
  EXPECT_FALSE(self.IsMade());
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(rope.IsMade());
  EXPECT_NEAR(rope.distance, 2, 1e-5f);  // from the pose when made
  World::Get().Destroy(b.ObjectRef());
  Steps(5);
  EXPECT_FALSE(rope.IsMade());
  EXPECT_EQ(rope.ReactionForce(), Vec2(0));
}

// A joint destroyed in this frame holds nothing in the steps before the frame ends: a loaded save
// destroys the joints that were broken in it, whose bodies lie apart, and one step of such a joint
// would fling them together and on, off the map.
TEST_F(JointTest, AJointOnItsWayOutHoldsNothing) {
  physics().SetGravity({0, 0});
  Body& body = DynamicBox("Body", {0, 0});
  Body& arm = DynamicBox("Arm", {6, 0});
  HingeJoint& shoulder = arm.Object().Add<HingeJoint>();
  shoulder.connectedBody = body;
  shoulder.autoConfigureConnectedAnchor = false;
  shoulder.connectedAnchor = {0.5f, 0};  // where the arm was before it was torn off
  Ref<HingeJoint> held(&shoulder);
  World::Get().Destroy(Ref<Component>(&shoulder));
  Steps(3);
  EXPECT_FALSE(held) << "gone once the step's destroys are flushed";
  EXPECT_EQ(Vec2(arm.Object().Position()), Vec2(6, 0));
  EXPECT_EQ(arm.Velocity(), Vec2(0));
}

// A hinge stretched far apart (a ragdoll pulled between welds) draws its body home over steps, but
// never throws it further in a step than the solver lets anything travel; the log says so once.
TEST_F(JointTest, AStretchedHingeNeverThrowsABodyAcrossTheWorldInOneStep) {
  physics().SetGravity({0, 0});
  Body& arm = DynamicBox("Arm", {400, 0});
  HingeJoint& shoulder = arm.Object().Add<HingeJoint>();  // to the world
  shoulder.autoConfigureConnectedAnchor = false;
  shoulder.connectedAnchor = {0, 0};  // 400 units from the arm
  warnings.clear();
  float x = 400;
  for (int i = 0; i < 5; i++) {
    Steps(1);
    const float now = arm.Object().Position().x;
    EXPECT_TRUE(std::isfinite(now));
    EXPECT_LE(std::abs(now - x), 4.0f) << "step " << i;
    EXPECT_LT(now, x) << "on its way home, step " << i;
    x = now;
  }
  EXPECT_EQ(warnings.size(), 1u);
}

// A step that leaves an island non-finite (a hinge's impulse gone bad) puts back all of it, the world's
// own static bodies too, and the next steps stay finite instead of being warmed by the bad impulses.
TEST_F(JointTest, AnIslandThatBlowsUpIsPutBackWithItsStaticBodyAndStaysPut) {
  physics().SetGravity({0, -10});
  Body& post = DynamicBox("Post", {0, 0});
  post.SetType(BodyType::Static);
  Body& arm = DynamicBox("Arm", {2, 0});
  HingeJoint& hinge = arm.Object().Add<HingeJoint>();
  hinge.connectedBody = post;
  hinge.anchor = {-2, 0};     // at the post's centre: the arm swings round it
  DynamicBox("Cap", {0, 1});  // resting on the post: a slow contact, which the step sets aside
  Steps(2);
  ASSERT_TRUE(hinge.IsMade());
  const Vec2 armBefore = arm.Object().Position();
  b2Body* solverArm = physics().GetImpl().StateOf(arm)->body;
  b2Body* solverPost = physics().GetImpl().StateOf(post)->body;
  solverArm->SetLinearVelocity(
      b2Vec2(std::numeric_limits<float>::quiet_NaN(), 0));  // what a bad impulse leaves
  warnings.clear();
  Steps(1);
  EXPECT_EQ(solverPost->GetPosition(), b2Vec2(0, 0)) << "the static post was put back";
  EXPECT_EQ(Vec2(arm.Object().Position()), armBefore) << "the arm was put back";
  EXPECT_GE(warnings.size(), 1u);
  Steps(30);
  EXPECT_TRUE(std::isfinite(solverPost->GetPosition().x) && std::isfinite(arm.Object().Position().y));
  EXPECT_EQ(solverPost->GetPosition(), b2Vec2(0, 0));
  EXPECT_NEAR(glm::distance(Vec2(arm.Object().Position()), Vec2(0)), 2, 0.05f) << "the hinge holds it again";
  EXPECT_LT(arm.Object().Position().y, armBefore.y) << "and it swings under gravity";
}

// A tangle that the solver turns non-finite on every step (here: a bad velocity each step) would be
// put back, frozen, for good. After three such steps in a row its hold to the world breaks, after six
// its other joints too, and then it falls freely. Blow-ups that are not in a row break nothing.
TEST_F(JointTest, ATangleThatBlowsUpStepAfterStepLetsGoOfTheWorldAndThenOfEverything) {
  physics().SetGravity({0, -10});
  Body& post = DynamicBox("Post", {0, 0});
  post.SetType(BodyType::Static);
  Body& arm = DynamicBox("Arm", {2, 0});
  Body& hand = DynamicBox("Hand", {4, 0});
  Ref<HingeJoint> shoulder(arm.Object().Add<HingeJoint>());
  shoulder->connectedBody = post;
  shoulder->anchor = {-2, 0};
  Ref<HingeJoint> wrist(hand.Object().Add<HingeJoint>());
  wrist->connectedBody = arm;
  wrist->anchor = {-1, 0};
  Steps(2);
  ASSERT_TRUE(shoulder->IsMade() && wrist->IsMade());
  auto blowUp = [&](int steps) {
    for (int i = 0; i < steps; i++) {
      physics().GetImpl().StateOf(arm)->body->SetLinearVelocity(
          b2Vec2(std::numeric_limits<float>::quiet_NaN(), 0));
      Steps(1);
    }
  };
  blowUp(2);
  Steps(1);
  blowUp(2);
  Steps(1);
  EXPECT_TRUE(shoulder && wrist) << "two and two blow-ups are not three in a row";
  EXPECT_TRUE(shoulder->IsMade());

  blowUp(3);
  EXPECT_FALSE(shoulder) << "the hold to the world broke";
  EXPECT_TRUE(wrist);
  blowUp(3);
  EXPECT_FALSE(wrist) << "then the joint between the two";

  const float armY = arm.Object().Position().y;
  Steps(30);
  EXPECT_TRUE(std::isfinite(arm.Object().Position().x));
  EXPECT_LT(arm.Object().Position().y, armY - 0.1f) << "it falls";
  EXPECT_EQ(physics().GetImpl().StateOf(post)->body->GetPosition(), b2Vec2(0, 0));
}

// The joint remembers its own body between steps: when that body is removed the joint lets go, and a
// body added in its place is the one it holds by next.
TEST_F(JointTest, AJointFollowsTheBodyOfItsObjectWhenItIsReplaced) {
  physics().SetGravity({0, 0});
  Body& anchor = DynamicBox("Anchor", {0, 0});
  anchor.SetType(BodyType::Static);
  Body& first = DynamicBox("Swinger", {2, 0});
  SceneObject& swinger = first.Object();
  DistanceJoint& rope = swinger.Add<DistanceJoint>();
  rope.connectedBody = anchor;
  Steps(2);
  ASSERT_TRUE(rope.IsMade());

  World::Get().Destroy(Ref<Component>(&first));
  Steps(1);
  EXPECT_FALSE(rope.IsMade()) << "no body of its own: nothing to hold";
  Body& second = swinger.Add<Body>();
  Steps(1);
  ASSERT_TRUE(rope.IsMade());
  second.SetVelocity({5, 0});
  Steps(40);
  EXPECT_NEAR(glm::distance(Vec2(swinger.Position()), Vec2(0)), 2, 0.05f)
      << "the new body is held at the rope's length";
}

TEST_F(JointTest, RopeShortensButDoesNotStretch) {
  Body& anchor = DynamicBox("Anchor", {0, 5});
  anchor.SetType(BodyType::Static);
  Body& weight = DynamicBox("Weight", {0, 3}, Vec2(0.2f));
  DistanceJoint& rope = weight.Object().Add<DistanceJoint>();
  rope.connectedBody = anchor;
  rope.maxDistanceOnly = true;
  Steps(400);
  EXPECT_NEAR(weight.Object().Position().y, 3, 0.01f);  // hangs at full length
  weight.SetVelocity({0, 5});
  Steps(20);
  EXPECT_GT(weight.Object().Position().y, 3.2f);  // went up freely: a rope, not a rod
}

// Pushed across its axis, a slider moves only along it, and stops at its limits either way.
TEST_F(JointTest, SliderMovesAlongItsAxisWithinItsLimits) {
  physics().SetGravity({0, 0});
  const float axisAngle = 30;
  for (float push : {10.0f, -10.0f}) {
    World::Get().Reset(7);
    physics().SetGravity({0, 0});
    Body& carriage = DynamicBox("Carriage", {0, 0}, Vec2(0.5f));
    SliderJoint& slider = carriage.Object().Add<SliderJoint>();  // to the world
    slider.angle = axisAngle;
    slider.useLimits = true;
    slider.lowerTranslation = -1;
    slider.upperTranslation = 1;
    Steps(1);
    carriage.SetVelocity({push, 0});
    Steps(200);
    Vec2 moved(carriage.Object().Position());
    Vec2 axis = Rotate(Vec2(1, 0), axisAngle);
    EXPECT_NEAR(std::abs(glm::dot(moved, axis)), 1, 0.02f) << push;  // at a limit
    EXPECT_NEAR(glm::dot(moved, Vec2(-axis.y, axis.x)), 0, 0.01f) << push;
    EXPECT_NEAR(carriage.Object().Angle(), 0, 0.1f);
  }
}

// Undamped and stretched by 1, a 2 Hz spring swings about its rest length with a 0.5 s period.
TEST_F(JointTest, SpringOscillatesAboutItsDistanceAtItsFrequency) {
  physics().SetGravity({0, 0});
  Body& weight = DynamicBox("Weight", {3, 0}, Vec2(0.2f));
  SpringJoint& spring = weight.Object().Add<SpringJoint>();  // to the world's origin
  spring.autoConfigureDistance = false;
  spring.distance = 2;
  spring.frequency = 2;
  spring.dampingRatio = 0;
  std::vector<float> upCrossings;  // times at which x rises through the rest length
  float low = INFINITY, high = -INFINITY, previous = 3;
  for (int i = 1; i <= 600; i++) {
    Steps(1);
    float x = weight.Object().Position().x;
    if (previous < 2 && x >= 2) upCrossings.push_back(static_cast<float>(i) * Time::kPhysicsStep);
    low = std::min(low, x);
    high = std::max(high, x);
    previous = x;
  }
  ASSERT_GE(upCrossings.size(), 5u);
  float period = (upCrossings.back() - upCrossings.front()) / static_cast<float>(upCrossings.size() - 1);
  EXPECT_NEAR(period, 0.5f, 0.02f);
  EXPECT_NEAR((low + high) / 2, 2, 0.05f);  // about its distance
  EXPECT_GT(high - low, 1.8f);              // and undamped
}

// Top-down friction of 2 N slows a sliding 1 kg body by 2 units/s each second, to a stop.
TEST_F(JointTest, FrictionJointSlowsASlidingBodyToAStop) {
  physics().SetGravity({0, 0});
  Body& puck = DynamicBox("Puck", {0, 0});
  FrictionJoint& friction = puck.Object().Add<FrictionJoint>();
  friction.maxForce = 2;
  Steps(1);
  puck.SetVelocity({5, 0});
  Steps(200);
  EXPECT_NEAR(puck.Velocity().x, 3, 0.05f);
  Steps(400);
  EXPECT_NEAR(glm::length(puck.Velocity()), 0, 1e-3f);
  EXPECT_NEAR(puck.Object().Position().x, 25.0f / 4, 0.1f);  // v^2 / 2a
}

}  // namespace
}  // namespace kb
