// The stab blade: when a body is entered, cutting as it slides deeper, release, and the joint host
// of a blade that is a part of a rigid root.
#include "devices/blades/blade_script.h"

#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

PhysicsMaterial Named(const char* name) {
  PhysicsMaterial m;
  m.name = name;
  return m;
}

class BladeScriptTest : public WorldTest {
 protected:
  // A knife at the origin pointing +y: steel up to y = 0.4, its trigger past the point. With
  // `part` the knife is a child of a rigid handle object instead of a root of its own.
  BladeScript& Knife(bool withTrigger = true, bool part = false) {
    Ref<SceneObject> object = World::Get().Create("Knife");
    if (part) {
      Ref<SceneObject> handle = World::Get().Create("Handle");
      handle->Add<Body>().SetGravityScale(0);
      handle->Add<Properties>();
      object->SetParent(handle);
      root = handle;
    } else {
      object->Add<Body>().SetGravityScale(0);
      root = object;
    }
    object->Add<Properties>();
    BoxCollider& steel = object->Add<BoxCollider>();
    steel.size = {0.1f, 0.8f};
    steel.material = Named("hG Metal");
    BladeScript& blade = object->Add<BladeScript>();
    blade.blades = {Ref<Collider>(&steel)};
    blade.hitPos = World::Get().Create("Tip", object);
    blade.hitPos->SetLocalPosition(Vec3(0, 0.4f, 0));
    if (withTrigger) {
      BoxCollider& trigger = object->Add<BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {0.05f, 0.2f};
      trigger.offset = {0, 0.42f};
      blade.trigger = Ref<Collider>(&trigger);
    }
    knife = object;
    return blade;
  }
  // A box body just above the knife's point.
  Collider& Target(const char* material, bool human = false) {
    target = World::Get().Create("Target");
    target->SetPosition(Vec3(0, 0.75f, 0));
    target->Add<Body>().SetGravityScale(0);
    BoxCollider& box = target->Add<BoxCollider>();
    box.size = {0.6f, 0.6f};
    box.material = Named(material);
    if (human) {
      target->tag = Tag("Ragdoll");
      target->Add<HumanController>();
    }
    return box;
  }
  HumanController& Limb() { return *target->Get<HumanController>(); }

  Ref<SceneObject> knife, root, target;
};

struct StabCase {
  const char* what;
  Vec2 bladeVelocity, targetVelocity;
  bool withTrigger;
  const char* material;
  bool sticks;
};

TEST_F(BladeScriptTest, EntersOnlyPointFirstAndOnlyItsMaterials) {
  const StabCase cases[] = {
      {"point first into wood", {0, 5}, {0, 0}, true, "mA Wood", true},
      {"point first into flesh", {0, 5}, {0, 0}, true, "cF Skin", true},
      {"sideways", {5, 0.5f}, {0, 0}, true, "mA Wood", false},
      {"point first into metal", {0, 5}, {0, 0}, true, "hG Metal", false},
      {"point first into ground", {0, 5}, {0, 0}, true, "fA Ground", false},
      {"thrown onto a resting blade with a trigger", {0, 0}, {0, -5}, true, "mA Wood", false},
      {"thrown onto a resting blade without one", {0, 0}, {0, -5}, false, "mA Wood", true},
  };
  for (const StabCase& c : cases) {
    SCOPED_TRACE(c.what);
    World::Get().Reset(7);
    BladeScript& blade = Knife(c.withTrigger);
    Collider& entering = Target(c.material);
    World::Get().Step();
    root->Get<Body>()->SetVelocity(c.bladeVelocity);
    target->Get<Body>()->SetVelocity(c.targetVelocity);
    blade.OnTriggerBegin(entering);
    EXPECT_EQ(blade.hitObjects.size(), c.sticks ? 1u : 0u);
    EXPECT_EQ(knife->GetAll<SliderJoint>().size(), c.sticks ? 1u : 0u);
  }
}

