// The cooling box on hand-made objects in a world without gravity: its trigger area cools what lies
// in it, once per collider, and lets go of what leaves, also of an object that left on the
// no-collision layer.
#include "devices/props/cooler.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "core/properties.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

class CoolerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Physics::Get().SetGravity({0, 0});
    box = World::Get().Create("Cooling box");
    box->Add<Body>().SetType(BodyType::Static);
    BoxCollider& area = box->Add<BoxCollider>();
    area.size = {2, 2};
    area.isTrigger = true;
    cooler = &box->Add<Cooler>();
    cooler->freezeIgnore = box;
  }
  // A thing whose Properties only holds its temperature here; `colliders` boxes side by side.
  static Ref<SceneObject> Thing(Vec2 at, int colliders = 1) {
    Ref<SceneObject> thing = World::Get().Create("Thing");
    thing->SetPosition(at);
    thing->Add<Body>();
    for (int i = 0; i < colliders; ++i) {
      BoxCollider& box = thing->Add<BoxCollider>();
      box.size = {0.2f, 0.2f};
      box.offset = {0.25f * i, 0};
    }
    Properties& properties = thing->Add<Properties>();
    properties.SetEnabled(false);
    properties.temperature = 20;
    return thing;
  }
  static float Temperature(const Ref<SceneObject>& o) { return o->Get<Properties>()->temperature; }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step();
  }

  Ref<SceneObject> box;
  Cooler* cooler = nullptr;
};

TEST_F(CoolerTest, CoolsWhatIsInsideOncePerColliderAndStopsAtAbsoluteZero) {
  Ref<SceneObject> one = Thing({0, 0});
  Ref<SceneObject> two = Thing({0, 0.5f}, 2);
  Ref<SceneObject> outside = Thing({5, 0});
  Steps(1);  // the entries come in after this step
  Steps(100);
  EXPECT_NEAR(Temperature(one), 0, 1e-3f) << "20 degrees in 100 steps";
  EXPECT_NEAR(Temperature(two), -20, 1e-3f) << "twice for two colliders";
  EXPECT_EQ(Temperature(outside), 20);

  one->Get<Properties>()->temperature = -300;
  Steps(1);
  EXPECT_EQ(Temperature(one), Properties::kAbsoluteZero);
}

TEST_F(CoolerTest, RemovingOneObjectKeepsCoolingTheOthers) {
  Ref<SceneObject> gone = Thing({0, 0});
  Ref<SceneObject> stays = Thing({0.5f, 0});
  Steps(2);
  World::Get().Destroy(gone);
  Steps(10);
  EXPECT_EQ(cooler->objects.size(), 1u);
  EXPECT_NEAR(Temperature(stays), 20 - 11 * Cooler::kCoolingStep, 1e-3f);
}

TEST_F(CoolerTest, LetsGoOfWhatLeavesAndTakesNothingFromTheNoCollisionLayer) {
  Ref<SceneObject> ghost = Thing({3, 0});
  ghost->SetLayer(Cooler::kNoCollisionLayer);
  Ref<SceneObject> visitor = Thing({0, 0});
  Steps(2);
  ghost->SetPosition(Vec2(0, 0));
  Steps(2);
  EXPECT_EQ(cooler->objects.size(), 1u) << "the no-collision layer is not taken in";

  // Goes onto the no-collision layer inside the box, then out of it: no longer cooled.
  visitor->SetLayer(Cooler::kNoCollisionLayer);
  Steps(1);
  visitor->SetPosition(Vec2(5, 0));
  Steps(2);
  EXPECT_TRUE(cooler->objects.empty());
  const float left = Temperature(visitor);
  Steps(20);
  EXPECT_EQ(Temperature(visitor), left);
}

}  // namespace
}  // namespace kb
