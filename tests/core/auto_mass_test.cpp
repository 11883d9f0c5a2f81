/*
 * Checks how a body's mass follows from its collider's outline, scale and material name, and how
 * that name is read. MassObject builds an object, lets one world step start its components and
 * hands back the AutoMass with its result. The last test skips masses and puts one collider
 * through a table of names, asking the material functions directly.
 */
#include "core/auto_mass.h"

#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

namespace {
using AutoMassTest = WorldTest;

PhysicsMaterial Named(const char* name) {
  PhysicsMaterial m;
  m.name = name;
  return m;
}

// A body whose collider has this material, sized by Properties' skin as a template's would be.
template <class C>
AutoMass& MassObject(Vec3 scale, const char* material, void (*shape)(C&), float massAddition = 0) {
  // The scale, shape, material and massAddition all have to be in place before the step at the
  // end, because the mass is computed at start and a later change would not show in it.
  Ref<SceneObject> o = World::Get().Create("Thing");
  o->SetLocalScale(scale);
  o->Add<Body>();
  C& collider = o->Add<C>();
  collider.material = Named(material);
  shape(collider);
  o->Add<Properties>();
  AutoMass& autoMass = o->Add<AutoMass>();
  autoMass.massAddition = massAddition;
  World::Get().Step();  // starts: AutoMass computes before the first frame
  return autoMass;
}

void UnitBox(BoxCollider& box) {
  box.size = Vec2(1);
}
void HalfRadius(CircleCollider& circle) {
  circle.radius = 0.5f;
}

// AutoMass::mass is for the unscaled outline, while the body's mass also takes the scaled area and
// the addition. At scale 2 that is 12.790 * 2 * 2, about 51.158, plus 3. A scale of -1 must not
// turn the area negative.
TEST_F(AutoMassTest, BoxesWeighTheirOutlineAtAnyScaleAndMirrored) {
  struct Case {
    Vec3 scale;
    float mass, bodyMass;
  } cases[] = {
      {{1, 1, 1}, 12.779f, 12.779f + 3},
      {{2, 2, 1}, 12.790f, 51.158f + 3},
      {{-1, 1, 1}, 12.779f, 12.779f + 3},  // mirrored: still positive
  };
  for (const Case& c : cases) {
    AutoMass& m = MassObject<BoxCollider>(c.scale, "mA", UnitBox, 3);
    EXPECT_NEAR(m.mass, c.mass, 1e-3f) << "scale " << c.scale.x;
    EXPECT_NEAR(m.rigidBody->Mass(), c.bodyMass, 2e-3f) << "scale " << c.scale.x;
  }
}

TEST_F(AutoMassTest, RoundAndOutlinedShapesUseTheirAreaAndTheirMaterialsDensity) {
  // A circle of radius 0.5 has the area 0.7853982, so "Flesh" and "Default" come out at density 1
  // and "hA" at about 31.2.
  EXPECT_NEAR(MassObject<CircleCollider>(Vec3(1), "hA", HalfRadius).mass, 24.504f, 1e-3f);
  EXPECT_NEAR(MassObject<CircleCollider>(Vec3(1), "Flesh", HalfRadius).mass, 0.7853982f, 1e-5f);
  EXPECT_NEAR(MassObject<CircleCollider>(Vec3(1), "Default", HalfRadius).mass, 0.7853982f, 1e-5f);
  auto capsule = [](CapsuleCollider& c) {
    c.size = Vec2(2, 1);
    c.direction = CapsuleCollider::Direction::Horizontal;
  };
  // A 2 by 1 capsule is a unit square plus two half circles of radius 0.5: 1 + 0.7854 at density
  // 1.
  EXPECT_NEAR(MassObject<CapsuleCollider>(Vec3(1), "zA", capsule).mass, 1.7854f, 1e-4f);
  // A right triangle of legs 2 whose points keep their places at the skin's scale: shoelace area 2.
  auto triangle = [](PolygonCollider& p) { p.paths = {{{0, 0}, {2, 0}, {0, 2}}}; };
  AutoMass& t = MassObject<PolygonCollider>(Vec3(1), "oA", triangle);
  EXPECT_NEAR(t.mass, 7.75f * (1.98f * 1.98f / 2), 1e-3f);  // the skin moved the legs' ends in
}

// The first character is the letter and the second, counted from 'A', the pack: "hC" gives 'h' and
// 2. "Flesh" is read the same way, so its pack is 'l' - 'A' = 43, whereas "Default" gives neither.
TEST_F(AutoMassTest, MaterialCodeReadsLetterPackAndTheTwoSpecialNames) {
  struct Case {
    const char* name;
    std::optional<char> letter;
    std::optional<int> pack;
    bool flesh, ground;
  } cases[] = {
      {"mA wood", 'm', 0, false, false},
      {"hC", 'h', 2, false, false},
      {"c", 'c', std::nullopt, false, false},
      {"Flesh", 'F', 'l' - 'A', true, false},
      {"Ground", 'G', 'r' - 'A', false, true},
      {"Default", std::nullopt, std::nullopt, false, false},
      {"", std::nullopt, std::nullopt, false, false},
      {"m!", 'm', std::nullopt, false, false},  // not a pack letter
  };
  Ref<SceneObject> o = World::Get().Create("Probe");
  BoxCollider& box = o->Add<BoxCollider>();
  for (const Case& c : cases) {
    box.material = Named(c.name);
    EXPECT_EQ(MaterialLetter(box), c.letter) << c.name;
    EXPECT_EQ(SoundPackIndex(box), c.pack) << c.name;
    EXPECT_EQ(IsFlesh(box), c.flesh) << c.name;
    EXPECT_EQ(IsGround(box), c.ground) << c.name;
  }
  box.material = Named("oB");
  EXPECT_TRUE(MaterialInFilter(box, kDefaultCutFilter));
  box.material = Named("hB");
  EXPECT_FALSE(MaterialInFilter(box, kDefaultStickFilter));
}

}  // namespace
}  // namespace kb
