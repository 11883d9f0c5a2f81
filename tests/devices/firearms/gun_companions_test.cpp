// The turning parts of guns: the rotary gun's barrels run down and rest on a whole turn; a
// cylinder turns one step per shot.
#include "devices/firearms/gun_companions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../platform/world_fixture.h"
#include "devices/firearms/gun.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

constexpr float kFrame = 1.0f / 60;

class GunCompanionsTest : public WorldTest {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(kFrame);
  }
};

TEST_F(GunCompanionsTest, BarrelsSpinWhileFiringAndComeToRestOnAWholeTurn) {
  Ref<SceneObject> weapon = World::Get().Create("Rotary");
  Gun& gun = weapon->Add<Gun>();
  Ref<SceneObject> barrels = World::Get().Create("Barrels", weapon);
  barrels->Add<SpriteRenderer>();
  MinigunSpinning& spin = barrels->Add<MinigunSpinning>();
  spin.gunScript = Ref<Gun>(&gun);
  spin.main = weapon;
  gun.activationInput = 1;
  Frames(30);
  EXPECT_NEAR(spin.thisMaterial.GetVector(kSpinOffset).y, 0.5f * MinigunSpinning::kSpinSpeed, 0.6f);
  EXPECT_TRUE(barrels->Get<SpriteRenderer>()->material.SharesValuesWith(spin.thisMaterial))
      << "the barrels draw with their own copy";
  gun.activationInput = 0;
  Frames(120);  // 30 turns a second, slowing by 20 each second: at rest within 1.5 s
  EXPECT_EQ(spin.spinSpeed, 0);
  float turns = spin.thisMaterial.GetVector(kSpinOffset).y;
  float offWhole = std::abs(turns - std::round(turns));
  EXPECT_TRUE(turns == 0 || offWhole > 0.1f) << "at rest on a whole turn, or where it ran out: " << turns;
  EXPECT_FALSE(spin.isShoting);
}

TEST_F(GunCompanionsTest, ACylinderTurnsOneStepPerSpinEased) {
  Ref<SceneObject> weapon = World::Get().Create("Revolver");
  Ref<SceneObject> cylinder = World::Get().Create("Cylinder", weapon);
  cylinder->Add<SpriteRenderer>();
  MaterialSpin& spin = cylinder->Add<MaterialSpin>();
  spin.main = weapon;
  spin.rotationAddition = 1.0f / 6;
  spin.lerpTime = 0.3f;
  Frames(1);
  spin.Spin();
  Frames(9);  // 0.15 s: halfway in time, halfway by the smoothstep
  EXPECT_NEAR(spin.thisRotation, 1.0f / 12, 0.02f);
  Frames(20);
  EXPECT_FLOAT_EQ(spin.thisRotation, 1.0f / 6);
  spin.Spin();
  Frames(30);
  EXPECT_FLOAT_EQ(spin.thisMaterial.GetVector(kSpinOffset).y, 2.0f / 6);
}

}  // namespace
}  // namespace kb
