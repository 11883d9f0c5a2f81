// The passive devices and props by touch in the game scene: a human welded to a parachute while the
// world is paused high over the ground lands unhurt, where one without it breaks bones; and every
// other prop, spawned plain and mirrored from the spawn menu, shows its own effect.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/living/human_parts.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/props/corn_pop.h"
#include "devices/props/parachute.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "shell/scenes_transition_variables.h"

namespace kb {
namespace {

class PropsJourneyTest : public GameTest {
 protected:
  void Load(const char* map) {
    // The map list hands its key over to the game scene, as a tile of the menu does.
    ScenesTransitionVariables::mapName = map;
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    Wait(0.2f);
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Look(Vec2 at, float size) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
  }
  void Shot(const std::string& file) {
    std::string error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  void TouchScreen(const char* phase, Vec2 screen) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, screen, &error)) << error;
  }
  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }
  void Press(const std::string& control) {
    for (const UiControl& c : driver().Controls())
      if (c.name == control || (c.label == control && c.name != "Text")) {
        const Vec2 centre(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        TouchScreen("down", centre);
        TouchScreen("up", centre);
        driver().RunFrame();
        return;
      }
    ADD_FAILURE() << "no control " << control;
  }
  void Drag(Vec2 from, Vec2 to) {
    constexpr int kMoves = 4;
    TouchScreen("down", Screen(from));
    for (int i = 1; i <= kMoves; ++i) TouchScreen("move", Screen(from + (to - from) * (float(i) / kMoves)));
    TouchScreen("up", Screen(to));
  }
  bool Shows(const std::string& control) {
    for (const UiControl& c : driver().Controls())
      if (c.name == control || c.label == control) return true;
    return false;
  }
  Ref<SceneObject> Spawn(const std::string& name, Vec2 at) {
    uint32_t id = 0;
    std::string error;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    Wait(0.3f);
    if (Shows("Got it")) Press("Got it");  // a first-time tip
    Wait(0.3f);
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->GetHandle().index == id) return root;
    ADD_FAILURE() << "no object " << id;
    return {};
  }
  // Turns the spawn menu over, so that what it spawns next is mirrored.
  void Mirror() {
    Press("Mirror");
    Wait(0.5f);
  }
  static std::vector<HumanController*> Limbs(const Ref<SceneObject>& human) {
    return human->GetAllInChildren<HumanController>();
  }
  static int BrokenBones(const Ref<SceneObject>& human) {
    int broken = 0;
    for (HumanController* limb : Limbs(human)) broken += limb->isBoneBreak;
    return broken;
  }
  static float LowestHealth(const Ref<SceneObject>& human) {
    float lowest = HumanController::kFullHealth;
    for (HumanController* limb : Limbs(human)) lowest = std::min(lowest, limb->health);
    return lowest;
  }
};

constexpr float kDropHeight = 32;  // world units: a fall from here breaks a human's bones

// Paused, a player spawns a human and a parachute at the top of the sky, welds the pack to the
// human's back and lets time run: the canopy opens in the fall and the human lands unhurt. A second
// human dropped beside it without a parachute breaks bones.
TEST_F(PropsJourneyTest, HumanLandsUnhurtByParachute) {
  Load("Default");
  Look({12, kDropHeight + 1}, 3);
  Press("Pause button");
  Ref<SceneObject> human = Spawn("Human", {10, kDropHeight});
  Ref<SceneObject> unlucky = Spawn("Human", {14, kDropHeight});
  ASSERT_TRUE(human && unlucky);
  // On the human's back, just clear of it.
  const Vec2 back = Vec2(human->FindPath(HumanPartPath(HumanPart::UpperBody))->Position());
  const Vec2 packAt = back - Vec2(0.38f, 0);
  Ref<SceneObject> pack = Spawn("Parachute", packAt);
  ASSERT_TRUE(pack);
  Press("Weld");
  Drag(packAt, back);
  ASSERT_TRUE(pack->Get<FixedJoint>() || human->GetInChildren<FixedJoint>()) << "welded by the tool";
  Press("Grab");  // back to the plain finger
  Press("Pause button");

  Parachute& parachute = *pack->Get<Parachute>();
  bool opened = false;
  for (int i = 0; i < 40 && !opened; ++i) {
    Wait(0.05f);
    opened = parachute.isOpenned;
  }
  ASSERT_TRUE(opened) << "the canopy opens in the fall";
  Wait(0.6f);
  Look({pack->Position().x + 1, pack->Position().y}, 3);
  Shot("/tmp/props_parachute_open.png");
  Wait(8);
  Look({12, 1.5f}, 3);
  Shot("/tmp/props_parachute_landed.png");
  EXPECT_LT(pack->Position().y, 3) << "landed";
  EXPECT_FALSE(parachute.isOpenned) << "folded on the ground";
  EXPECT_EQ(BrokenBones(human), 0);
  EXPECT_GT(LowestHealth(human), 90) << "unhurt";
  EXPECT_GT(BrokenBones(unlucky), 0) << "the same fall without a parachute breaks bones";
}