TEST_F(BladeScriptTest, ASecondBodyMustNotBeKinematicButTheFirstMay) {
  BladeScript& blade = Knife();
  Collider& first = Target("mA Wood");
  World::Get().Step();
  target->Get<Body>()->SetType(BodyType::Kinematic);
  knife->Get<Body>()->SetVelocity({0, 5});
  blade.OnTriggerBegin(first);
  ASSERT_EQ(blade.hitObjects.size(), 1u);
  blade.OnTriggerBegin(first);
  EXPECT_EQ(blade.hitObjects.size(), 1u) << "a stuck body is not entered twice";
  Collider& second = Target("mA Wood");
  target->Get<Body>()->SetType(BodyType::Kinematic);
  World::Get().Step();
  blade.OnTriggerBegin(second);
  EXPECT_EQ(blade.hitObjects.size(), 1u);
}

// Moves the stuck body `depth` further onto the blade (towards its handle) and runs the blade's step.
void PushDeeper(BladeScript& blade, SceneObject& body, float depth) {
  body.SetPosition(body.Position() - Vec3(blade.Direction() * depth, 0));
  blade.OnPhysicsStep();
}

TEST_F(BladeScriptTest, CutsAHumanEveryTenthOfAUnitDeeperAndNotOnTheWayOut) {
  BladeScript& blade = Knife();
  Collider& flesh = Target("cF Skin", true);
  World::Get().Step();
  knife->Get<Body>()->SetVelocity({0, 5});
  blade.OnTriggerBegin(flesh);
  ASSERT_EQ(blade.hitObjects.size(), 1u);
  // Before any contact a cut wounds where the blade went in: on the body's lower face, not at 0.
  EXPECT_NEAR(blade.hitObjects[0].hitPos.y, 0.45f, 0.01f);

  for (int i = 0; i < 3; i++) PushDeeper(blade, *target, -0.04f);
  EXPECT_EQ(Limb().health, HumanController::kFullHealth) << "pulled outwards";

  std::vector<int> cutAt;
  for (int step = 1; step <= 9; step++) {
    float before = Limb().health;
    PushDeeper(blade, *target, 0.04f);
    if (Limb().health < before) cutAt.push_back(step);
  }
  // Out by 0.12 and back in: the first cut needs 0.1 past the deepest point so far.
  EXPECT_EQ(cutAt, (std::vector<int>{6, 9}));
}

TEST_F(BladeScriptTest, APartOfARigidRootKeepsEveryJointOnTheRoot) {
  BladeScript& blade = Knife(true, /*part=*/true);
  Collider& flesh = Target("cF Skin", true);
  World::Get().Step();
  root->Get<Body>()->SetVelocity({0, 5});
  blade.OnTriggerBegin(flesh);
  EXPECT_EQ(&blade.JointHost(), root.Get());
  EXPECT_EQ(root->GetAll<SliderJoint>().size(), 1u);
  EXPECT_EQ(root->GetAll<FrictionJoint>().size(), 1u);
  EXPECT_TRUE(knife->GetAll<SliderJoint>().empty());

  for (int i = 0; i < 3; i++) PushDeeper(blade, *target, 0.04f);
  EXPECT_LT(Limb().health, HumanController::kFullHealth) << "cut through the root's slider";

  blade.OnTriggerEnd(flesh);
  EXPECT_TRUE(blade.hitObjects.empty());
  World::Get().Step();
  EXPECT_TRUE(root->GetAll<SliderJoint>().empty());
  EXPECT_TRUE(root->GetAll<FrictionJoint>().empty());
}

TEST_F(BladeScriptTest, ABodyThatIsGoneLeavesNoJointOrRecord) {
  BladeScript& blade = Knife();
  Collider& wood = Target("mA Wood");
  World::Get().Step();
  knife->Get<Body>()->SetVelocity({0, 5});
  blade.OnTriggerBegin(wood);
  World::Get().Destroy(target);
  World::Get().Step();
  World::Get().Step();
  EXPECT_TRUE(blade.hitObjects.empty());
  EXPECT_TRUE(knife->GetAll<SliderJoint>().empty());
  EXPECT_TRUE(knife->GetAll<FrictionJoint>().empty());
}

}  // namespace
}  // namespace kb
