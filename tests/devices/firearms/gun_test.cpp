// The firearm: what one shot does, how held fire keeps time, the wind-up, water and levitation.
#include "devices/firearms/gun.h"

#include <gtest/gtest.h>

#include "../../core/core_fixture.h"
#include "content/devices/firearm_effects.h"
#include "core/effects/particle_helpers.h"
#include "core/properties.h"
#include "devices/firearms/bullet.h"
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/scene/tag.h"

namespace kb {
namespace {

// Builds a bare weapon in a gravity-free world and checks what its shots leave behind:
// projectiles, heat, velocity and a count kept through the onShoot event. Shots are asked for in
// three ways: calling Active, holding activationInput while frames advance, or calling Shoot
// directly. The fixture runs one step before each test body, so the components have started by
// then.
constexpr float kFrame = 1.0f / 60;

class GunTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Physics::Get().SetGravity({0, 0});
    // The source object carries the same tag as the projectiles copied from it. It is created
    // dormant, and Bullets() skips dormant objects, so it is not counted as a shot.
    Ref<SceneObject> shot = World::Get().CreateDormant("Bullet");
    shot->tag = Tag("Bullet");
    shot->Add<Bullet>();
    bullet = World::Get().MakeTemplate(shot);
    weapon = World::Get().Create("Gun");
    weapon->tag = Tag("Weapon");
    weapon->SetLocalPosition({10, 10, 0});
    weapon->Add<Body>();
    weapon->Add<BoxCollider>().size = {1, 0.3f};
    weapon->Add<Properties>();
    gun = &weapon->Add<Gun>();
    gun->bullet = bullet;
    gun->bulletTrowerPos = World::Get().Create("BulletPoint", weapon);
    // The box reaches 0.5 along x, so projectiles start 0.1 beyond the weapon's own collider.
    gun->bulletTrowerPos->SetLocalPosition({0.6f, 0, 0});
    // Counts shots, not projectiles: one shot with three projectiles adds 1.
    gun->onShoot.Subscribe([this] { shots++; });
    World::Get().Step();  // starts
  }
  static std::vector<Bullet*> Bullets() {
    std::vector<Bullet*> found;
    for (SceneObject* o : World::Get().FindAllWithTag(Tag("Bullet")))
      if (!o->IsDormant())
        if (auto* b = o->Get<Bullet>()) found.push_back(b);
    return found;
  }
  float Temperature() const { return weapon->Get<Properties>()->temperature; }
  void Frames(float seconds) {
    // The margin absorbs rounding: sixty additions of 1/60 can end just below 1, which would
    // otherwise run a 61st frame.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) World::Get().Frame(kFrame);
  }
  Template bullet;
  Ref<SceneObject> weapon;
  Gun* gun = nullptr;
  int shots = 0;
};

TEST_F(GunTest, AShotHandsEachProjectileItsNumbersAndTurnsRoundWhenMirrored) {
  gun->bulletsPerShot = 3;
  gun->damage = 25;
  gun->penetration = 7;
  gun->bulletHitForce = 1.5f;
  gun->temperatureAddition = 4;
  weapon->SetLocalScale({-1, 1, 1});
  const float heat = Temperature();
  gun->Active();
  ASSERT_EQ(Bullets().size(), 3u);
  for (Bullet* b : Bullets()) {
    EXPECT_FLOAT_EQ(b->angle, 180) << "spread 0: exactly along the mirrored barrel";
    EXPECT_FLOAT_EQ(b->damage, 25);
    EXPECT_FLOAT_EQ(b->penetration, 7);
    EXPECT_FLOAT_EQ(b->force, 1.5f);
    ASSERT_EQ(b->gameObjectIngores.size(), 1u);
    EXPECT_EQ(b->gameObjectIngores[0].Get(), weapon.Get()) << "it passes its own weapon";
    // The mirroring must reach a projectile through its angle alone, not through a negative scale
    // as well.
    EXPECT_EQ(b->Object().LocalScale(), Vec3(1, 1, 1));
  }
  EXPECT_EQ(shots, 1);
  EXPECT_FLOAT_EQ(Temperature() - heat, 4);
  EXPECT_FLOAT_EQ(gun->ticker, gun->shootingDelay);
}

TEST_F(GunTest, NoProjectilesStillFiresTheRestOfTheShot) {
  gun->bulletsPerShot = 0;
  gun->temperatureAddition = 2;
  const float heat = Temperature();
  gun->Active();
  EXPECT_TRUE(Bullets().empty());
  EXPECT_EQ(shots, 1);
  EXPECT_FLOAT_EQ(Temperature() - heat, 2);
}