// Spawned plain and then mirrored from the spawn menu, each prop does its own thing: the spinner
// turns clockwise at 60 degrees a second, the fan's blades turn, a dropped fin turns its nose down,
// a crate dropped into the cooling box gets cold, a corn cob set alight pops, and a wing flung
// sideways holds itself up where a plank flung the same way drops.
TEST_F(PropsJourneyTest, EachPropShowsItsOwnEffectPlainAndMirrored) {
  Load("Default");
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    if (mirrored) Mirror();
    const float x = mirrored ? 40 : 10;  // each set on its own stretch of ground
    Look({x + 6, 3}, 4);
    Ref<SceneObject> spinner = Spawn("Spinner", {x, 4});
    Ref<SceneObject> fan = Spawn("Fan", {x + 2.5f, 0.8f});
    Ref<SceneObject> box = Spawn("Cooling box", {x + 8, 0.5f});
    Ref<SceneObject> corn = Spawn("Corn cob", {x + 11, 0.3f});
    ASSERT_TRUE(spinner && fan && box && corn);
    EXPECT_EQ(fan->IsMirrored(), mirrored);
    Ref<SceneObject> crate = Spawn("Crate", {x + 8, 2});
    ASSERT_TRUE(crate);
    int receivers = 0;
    std::string error;
    ASSERT_TRUE(driver().Send(corn->GetHandle().index, "Ignite", std::nullopt, &receivers, &error)) << error;
    Ref<SceneObject> fin = Spawn("Fin", {x + 5, 6.5f});
    ASSERT_TRUE(fin);
    SceneObject& blades = *fan->FindChild("Blades");
    const float bladesBefore = blades.Angle(), spinnerBefore = spinner->Angle();

    Wait(0.25f);
    EXPECT_NEAR(WrapAngle(spinner->Angle() - spinnerBefore), -60 * 0.25f, 3) << "the spinner turns clockwise";
    EXPECT_NEAR(WrapAngle(blades.Angle() - bladesBefore), 60 * 0.25f, 2.5f) << "the fan turns";
    // Falling from 6.5 units, the fin has turned its nose (+x, or -x mirrored) into its fall.
    const Vec2 nose = Rotate(Vec2(mirrored ? -1 : 1, 0), fin->Angle());
    EXPECT_GT(fin->Position().y, 1) << "still falling";
    EXPECT_LT(nose.y, -0.9f) << "the fin noses down";
    Wait(0.9f);
    Shot(mirrored ? "/tmp/props_mirrored.png" : "/tmp/props_plain.png");
    EXPECT_LT(crate->Get<Properties>()->temperature, -10) << "cold in the box (the air is at 20)";
    Wait(4);
    ASSERT_TRUE(corn);
    Look(Vec2(corn->Position()) + Vec2(1, 0.8f), 1.5f);
    Shot(mirrored ? "/tmp/props_corn_mirrored.png" : "/tmp/props_corn.png");
    EXPECT_GT(corn->Get<CornPop>()->popCounter, 0) << "the burning cob pops";
  }
}

// On the lake map: a cup that breaks on the shore leaves the lake as it was; one dropped into the
// lake breaks on its bed and stains the water with its tea.
TEST_F(PropsJourneyTest, TeaCupBrokenInTheLakeStainsIt) {
  Load("Water");
  SceneObject* lake = nullptr;
  for (SceneObject* water : World::Get().FindAllWithTag(Tag("Water"))) lake = water;
  ASSERT_TRUE(lake && lake->Get<SpriteRenderer>());
  const Color clear = lake->Get<SpriteRenderer>()->color;

  Look({20, 2}, 3);
  Ref<SceneObject> onShore = Spawn("Tea cup", {20, 3});
  Wait(1);
  EXPECT_FALSE(onShore) << "broken on the shore";
  EXPECT_EQ(lake->Get<SpriteRenderer>()->color, clear) << "the lake is untouched";

  Look({60, 2}, 3);
  Ref<SceneObject> inLake = Spawn("Tea cup", {60, 4});
  Wait(3);
  Look({60, -6}, 3);
  Shot("/tmp/props_tea_lake.png");
  EXPECT_FALSE(inLake) << "broken on the lake bed";
  const Color stained = lake->Get<SpriteRenderer>()->color;
  EXPECT_NE(stained, clear);
  EXPECT_LT(stained.b, clear.b) << "browner";
}

// A wing flung sideways by a finger flies on and holds itself up; a plank flung the same way drops.
TEST_F(PropsJourneyTest, FlungWingHoldsItselfUpWhereAPlankDrops) {
  Load("Default");
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    if (mirrored) Mirror();
    const float x = mirrored ? 60 : 10;
    float heights[2] = {0, 0};
    const char* names[2] = {"Wing", "Plank"};
    for (int i = 0; i < 2; ++i) {
      Look({x + 6, 3}, 4);
      Ref<SceneObject> thing = Spawn(names[i], {x, 0.5f});
      ASSERT_TRUE(thing);
      // The airfoil is thicker at its leading edge; the wing is weighted to balance on its middle.
      if (i == 0) {
        EXPECT_LT(glm::length(thing->Get<Body>()->CenterOfMass()), 1e-4f) << "balanced";
      }
      // Picked up from the ground, lifted, then swung to the right and let go.
      const Vec2 from(thing->Position());
      const Vec2 lifted = from + Vec2(0, 2.5f);
      TouchScreen("down", Screen(from));
      for (int k = 1; k <= 10; ++k) TouchScreen("move", Screen(from + (lifted - from) * (k / 10.f)));
      Wait(0.5f);
      for (int k = 1; k <= 6; ++k) TouchScreen("move", Screen(lifted + Vec2(0.6f * k, 0)));
      TouchScreen("up", Screen(lifted + Vec2(3.6f, 0)));
      EXPECT_GT(thing->Get<Body>()->Velocity().x, 4) << names[i] << " flung";
      Wait(1.2f);
      if (i == 0) Shot(mirrored ? "/tmp/props_wing_mirrored.png" : "/tmp/props_wing.png");
      heights[i] = thing->Position().y;
      World::Get().Destroy(thing);
    }
    EXPECT_LT(heights[1], 0.3f) << "the plank lies on the ground";
    EXPECT_GT(heights[0], 1) << "the wing flies";
  }
}

}  // namespace
}  // namespace kb
