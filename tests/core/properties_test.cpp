/*
 * Exercises Properties in a live world: an object is put together from components, Properties
 * joins it, and the test reads what became of its colliders, body, layers, joints and materials.
 * Adding Properties is itself an action, since it measures and shrinks the colliders it finds at
 * that moment, so the order of the Add calls matters. Other effects need time to pass, by
 * World::Step or by Frame, and some are seen only on an object instantiated from a dormant
 * template.
 */
#include "core/properties.h"

#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/global_setting.h"
#include "interaction/constraint_controller.h"
#include "interaction/handles/rotate_object.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

namespace {
constexpr float kTolerance = 1e-5f;

class PropertiesTest : public WorldTest {
 protected:
  void TearDown() override {
    // These statics are not part of the world: a controller stored there by the levitation test
    // would otherwise still be set when the next test begins.
    GlobalSetting::ResetStatics();
    WorldTest::TearDown();
  }
  // A live object with a body and one box of this outer size; Properties joins last, as in a
  // template, so its creation sees the colliders.
  static Properties& BoxObject(Vec3 scale, Vec2 outer, Vec2 at = Vec2(0)) {
    Ref<SceneObject> o = World::Get().Create("Box");
    o->SetLocalScale(scale);
    o->SetPosition(at);
    o->Add<Body>();
    o->Add<BoxCollider>().size = outer;
    return o->Add<Properties>();
  }
  static Vec2 BoxSize(const Properties& p) { return p.Object().Get<BoxCollider>()->size; }
  static void Frame() { World::Get().Frame(1 / 60.0f); }
};

TEST_F(PropertiesTest, BoxKeepsSkinOfTwoHundredthsAtAnyScaleAndNeverThinnerThanTheFloor) {
  // The skin is 0.02 world units off the whole side, and the result is divided by the scale again.
  // At scale 2 an outer side of 1 is 2 in the world, 1.98 after the skin and 0.99 local. An outer
  // 0.002 would fall below zero there, so it gets the floor of 0.003 world units, 0.0015 local.
  // The floor can even widen a box, from 0.002 to 0.003 at scale 1. A mirrored scale counts by its
  // size alone.
  struct Case {
    Vec3 scale;
    float outer;
    float expected;  // local side after the skin
  } cases[] = {
      {{1, 1, 1}, 1, 0.98f},       {{2, 2, 1}, 1, 0.99f},
      {{-1, 1, 1}, 1, 0.98f},      {{1, 1, 1}, 0.01f, 0.003f},
      {{1, 1, 1}, 0.002f, 0.003f}, {{2, 2, 1}, 0.002f, 0.0015f},  // 0.003 world units
  };
  for (const Case& c : cases) {
    Properties& p = BoxObject(c.scale, Vec2(c.outer));
    EXPECT_NEAR(BoxSize(p).x, c.expected, kTolerance) << "scale " << c.scale.x << ", outer " << c.outer;
    EXPECT_NEAR(BoxSize(p).y, c.expected, kTolerance) << "scale " << c.scale.x << ", outer " << c.outer;
  }
}

TEST_F(PropertiesTest, RepeatedResizingStartsFromTheOuterSizeEachTime) {
  Properties& p = BoxObject(Vec3(1), Vec2(1, 0.5f));
  // Shrinking the present 0.98 again would give 0.96; the remembered outer size gives 0.98 once
  // more.
  p.ResizeColliders();
  EXPECT_NEAR(BoxSize(p).x, 0.98f, kTolerance);
  EXPECT_NEAR(BoxSize(p).y, 0.48f, kTolerance);
  p.Object().SetLocalScale(Vec3(2, 4, 1));
  p.ResizeColliders();
  EXPECT_NEAR(BoxSize(p).x, 0.99f, kTolerance);
  // The sides use their own scales: 0.5 times 4 is 2, less 0.02 is 1.98, and divided by 4 that is
  // 0.495.
  EXPECT_NEAR(BoxSize(p).y, 0.495f, kTolerance);
}

TEST_F(PropertiesTest, PolygonPointsMoveInAlongTheirDirectionAndOtherShapesAndBodiedChildrenStay) {
  Ref<SceneObject> o = World::Get().Create("Shape");
  o->Add<Body>();
  o->Add<PolygonCollider>().paths = {{{0, 0}, {1, 0}, {1, 1}}};
  CircleCollider& circle = o->Add<CircleCollider>();
  Ref<SceneObject> part = World::Get().Create("Part", o);
  BoxCollider& partBox = part->Add<BoxCollider>();  // belongs to the object: no Properties of its own
  Ref<SceneObject> limb = World::Get().Create("Limb", o);
  BoxCollider& limbBox = limb->Add<BoxCollider>();
  limb->Add<Properties>();  // sizes its own box, once
  // Added last, so that it finds both children: it takes in the box of `part`, but leaves `limb`,
  // which has its own Properties, alone. A second pass over the limb's box would leave 0.96.
  o->Add<Properties>();

  const std::vector<Vec2>& path = o->Get<PolygonCollider>()->paths[0];
  // A point moves 0.02 towards the local origin along its own direction. For (1, 1) that is 0.02 /
  // sqrt(2), about 0.0141 on each axis, which leaves 0.9859.
  float diagonal = 1 - 0.02f / std::sqrt(2.0f);
  EXPECT_EQ(path[0], Vec2(0, 0));  // no direction from the origin
  EXPECT_NEAR(path[1].x, 0.98f, kTolerance);
  EXPECT_NEAR(path[2].x, diagonal, kTolerance);
  EXPECT_NEAR(path[2].y, diagonal, kTolerance);
  EXPECT_EQ(circle.radius, 0.5f);
  EXPECT_NEAR(partBox.size.x, 0.98f, kTolerance);
  EXPECT_NEAR(limbBox.size.x, 0.98f, kTolerance);
}

TEST_F(PropertiesTest, PastedCopyWithShrunkCollidersKeepsItsSizes) {
  Ref<SceneObject> o = World::Get().Create("Copy");
  o->SetLocalScale(Vec3(2, 2, 1));
  o->Add<BoxCollider>().size = Vec2(0.99f);
  o->Add<PolygonCollider>().paths = {{{0.99f, 0}, {0, 0.99f}, {-0.99f, 0}}};
  // This already shrinks the colliders once, from 0.99 to 0.98, which is why the sizes are put
  // back below.
  Properties& p = o->Add<Properties>();
  // As the spawner does for pasted copies, whose colliders were shrunk before the copy was made.
  o->Get<BoxCollider>()->size = Vec2(0.99f);
  o->Get<PolygonCollider>()->paths = {{{0.99f, 0}, {0, 0.99f}, {-0.99f, 0}}};
  // Takes the present sizes as already shrunk. At scale 2 a side of 0.99 is 1.98 in the world, so
  // the outer side must have been 2, or 1 local, and the resize lands on 0.99 again. Without this
  // call it would start from the 0.99 measured on creation and give 0.98.
  p.SetOriginalColliderSize();
  p.ResizeColliders();
  EXPECT_NEAR(BoxSize(p).x, 0.99f, kTolerance);
  EXPECT_NEAR(o->Get<PolygonCollider>()->paths[0][1].y, 0.99f, kTolerance);
}

TEST_F(PropertiesTest, DegenerateScaleLeavesCollidersAloneWithAWarning) {
  Properties& p = BoxObject(Vec3(0, 1, 1), Vec2(1));
  // A scale of 0 on x leaves nothing to divide by. The whole box is left as it was, y included,
  // although the scale of y is 1.
  EXPECT_EQ(BoxSize(p), Vec2(1));
  EXPECT_FALSE(warnings.empty());
}

TEST_F(PropertiesTest, IgnorePairsAreRemovedOnlyInTheirOrderAndComeBackWhenEnabled) {
  Properties& p = BoxObject(Vec3(1), Vec2(1));
  BoxCollider& a = *p.Object().Get<BoxCollider>();
  Ref<SceneObject> other = World::Get().Create("Other");
  BoxCollider& b = other->Add<BoxCollider>();
  Physics& physics = Physics::Get();

  p.AddCollidersIgnore(a, b);
  EXPECT_TRUE(physics.IsIgnoring(a, b));
  p.RemoveCollidersIgnore(b, a);  // the other order: collide again, the pair stays remembered
  EXPECT_FALSE(physics.IsIgnoring(a, b));
  ASSERT_EQ(p.collidersPairs.size(), 1u);
  // Enabling applies the remembered pairs again, so a and b ignore each other once more although
  // the reversed removal had let them collide.
  p.SetEnabled(false);
  p.SetEnabled(true);
  EXPECT_TRUE(physics.IsIgnoring(a, b));
  p.RemoveCollidersIgnore(a, b);
  EXPECT_TRUE(p.collidersPairs.empty());

  p.AddCollidersIgnore(a, b);
  World::Get().Destroy(other);
  World::Get().Step();
  // Drops the pair because one of its colliders went with `other`; no removal call names it.
  p.UpdateIgnores();
  EXPECT_TRUE(p.collidersPairs.empty());
}

TEST_F(PropertiesTest, PasteTakesObjectAndItsPartsOutOfCollisionsForTwoSteps) {
  Properties& p = BoxObject(Vec3(1), Vec2(1));
  SceneObject& o = p.Object();
  o.SetLayer(5);
  Ref<SceneObject> part = World::Get().Create("Part", o.Self());
  part->SetLayer(3);
  Ref<SceneObject> limb = World::Get().Create("Limb", o.Self());
  limb->SetLayer(3);
  limb->Add<Properties>();

  p.PasteCollisions();
  EXPECT_EQ(o.Layer(), Physics::kIsolatedLayer);
  EXPECT_EQ(part->Layer(), Physics::kIsolatedLayer);
  // The limb has its own Properties and keeps its layer, while the plain part goes along with the
  // object.
  EXPECT_EQ(limb->Layer(), 3);
  World::Get().Step();
  EXPECT_EQ(o.Layer(), Physics::kIsolatedLayer);
  World::Get().Step();
  EXPECT_EQ(o.Layer(), 5);
  EXPECT_EQ(part->Layer(), 5);  // the object's layer, not its own former one

  o.SetLayer(Physics::kIsolatedLayer);  // already out of collisions: no routine brings back 5
  p.PasteCollisions();
  World::Get().Step();
  World::Get().Step();
  EXPECT_EQ(o.Layer(), Physics::kIsolatedLayer);
}

TEST_F(PropertiesTest, TemplateBodyStartsDynamicUnlessFrozenAndPartsFreezeTheirRoot) {
  Ref<SceneObject> root = World::Get().CreateDormant("Cart");
  root->Add<Body>().SetType(BodyType::Kinematic);
  root->Add<BoxCollider>();
  root->Add<Properties>();
  Template cart = World::Get().MakeTemplate(root);

  Ref<SceneObject> loose = World::Get().Instantiate(cart, Vec3(0));
  EXPECT_EQ(loose->Get<Body>()->Type(), BodyType::Dynamic);
  // Set on the dormant root after the template was made. The next Instantiate still picks it up,
  // so a template follows later changes to its root.
  root->Get<Properties>()->freezed = true;
  Ref<SceneObject> frozen = World::Get().Instantiate(cart, Vec3(3, 0, 0));
  EXPECT_EQ(frozen->Get<Body>()->Type(), BodyType::Static);

  Ref<SceneObject> wheel = World::Get().Create("Wheel", loose);
  Properties& wheelProperties = wheel->Add<Properties>();
  // The wheel has no body of its own, so freezing it acts on the root: the cart's Properties
  // reports the freeze and the cart's body turns static.
  wheelProperties.Freeze();
  EXPECT_TRUE(loose->Get<Properties>()->GetFreeze());
  EXPECT_EQ(loose->Get<Body>()->Type(), BodyType::Static);
  wheelProperties.Unfreeze();
  EXPECT_EQ(loose->Get<Body>()->Type(), BodyType::Dynamic);
}

TEST_F(PropertiesTest, LevitationLastsWhileTheHandleTurnsThisObject) {
  Properties& p = BoxObject(Vec3(1), Vec2(1), Vec2(0, 5));
  Ref<SceneObject> tools = World::Get().Create("ConstraintButton");
  ConstraintController& controller = tools->Add<ConstraintController>();
  // Levitation is kept up through this chain: the default controller, its `thisBall`, and the
  // RotateObject there whose `trg` is this object.
  GlobalSetting::defaultConstraintController = controller;
  controller.selectedID = ConstraintToolId::RotationBall;  // the handle lives while its tool is selected
  Ref<SceneObject> handle = World::Get().Create("Rotation handle");
  handle->Add<RotateObject>().trg = p.ObjectRef();
  controller.thisBall = handle;

  p.levitate = true;
  p.rb->SetVelocity(Vec2(3, 0));
  Frame();
  Frame();
  EXPECT_TRUE(p.levitate);
  EXPECT_EQ(p.rb->GravityScale(), 0);
  // The velocity of 3 given above is cleared too, so the object hangs still instead of drifting
  // without gravity.
  EXPECT_EQ(p.rb->Velocity(), Vec2(0));

  World::Get().Destroy(handle);
  // One frame is enough to notice that the handle is gone and clear `levitate`; the gravity scale
  // is checked after one more.
  Frame();
  EXPECT_FALSE(p.levitate);
  Frame();
  EXPECT_EQ(p.rb->GravityScale(), 1);
  p.gravity = false;
  Frame();
  EXPECT_EQ(p.rb->GravityScale(), 0);
}

TEST_F(PropertiesTest, PartWithoutBodyMeasuresVelocityFromItsPositions) {
  Ref<SceneObject> o = World::Get().Create("Marker");
  Properties& p = o->Add<Properties>();
  // Gives the measurement a first position. The object was at rest in this step, which is the 0
  // that lastVelocity holds after the next one.
  World::Get().Step();
  o->SetPosition(Vec2(0.01f, 0));  // 0.01 units in one 0.005 s step
  World::Get().Step();
  EXPECT_NEAR(p.velocity.x, 2, 1e-3f);
  EXPECT_EQ(p.lastVelocity, Vec3(0));
}

TEST_F(PropertiesTest, JointsListLeavesOutJointToolJointsAndBrokenRecordsGo) {
  Ref<SceneObject> o = World::Get().Create("Limb");
  o->Add<Body>();
  HingeJoint& own = o->Add<HingeJoint>();
  FixedJoint& weld = o->Add<FixedJoint>();
  Properties& p = o->Add<Properties>();
  ASSERT_EQ(p.joints.size(), 2u);
  // A joint named in a constraint record counts as made by the joint tool, so the next GetJoints
  // leaves `weld` out and keeps `own`.
  p.constraints.push_back({.constraintId = 6, .joint = weld});
  p.GetJoints();
  ASSERT_EQ(p.joints.size(), 1u);
  EXPECT_EQ(p.joints[0], &own);

  p.RemoveConstraint(own);  // no record of it: nothing changes
  EXPECT_EQ(p.constraints.size(), 1u);
  p.OnJointBreak(weld);
  EXPECT_TRUE(p.constraints.empty());
}

TEST_F(PropertiesTest, OwnMaterialInstanceReachesRenderersOutsideTheIgnoreListAndComesBack) {
  Ref<SceneObject> root = World::Get().CreateDormant("Sign");
  root->SetLocalScale(Vec3(-3, 2, 1));
  root->Add<SpriteRenderer>();
  World::Get().Create("Badge", root)->Add<SpriteRenderer>();
  SpriteRenderer& lamp = World::Get().Create("Lamp", root)->Add<SpriteRenderer>();
  Properties& templateProperties = root->Add<Properties>();
  templateProperties.materialIgnoreList = {lamp};
  templateProperties.resizable = true;
  Template sign = World::Get().MakeTemplate(root);

  Ref<SceneObject> o = World::Get().Instantiate(sign, Vec3(0));
  Properties& p = *o->Get<Properties>();
  ASSERT_TRUE(p.thisMaterial);
  EXPECT_FALSE(p.thisMaterial->SharesValuesWith(GlobalSetting::defaultMaterial));
  EXPECT_TRUE(o->Get<SpriteRenderer>()->material.SharesValuesWith(*p.thisMaterial));
  EXPECT_TRUE(o->FindChild("Badge")->Get<SpriteRenderer>()->material.SharesValuesWith(*p.thisMaterial));
  // The list was filled with the template's lamp. The instance has to look for its own Lamp in it,
  // or this renderer would get the shared material as well.
  EXPECT_FALSE(o->FindChild("Lamp")->Get<SpriteRenderer>()->material.SharesValuesWith(*p.thisMaterial));
  EXPECT_EQ(p.spriteRenderersInChildren.size(), 3u);
  // The fallback of -1 lies outside the range, so a material on which the seed was never set fails
  // the next check.
  float seed = p.thisMaterial->GetFloat("_RandomSeed", -1);
  EXPECT_GE(seed, 0);
  EXPECT_LE(seed, 1000);

  // With the material gone, the next frame has to make another and fill in its values again, the
  // tiling among them.
  p.thisMaterial.reset();
  Frame();
  ASSERT_TRUE(p.thisMaterial);
  EXPECT_EQ(p.thisMaterial->GetVector("_Tiling"), Vec4(3, 2, 0, 0));  // x without its mirror sign
}

}  // namespace
}  // namespace kb