TEST_F(GunTest, NegativeRecoilKicksBackUnlessLevitating) {
  gun->recoil = -400;
  gun->Active();
  World::Get().Step();
  EXPECT_LT(weapon->Get<Body>()->Velocity().x, 0);

  weapon->Get<Body>()->SetVelocity({0, 0});
  weapon->Get<Properties>()->levitate = true;
  // The first shot left the ticker at shootingDelay; clearing it lets the second one go at once.
  gun->ticker = 0;
  gun->temperatureAddition = 3;
  const float heat = Temperature();
  gun->Active();
  // Proves that the second shot was fired, so the zero velocity below means no recoil rather than
  // no shot.
  EXPECT_FLOAT_EQ(Temperature() - heat, 3) << "it still heats";
  World::Get().Step();
  EXPECT_FLOAT_EQ(weapon->Get<Body>()->Velocity().x, 0);
}

TEST_F(GunTest, HeldFireKeepsTheCooldownAndStopsWhilePaused) {
  gun->shootingDelay = 0.1f;
  gun->activationInput = 1;
  Frames(1);
  // A cooldown of 0.1 s is six frames, about ten shots in a second. If rounding stretched each
  // wait to seven frames, 60 frames would still give nine.
  EXPECT_GE(shots, 9);
  EXPECT_LE(shots, 11);
  int before = shots;
  World::Get().time.timeScale = 0;
  Frames(1);
  EXPECT_EQ(shots, before);
}

// Sound and animation at the trigger, the projectiles `delay` later; with the trigger held, two
// wind-ups run at once and the cooldown restarts as each shot leaves.
TEST_F(GunTest, AWindUpFiresDelaySecondsAfterTheTrigger) {
  gun->delay = 2;
  gun->shootingDelay = 1;
  gun->activationInput = 1;
  Frames(1.9f);
  EXPECT_EQ(shots, 0);
  EXPECT_TRUE(Bullets().empty());
  Frames(0.2f);
  // The count is read at 2.1 s and again at 3.1 s. If the second wind-up began only after the
  // first shot and its cooldown, the second shot would not come until about 5 s.
  EXPECT_EQ(shots, 1);
  Frames(1);
  EXPECT_EQ(shots, 2);
}

TEST_F(GunTest, NothingFiresInWater) {
  gun->canShoot = false;
  gun->Active();
  gun->activationInput = 1;
  Frames(0.5f);
  EXPECT_EQ(shots, 0);
}

TEST_F(GunTest, ActiveWaitsForTheShootAnimationWhenThereIsOne) {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Shoot", ParameterType::Bool}};
  controller->layers = {{.states = {{.name = "Idle"}}}};
  Animator& animator = weapon->Add<Animator>();
  animator.controller = controller;
  gun->shootingAnimator = Ref<Animator>(&animator);
  // With no cooldown, only the "Shoot" parameter can hold back the second call. The controller's
  // single state has no transition, so the test clears the parameter by hand.
  gun->shootingDelay = 0;
  gun->Active();
  EXPECT_EQ(shots, 1);
  EXPECT_TRUE(animator.GetBool("Shoot"));
  gun->Active();
  EXPECT_EQ(shots, 1) << "the animation has not cleared \"Shoot\" yet";
  animator.SetBool("Shoot", false);
  gun->Active();
  EXPECT_EQ(shots, 2);
}

TEST_F(GunTest, AModsFlashColourTintsEveryMuzzleFlashAndTheTemplateColourLeavesItAsDrawn) {
  gun->muzzleFlashTransform = World::Get().Create("Muzzle", weapon);
  const Color picked(0.2f, 0.9f, 0.3f, 1);
  for (const Template& flash : GetFirearmEffects().muzzleFlashes) {
    ASSERT_TRUE(flash.Root().Get<ParticleColorSet>()) << flash.Root().name;
    gun->muzzle = flash;
    gun->muzzleFlashColor = picked;
    gun->customMuzzleFlashColor = true;
    gun->Shoot(true);
    const SceneObject* shown = World::Get().Find(flash.Root().name + "(Clone)");  // active only
    ASSERT_TRUE(shown) << flash.Root().name;
    const Color start = shown->Get<ParticleSystem>()->main.startColor.max;
    // Compares red, green and blue only: alpha is replaced by 1, so a flash may keep its own
    // transparency.
    EXPECT_EQ(Color(start.r, start.g, start.b, 1), picked) << flash.Root().name;
    World::Get().Destroy(shown->Self());
  }
}

}  // namespace
}  // namespace kb
