// The bullet's flight: what its ray keeps, what each material costs, what stops it and when it
// glances off.
#include "devices/firearms/bullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../core/core_fixture.h"
#include "core/breakable.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/scene/tag.h"

namespace kb {
namespace {

constexpr float kToughHealth = 10000;  // breakables that only count the damage they take

class BulletTest : public CoreTest {
 protected:
  // A slab `thickness` wide along x, standing at `x`, of material `material` ("" for none).
  Ref<SceneObject> Slab(float x, float thickness, const std::string& material, float height = 4) {
    Ref<SceneObject> slab = World::Get().Create("Slab");
    slab->SetLocalPosition(Vec3(x, 0, 0));
    auto& box = slab->Add<BoxCollider>();
    box.size = {thickness, height};
    if (!material.empty()) box.material = {material, 0.5f, 0};
    slab->Add<Breakable>().health = kToughHealth;
    return slab;
  }
  static float DamageTaken(const Ref<SceneObject>& slab) {
    return kToughHealth - slab->Get<Breakable>()->health;
  }

  Bullet& Fire(Vec2 from, float angle, float penetration = 10, float damage = 40) {
    Ref<SceneObject> shot = World::Get().Create("Bullet");
    shot->tag = Tag("Bullet");
    shot->SetLocalPosition(Vec3(from, 0));
    Bullet& bullet = shot->Add<Bullet>();
    bullet.angle = angle;
    bullet.penetration = penetration;
    bullet.damage = damage;
    bullet.speed = 1;
    shots.push_back(shot);
    return bullet;
  }
  void Steps(int n) {
    for (int i = 0; i < n; i++) World::Get().Step();
  }
  std::vector<Ref<SceneObject>> shots;
};

// Budget = penetration / 20 = 0.5. Wood ('m') costs 30 a unit, flesh ('c') 12, water ('k') nothing.
TEST_F(BulletTest, EachMaterialSpendsTheBudgetByThickness) {
  Ref<SceneObject> first = Slab(0.5f, 0.01f, "mA Wood");   // 0.3 spent, 0.2 left
  Ref<SceneObject> second = Slab(0.7f, 0.01f, "mA Wood");  // exhausts it, yet is hit
  Ref<SceneObject> behind = Slab(0.9f, 0.01f, "mA Wood");  // nothing reaches it
  Fire({0, 0}, 0);
  Steps(3);
  EXPECT_FLOAT_EQ(DamageTaken(first), 40);
  EXPECT_FLOAT_EQ(DamageTaken(second), 40);
  EXPECT_FLOAT_EQ(DamageTaken(behind), 0);
  EXPECT_TRUE(shots[0].IsDead() || shots[0]->Get<Bullet>()->Destroyed());
}

TEST_F(BulletTest, FleshAndMaterialLessCollidersLetItThrough) {
  Ref<SceneObject> flesh = Slab(0.5f, 0.04f, "cF Skin");  // 0.48 of 0.5
  Slab(0.7f, 0.3f, "");                                   // no material: free
  Fire({0, 0}, 0);
  Steps(1);
  Bullet& bullet = *shots[0]->Get<Bullet>();
  EXPECT_FLOAT_EQ(DamageTaken(flesh), 40);
  EXPECT_FALSE(bullet.Destroyed());
  EXPECT_NEAR(bullet.thisPenetration, 0.02f, 1e-4f);
}

TEST_F(BulletTest, WaterSlowsWithoutCost) {
  Slab(0.5f, 0.2f, "kA Water");
  Bullet& bullet = Fire({0, 0}, 0);
  Steps(1);
  EXPECT_FLOAT_EQ(bullet.speed, 1 - 1 / 10.0f);
  EXPECT_FLOAT_EQ(bullet.thisPenetration, 0.5f);
}

// Whatever lies behind the ground, or behind a material outside the table, stays untouched.
TEST_F(BulletTest, GroundAndUnknownMaterialsStopItWithNothingBehindHit) {
  for (const char* stopper : {"Ground", "fA Soil", "zA Unknown"}) {
    SCOPED_TRACE(stopper);
    World::Get().Reset(7);
    shots.clear();
    Ref<SceneObject> wall = Slab(0.5f, 0.05f, stopper);
    Ref<SceneObject> behind = Slab(0.7f, 0.05f, "mA Wood");
    Fire({0, 0}, 0, 1000);
    Steps(2);
    EXPECT_FLOAT_EQ(DamageTaken(wall), 40) << "the stopping hit itself counts";
    EXPECT_FLOAT_EQ(DamageTaken(behind), 0);
    EXPECT_TRUE(shots[0].IsDead() || shots[0]->Get<Bullet>()->Destroyed());
  }
}

TEST_F(BulletTest, NoPenetrationIsDestroyedAtTheFirstHitWithoutEffect) {
  Ref<SceneObject> slab = Slab(0.5f, 0.05f, "mA Wood");
  Fire({0, 0}, 0, 0);
  Steps(1);
  EXPECT_FLOAT_EQ(DamageTaken(slab), 0);
}

// Grazing at 10 degrees, under the 45 of the template: the roll is won when 22 < r, 77 times in
// 100. Metal sends the bullet off, mirrored; any other material takes the hit.
TEST_F(BulletTest, AGrazingHitGlancesOffMetalOnly) {
  const float kGrazing = -10;  // degrees below the horizontal, onto a floor at y 0
  auto fireAtFloor = [&](const std::string& material) {
    World::Get().Reset(7);
    shots.clear();
    Ref<SceneObject> floor = World::Get().Create("Floor");
    floor->SetLocalPosition(Vec3(0, -0.5f, 0));
    auto& box = floor->Add<BoxCollider>();
    box.size = {400, 1};
    box.material = {material, 0.5f, 0};
    floor->Add<Breakable>().health = kToughHealth;
    const int kShots = 10;
    for (int i = 0; i < kShots; i++) Fire({-100 + i * 0.1f, 0.5f}, kGrazing);
    Steps(4);
    int bounced = 0;
    for (auto& shot : shots)
      if (!shot.IsDead()) {
        EXPECT_NEAR(shot->Get<Bullet>()->angle, 10, 2.01f) << "the mirror angle, give or take the noise";
        bounced++;
      }
    return std::pair(bounced, DamageTaken(floor));
  };
  auto [offMetal, metalDamage] = fireAtFloor("hG Metal");
  EXPECT_GE(offMetal, 5);
  EXPECT_FLOAT_EQ(metalDamage, float(10 - offMetal) * 40) << "only the shots that stayed hit the metal";
  auto [offWood, woodDamage] = fireAtFloor("mA Wood");
  EXPECT_EQ(offWood, 0);
  EXPECT_FLOAT_EQ(woodDamage, 10 * 40) << "every grazing shot went into the wood";
}

TEST_F(BulletTest, AHeadOnHitNeverRicochets) {
  Ref<SceneObject> plate = Slab(0.5f, 0.02f, "hG Metal");
  for (int i = 0; i < 10; i++) Fire({0, i * 0.1f}, 0, 1000);
  Steps(2);
  EXPECT_FLOAT_EQ(DamageTaken(plate), 10 * 40);
}

// The ray keeps a "Weapon" collider unless its root is ignored, and other colliders on layers 0
// to 9 only.
TEST_F(BulletTest, TheRayKeepsWeaponsNotIgnoredAndLowLayers) {
  struct Case {
    const char* what;
    bool weapon;
    int layer;
    bool ownWeapon;
    bool hit;
  };
  const Case cases[] = {
      {"prop on layer 0", false, 0, false, true},          {"prop on layer 9", false, 9, false, true},
      {"sensor on layer 10", false, 10, false, false},     {"own weapon", true, 0, true, false},
      {"other weapon on layer 12", true, 12, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Get().Reset(7);
    shots.clear();
    Ref<SceneObject> target = Slab(0.5f, 0.05f, "mA Wood");
    target->SetLayer(c.layer);
    if (c.weapon) target->tag = Tag("Weapon");
    Bullet& bullet = Fire({0, 0}, 0, 1000);
    if (c.ownWeapon) bullet.gameObjectIngores.push_back(target);
    Steps(2);
    EXPECT_EQ(DamageTaken(target) > 0, c.hit);
  }
}

TEST_F(BulletTest, AnImpulsePushesTheBodyEnteredAlongTheFlight) {
  Ref<SceneObject> box = Slab(0.5f, 0.1f, "mA Wood", 0.5f);
  box->Add<Body>();
  Fire({0, 0}, 0, 1000).force = 2;
  Steps(2);
  EXPECT_GT(box->Get<Body>()->Velocity().x, 0);
}

TEST_F(BulletTest, ABulletThatHitsNothingIsRemovedFarOutsideTheMap) {
  Fire({0, 0}, 90).speed = 10;
  Steps(300);  // 3000 units up, far past any map
  EXPECT_TRUE(shots[0].IsDead());
}

}  // namespace
}  // namespace kb
