#include "devices/machines/propeller.h"

#include <gtest/gtest.h>

#include "core/breakable.h"
#include "machine_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/effectors.h"

namespace kb {
namespace {

class PropellerTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    NoGravity();
  }
  Propeller& Make(Vec2 at, bool mirrored = false) {
    root = Spawn("Propeller", at, mirrored);
    Steps(1);
    return *root->Get<Propeller>();
  }
  static float Spin(const Propeller& p) { return p.inputData[Propeller::kSpinSlot].value; }
  Ref<SceneObject> root;
};

// It spins up by 0.1 a step to 5 and down by 0.03; its blades stop cutting at once when it is
// switched off, though they keep turning until the spin is gone. The spin drives the wash.
TEST_F(PropellerTest, SpinsUpAndDownAndItsBladesAreLiveOnlyWhileOn) {
  Propeller& p = Make({10, 5});
  p.rigbody->SetType(BodyType::Static);
  p.activationInput = 1;
  Steps(25);
  EXPECT_NEAR(Spin(p), 2.5f, 1e-4f);
  EXPECT_TRUE(p.upBlade->IsEnabled() && p.downBlade->IsEnabled());
  Steps(25);
  EXPECT_NEAR(Spin(p), 5, 1e-4f);
  EXPECT_NEAR(p.upBladeEffector->forceMagnitude, 5000, 0.1f);
  EXPECT_TRUE(p.inputData[Propeller::kSpinSlot].dataName.empty()) << "the spin stays a hidden slot";
  p.activationInput = 0;
  Steps(1);
  EXPECT_NEAR(Spin(p), 4.97f, 1e-4f);
  EXPECT_FALSE(p.upBlade->IsEnabled() || p.downBlade->IsEnabled());
  EXPECT_GT(p.downBladeEffector->forceMagnitude, 0) << "still blowing while it runs down";
  Steps(170);
  EXPECT_FLOAT_EQ(Spin(p), 0);
}

// The push follows its own x axis, the other way when mirrored, and grows with the activation.
TEST_F(PropellerTest, PushesAlongItsAxisPlainAndMirrored) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    Propeller& p = Make({mirrored ? 30.f : 10.f, 5}, mirrored);
    p.activationInput = 1;
    Steps(10);
    const float expected = 10 * kStep * 250 / p.rigbody->Mass();
    EXPECT_NEAR(p.rigbody->Velocity().x, mirrored ? -expected : expected, expected * 0.05f);
  }
}

// Its blades cut what they touch every step, unless it is on the no-collision layer, where its
// blades neither cut nor blow but its own push still applies.
TEST_F(PropellerTest, CutsWhatItsBladesTouchExceptOnTheNoCollisionLayer) {
  for (bool noCollision : {false, true}) {
    SCOPED_TRACE(noCollision ? "layer 31" : "layer 0");
    Propeller& p = Make({noCollision ? 30.f : 10.f, 5});
    p.rigbody->SetType(BodyType::Static);
    if (noCollision) root->SetLayer(Propeller::kNoCollisionLayer);
    Ref<SceneObject> crate = Prop("Crate", Vec2(root->Position()) + Vec2(0.75f, 0));
    Breakable& breakable = *crate->Get<Breakable>();
    breakable.health = 1e6f;
    p.activationInput = 1;
    Steps(10);
    if (noCollision) {
      EXPECT_EQ(breakable.health, 1e6f);
      EXPECT_EQ(p.upBladeEffector->forceMagnitude, 0);
    } else {
      EXPECT_LT(breakable.health, 1e6f - 5 * Propeller::kCutDamage);
    }
  }
}

}  // namespace
}  // namespace kb
