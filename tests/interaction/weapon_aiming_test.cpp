// Aiming and firing a held weapon with two fingers, through injected touches on the game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "core/properties.h"
#include "core/ui/smooth_panels.h"
#include "devices/explosives/detonator.h"
#include "devices/firearms/gun.h"
#include "game_scene_fixture.h"
#include "platform/physics/body.h"
#include "platform/ui/slider.h"

namespace kb {
namespace {

class WeaponAimingTest : public GameSceneTest {
 protected:
  float ScreenHeight() const { return float(camera->TargetSize().y); }
  // Finger 0 holds the weapon at its centre; finger 1 comes down `spread` screen heights above.
  void HoldAndSpread(SceneObject& weapon, float spread) {
    grip = Screen(weapon.Position());
    Touch(0, Input::Injected::Down, grip);
    ASSERT_EQ(controller->grabTarget.Get(), &weapon);
    Input::Get().InjectTouch(0, Input::Injected::Move, grip);
    Touch(1, Input::Injected::Down, SecondAt(spread));
  }
  Vec2 SecondAt(float spread) const { return grip + Vec2(0, spread * ScreenHeight()); }
  void Spread(float spread) {
    Input::Get().InjectTouch(0, Input::Injected::Move, grip);
    Touch(1, Input::Injected::Move, SecondAt(spread));
  }
  bool GaugeOpen() const {
    const UISmoothSlide& panel = *controller->shootingSlider->Object().Get<UISmoothSlide>();
    return panel.target != panel.startPos;
  }

  Vec2 grip{0};
};

TEST_F(WeaponAimingTest, BarrelPointsAtTheSecondFingerPlainAndMirrored) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    Ref<SceneObject> weapon = Weapon(Vec3(20, 3, 0));
    if (mirrored) weapon->SetLocalScale(Vec3(-1, 1, 1));
    Vec2 held = Screen(weapon->Position());
    Touch(0, Input::Injected::Down, held);
    Vec2 second = held + Vec2(-0.25f, -0.2f) * ScreenHeight();
    Input::Get().InjectTouch(0, Input::Injected::Move, held);
    Touch(1, Input::Injected::Down, second);
    // The first two-finger frame turns nothing yet, but the gauge already reads the spread.
    EXPECT_NEAR(controller->shootingSlider->Value(),
                glm::distance(camera->ScreenToViewport(held), camera->ScreenToViewport(second)), 1e-4f);
    for (int i = 0; i < 30; i++) {
      Input::Get().InjectTouch(0, Input::Injected::Move, held);
      Touch(1, Input::Injected::Move, second);
    }
    Vec2 toFinger = glm::normalize(Vec2(camera->ScreenToWorld(second) - weapon->Position()));
    Vec2 barrel = Vec2(weapon->TransformDirection(Vec3(1, 0, 0))) * (mirrored ? -1.0f : 1.0f);
    EXPECT_GT(glm::dot(glm::normalize(barrel), toFinger), 0.999f);
    Touch(1, Input::Injected::Up, second);
    Touch(0, Input::Injected::Up, held);
    World::Get().Destroy(weapon);
    Frame();
  }
}

TEST_F(WeaponAimingTest, FiresFromHalfTheScreenAndStopsWhenFingersCloseOrLift) {
  Ref<SceneObject> weapon = Weapon(Vec3(20, 1, 0));
  Gun& gun = weapon->Add<Gun>();
  HoldAndSpread(*weapon, 0.49f);
  Spread(0.49f);
  EXPECT_EQ(gun.activationInput, 0);
  EXPECT_FALSE(controller->wasActivated);
  Spread(0.5f);
  EXPECT_EQ(gun.activationInput, 1);
  Spread(0.3f);  // closer: off, within the same grab
  EXPECT_EQ(gun.activationInput, 0);
  Spread(0.6f);
  EXPECT_EQ(gun.activationInput, 1);
  EXPECT_TRUE(GaugeOpen());
  // Lifting the second finger stops it at once; the first keeps holding.
  Input::Get().InjectTouch(0, Input::Injected::Move, grip);
  Touch(1, Input::Injected::Up, SecondAt(0.6f));
  Frame();  // the first frame the lifted finger is gone
  EXPECT_EQ(gun.activationInput, 0);
  EXPECT_EQ(controller->grabTarget.Get(), weapon.Get());
  Input::Get().InjectTouch(0, Input::Injected::Move, grip);
  Touch(1, Input::Injected::Down, SecondAt(0.6f));
  Spread(0.6f);
  EXPECT_EQ(gun.activationInput, 1);
  // Lifting the holding finger lets the weapon go and stops it.
  Touch(0, Input::Injected::Up, grip);
  Frame();
  EXPECT_EQ(gun.activationInput, 0);
  EXPECT_EQ(controller->grabTarget.Get(), nullptr);
  Touch(1, Input::Injected::Up, SecondAt(0.6f));
  Frames(30);
  EXPECT_FALSE(GaugeOpen());
}

TEST_F(WeaponAimingTest, HeldExplosiveStaysArmedWhenTheFingersClose) {
  Ref<SceneObject> weapon = Weapon(Vec3(20, 1, 0));
  Ref<Detonator> fuse(&weapon->Add<Detonator>());
  fuse->delay = 0.5f;
  HoldAndSpread(*weapon, 0.55f);  // past the threshold, below the top bar
  EXPECT_TRUE(fuse->acivated);
  Spread(0.2f);
  Touch(1, Input::Injected::Up, SecondAt(0.2f));
  Touch(0, Input::Injected::Up, grip);
  EXPECT_TRUE(fuse->acivated);
  EXPECT_FALSE(fuse->detonated);
  Frames(40);
  EXPECT_FALSE(weapon) << "the blast removes the explosive";
}

TEST_F(WeaponAimingTest, HandHeldWeaponIsNotTurnedButStillFires) {
  Ref<SceneObject> weapon = Weapon(Vec3(20, 1, 0));
  Gun& gun = weapon->Add<Gun>();
  Ref<SceneObject> hand = World::Get().Create("Hand");
  weapon->Get<Properties>()->takenBy = hand;
  float angle = weapon->Angle();
  HoldAndSpread(*weapon, 0.6f);
  for (int i = 0; i < 10; i++) Spread(0.6f);
  EXPECT_EQ(gun.activationInput, 1);
  EXPECT_NEAR(weapon->Angle(), angle, 1.0f);
}

}  // namespace
}  // namespace kb
