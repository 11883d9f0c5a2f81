// Machines by touch in the game scene: a cart of two motor wheels wired from a lever drives,
// brakes and reverses; a range finder fires a gun through the link picker; a thruster craft
// flies upright on a gyroscope; and each other machine shows what it does, plain and mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/devices/machines.h"
#include "content/misc/misc_props.h"
#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/device_math.h"
#include "devices/firearms/gun.h"
#include "devices/machines/gyroscope.h"
#include "devices/machines/latch_button.h"
#include "devices/machines/lever.h"
#include "devices/machines/motor_wheel.h"
#include "devices/machines/piston.h"
#include "devices/machines/propeller.h"
#include "devices/machines/push_button.h"
#include "devices/machines/ranger.h"
#include "devices/machines/rotation_lock.h"
#include "devices/machines/thruster.h"
#include "interaction/constraint_controller.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class MachinesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    // A player who has read the tips: none covers the machines.
    SettingsData& settings = *GlobalSetting::settings;
    settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
        true;
  }
  ConstraintController& Tool() { return *GlobalSetting::defaultConstraintController; }
  void Select(ConstraintToolId id) {
    Tool().selectedID = id;
    driver().RunFrame();
  }
  void View(Vec2 at, float size) {
    CameraView view;
    std::string error;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
  }
  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }
  void TouchScreen(const char* phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  void Touch(const char* phase, Vec2 world) { TouchScreen(phase, Screen(world)); }
  void Tap(Vec2 at) {
    Touch("down", at);
    Touch("up", at);
  }
  void Drag(Vec2 from, Vec2 to, int steps = 2) {
    Touch("down", from);
    for (int i = 1; i <= steps; ++i) {
      Touch("move", from + (to - from) * (float(i) / steps));
      driver().RunFrame();
    }
    Touch("up", to);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver().RunFrame();
  }
  // Spawns through the spawn menu's own road.
  Ref<SceneObject> Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root;
    ADD_FAILURE() << "no root for " << name;
    return {};
  }
  // Two quick taps on the world point, then the menu's opening.
  void OpenMenuAt(Vec2 at) {
    Frames(40);  // apart from any earlier tap
    Tap(at);
    Frames(6);
    Tap(at);
    Frames(30);
  }
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& control : driver().Controls())
      if (control.name == name) return control;
    return std::nullopt;
  }
  void Press(const std::string& name) {
    std::optional<UiControl> control = Control(name);
    ASSERT_TRUE(control) << "no control " << name;
    const Vec2 centre(control->rect.x + control->rect.z / 2, control->rect.y + control->rect.w / 2);
    TouchScreen("down", centre);
    TouchScreen("up", centre);
    Frames(30);  // the menu shrinks away
  }
  // The context menu's action `button` on the object at `at`.
  void MenuAction(Vec2 at, const std::string& button) {
    OpenMenuAt(at);
    Press(button);
  }
  Vec2 Knob(const Ref<SceneObject>& lever) {
    return Vec2(lever->Get<Lever>()->joint->connectedBody->Object().TransformPoint(Vec3(0, 0.45f, 0)));
  }
  // Throws the lever over by its knob as a hand does: to where the knob stands mirrored about the
  // pivot, just short of the stop. A drag that goes on past the stop carries the whole lever with
  // the finger, as any grab of a jointed part does, and a quick one flips it over.
  void ThrowLever(const Ref<SceneObject>& lever) {
    const Vec2 knob = Knob(lever);
    Drag(knob, Vec2(2 * lever->Position().x - knob.x, knob.y - 0.05f), 6);
  }
  // Runs frames until `body` has stood still for half a second, for at most `seconds`.
  bool ComesToRest(const Ref<SceneObject>& object, float seconds) {
    constexpr float kStill = 0.05f;  // units a second
    constexpr int kStillFrames = 30;
    int still = 0;
    for (int i = 0; i < int(seconds * 60) && still < kStillFrames; ++i) {
      driver().RunFrame();
      still = glm::length(object->Get<Body>()->Velocity()) < kStill ? still + 1 : 0;
    }
    return still >= kStillFrames;
  }
};

TEST_F(MachinesJourneyTest, LeverWiredToMotorWheelsDrivesBrakesAndReversesACart) {
  // Two motor wheels on the ground and a deck held over them, built as a player would: each motor
  // welded to the deck, then the deck let go.
  World& world = World::Get();
  Ref<SceneObject> back = world.Instantiate(MachineTemplate("Motor wheel"), Vec3(6.2f, 0.31f, 0));
  Ref<SceneObject> front = world.Instantiate(MachineTemplate("Motor wheel"), Vec3(7.8f, 0.31f, 0));
  Ref<SceneObject> lever = world.Instantiate(MachineTemplate("Lever"), Vec3(4.6f, 0.1f, 0));
  Ref<SceneObject> plank = world.Instantiate(MiscProp("Plank"), Vec3(7, 0.9f, 0));
  plank->Get<Properties>()->Freeze();
  View({7, 1}, 2.5f);  // the cart between the tool bar and the spawn menu
  Frames(40);
  // Two quick touches on one body would be a double tap, which opens its menu: so a pause between.
  // Each motor's housing is welded to the deck over it, which is what its brake holds against.
  Select(ConstraintToolId::Weld);
  for (const Ref<SceneObject>& wheel : {back, front}) {
    Drag(Vec2(wheel->Position()), Vec2(wheel->Position().x, 0.9f));
    Frames(40);
  }
  Select(ConstraintToolId::ActivationWire);
  for (const Ref<SceneObject>& wheel : {back, front}) {
    Drag({4.45f, 0.06f}, Vec2(wheel->Position()));
    Frames(40);
  }
  ASSERT_EQ(lever->Get<Lever>()->connections.size(), 2u) << "one wire to each wheel";
  Select(ConstraintToolId::None);
  MenuAction({7, 0.9f}, "Freeze");  // let the deck go: the cart stands on its wheels
  EXPECT_FALSE(plank->Get<Properties>()->freezed);
  Frames(60);
  const float parked = plank->Position().x;
  EXPECT_EQ(back->Get<MotorWheel>()->activationInput, 0) << "the lever starts off";

  // Throw the handle over to the right by its knob: the cart drives off. The lever is thrown with
  // it in view, wherever the cart has gone.
  const Vec2 leverView(lever->Position().x + 0.5f, 1);
  View(leverView, 2.5f);
  ThrowLever(lever);
  Frames(40);
  ASSERT_TRUE(plank && back && front);
  EXPECT_EQ(lever->Get<Lever>()->activationInput, 1) << "the handle leans right";
  EXPECT_EQ(front->Get<MotorWheel>()->activationInput, 1);
  EXPECT_GT(plank->Position().x, parked + 1) << "the cart drove off to the right";

  // Throw it back: the motors stop and the engaged brakes bring the cart to rest and hold it.
  View(leverView, 2.5f);
  ThrowLever(lever);
  EXPECT_TRUE(ComesToRest(plank, 5)) << "braked to a stop";
  EXPECT_EQ(back->Get<MotorWheel>()->activationInput, 0);
  const float stopped = plank->Position().x;
  Frames(60);
  EXPECT_NEAR(plank->Position().x, stopped, 0.02f) << "the brakes hold it";

  // Reverse both wheels through their menus, then throw the lever again: it drives back.
  View({stopped, 1}, 2.5f);
  for (const Ref<SceneObject>& wheel : {back, front}) MenuAction(Vec2(wheel->Position()), "ReverseEngine");
  EXPECT_EQ(back->Get<MotorWheel>()->inputData[MotorWheel::kDirectionSlot].value, 1);
  EXPECT_EQ(front->Get<MotorWheel>()->inputData[MotorWheel::kDirectionSlot].value, 1);
  View(leverView, 2.5f);
  ThrowLever(lever);
  Frames(40);
  EXPECT_LT(plank->Position().x, stopped - 1) << "reversed, the cart drove back to the left";

  // Stop it again and free its brakes through the menu: off, the axles now turn freely.
  View(leverView, 2.5f);
  ThrowLever(lever);
  EXPECT_TRUE(ComesToRest(plank, 5));
  EXPECT_NEAR(lever->Angle(), 0, 10) << "four throws left the foot plate down";
  View({plank->Position().x, 1}, 2.5f);
  for (const Ref<SceneObject>& wheel : {back, front}) MenuAction(Vec2(wheel->Position()), "EngageBreaks");
  for (const Ref<SceneObject>& wheel : {back, front}) {
    EXPECT_EQ(wheel->Get<MotorWheel>()->inputData[MotorWheel::kBrakeSlot].value, 0);
    EXPECT_EQ(wheel->Get<MotorWheel>()->frictionJoint->maxTorque, 0);
  }
}

TEST_F(MachinesJourneyTest, ARangeFinderFiresAGunThroughTheLinkPicker) {
  Ref<SceneObject> finder = Spawn("Range finder", {8, 0.15f});
  Ref<SceneObject> pistol = Spawn("Pistol", {10, 0.5f});
  Ref<SceneObject> target = Spawn("Crate", {14, 0.5f});
  ASSERT_TRUE(finder && pistol && target);
  pistol->SetAngle(0);
  pistol->Get<Properties>()->Freeze();
  target->Get<Breakable>()->health = 1e6f;
  View({10, 1}, 3);
  Frames(60);
  MenuAction(Vec2(finder->Position()), "Activate");
  ASSERT_TRUE(finder->Get<Ranger>()->IsOn());

  // Wire the finder's distance into the pistol's trigger: the picker offers both outputs.
  Select(ConstraintToolId::ActivationWire);
  Drag(Vec2(finder->Position()), Vec2(pistol->Position()));
  Frames(2);
  Press("dist");
  Press("Connect");
  Select(ConstraintToolId::None);
  ASSERT_EQ(finder->Get<Ranger>()->connections.size(), 1u);
  EXPECT_EQ(finder->Get<Ranger>()->connections[0].outputID, Ranger::kDistOutput);
  Frames(60);
  EXPECT_FALSE(pistol->Get<Gun>()->IsOn()) << "nothing in front of the finder";
  EXPECT_EQ(target->Get<Breakable>()->health, 1e6f);

  // Something comes into range: the pistol fires until it goes again.
  Ref<SceneObject> intruder = Spawn("Crate", {8.8f, 0.5f});
  Frames(60);
  EXPECT_TRUE(pistol->Get<Gun>()->IsOn());
  EXPECT_LT(target->Get<Breakable>()->health, 1e6f) << "the pistol shot the target";
  World::Get().Destroy(intruder);
  Frames(10);
  EXPECT_FALSE(pistol->Get<Gun>()->IsOn());
}

// A plank with a thruster welded under it a little off its centre and a gyroscope on it, both
// switched on by the menu: it climbs and stays level, where without the gyroscope the off-centre
// thrust tips it over. The parts are held in the air while they are welded, then let go.
TEST_F(MachinesJourneyTest, AThrusterCraftIsHeldUprightByAGyroscope) {
  auto build = [&](float x, bool withGyroscope) {
    View({x, 1}, 2.5f);
    Ref<SceneObject> deck = Spawn("Plank", {x, 1.2f});
    deck->Get<Properties>()->Freeze();
    Ref<SceneObject> thruster = Spawn("Thruster", {x + 0.05f, 0.83f});
    thruster->Get<Properties>()->Freeze();
    Ref<SceneObject> gyroscope = withGyroscope ? Spawn("Gyroscope", {x - 0.3f, 1.55f}) : Ref<SceneObject>();
    Frames(30);
    thruster->Get<Thruster>()->inputData[Thruster::kForceSlot].value = 200;  // a gentle climb
    Select(ConstraintToolId::Weld);
    Drag(Vec2(thruster->Position()), Vec2(thruster->Position().x, 1.2f));
    Frames(40);
    if (gyroscope) {
      Drag(Vec2(gyroscope->Position()), Vec2(gyroscope->Position().x, 1.2f));
      Frames(40);
    }
    Select(ConstraintToolId::None);
    MenuAction(Vec2(thruster->Position()), "Freeze");
    MenuAction({x - 0.6f, 1.2f}, "Freeze");
    if (gyroscope) MenuAction(Vec2(gyroscope->Position()), "Activate");
    MenuAction(Vec2(thruster->Position()), "Activate");
    EXPECT_TRUE(thruster->Get<Thruster>()->IsOn());
    return deck;
  };
  Ref<SceneObject> upright = build(8, true);
  Frames(45);
  ASSERT_TRUE(upright);
  EXPECT_GT(upright->Position().y, 3) << "it climbed";
  EXPECT_NEAR(DeltaAngle(upright->Angle(), 0), 0, 10) << "and stayed level";

  Ref<SceneObject> tipping = build(20, false);
  Frames(45);
  ASSERT_TRUE(tipping);
  EXPECT_GT(std::abs(DeltaAngle(tipping->Angle(), 0)), 30) << "without one it tips over";
}

// A piston lifts the crate on it, a propeller pulls along its axis, a rotation lock holds its
// angle, a push button lights under a block, a lever is on while its handle leans to the side it
// was made to throw to, and a latch button stays as the tap tool left it; each plain, then
// mirrored through the menu.
TEST_F(MachinesJourneyTest, EachMachineShowsItsEffectPlainAndMirrored) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    const float x = mirrored ? 40.f : 10.f;
    View({x + 3.5f, 1}, 4.5f);  // all of them between the tool bar and the spawn menu
    Ref<SceneObject> piston = Spawn("Piston", {x, 0.3f});
    Ref<SceneObject> lock = Spawn("Rotation lock", {x + 2, 0.2f});
    Ref<SceneObject> lever = Spawn("Lever", {x + 3, 0.1f});
    Ref<SceneObject> button = Spawn("Push button", {x + 4, 0.15f});
    Ref<SceneObject> latch = Spawn("Latch button", {x + 5, 0.15f});
    // The propeller stands where its pull takes it away from the others.
    Ref<SceneObject> propeller = Spawn("Propeller", {mirrored ? x - 2 : x + 6, 0.2f});
    ASSERT_TRUE(piston && propeller && lock && lever && button && latch);
    Frames(60);
    // Where a finger finds each one's body: the piston's tube, the button's socket.
    auto body = [](const Ref<SceneObject>& machine) {
      const float up = machine->name.starts_with("Piston") ? 0.1f
                       : machine->name.starts_with("Push") ? -0.06f
                                                           : 0;
      return Vec2(machine->Position()) + Vec2(0, up);
    };
    const std::initializer_list<Ref<SceneObject>> machines = {piston, propeller, lock, lever, button, latch};
    if (mirrored)
      for (const Ref<SceneObject>& machine : machines) MenuAction(body(machine), "Flip");
    for (const Ref<SceneObject>& machine : machines)
      EXPECT_EQ(machine->IsMirrored(), mirrored) << machine->name;
    Ref<SceneObject> crate = Spawn("Crate", {x, 1.5f});
    Frames(60);
    const float crateRest = crate->Position().y;
    const float rodRest = piston->Get<Piston>()->partRigbody->Object().Position().y;
    const float propellerStart = propeller->Position().x;

    MenuAction(body(piston), "Activate");
    // The lock is no device: the tap tool toggles it.
    Select(ConstraintToolId::TapActivate);
    Tap(Vec2(lock->Position()));
    Select(ConstraintToolId::None);
    MenuAction(Vec2(propeller->Position()), "Activate");
    Frames(20);
    EXPECT_GT(piston->Get<Piston>()->partRigbody->Object().Position().y, rodRest + 0.2f) << "the rod ran out";
    EXPECT_GT(crate->Position().y, crateRest + 0.15f) << "and lifted the crate";
    const float pulled = propeller->Position().x - propellerStart;
    EXPECT_GT(mirrored ? -pulled : pulled, 0.5f) << "the propeller pulls its own way";
    EXPECT_TRUE(lock->Get<Gyro>()->toggle);
    EXPECT_TRUE(lock->Get<Body>()->FixedRotation()) << "the lock holds its angle";

    EXPECT_EQ(button->Get<ButtonM>()->activationInput, 0);
    Ref<SceneObject> block = Spawn("Concrete block", {x + 4, 0.8f});
    Frames(90);
    EXPECT_EQ(button->Get<ButtonM>()->activationInput, 1) << "the block holds the button down";
    EXPECT_TRUE(button->Get<ButtonM>()->indicator->ActiveSelf());

    // The lever spawns thrown back; its handle goes over by the knob to the side it faces (right,
    // or left when mirrored), and back.
    Lever& switchLever = *lever->Get<Lever>();
    auto throwOver = [&] {
      ThrowLever(lever);
      Frames(40);
    };
    EXPECT_EQ(switchLever.activationInput, 0) << "the lever starts off";
    throwOver();
    EXPECT_EQ(switchLever.activationInput, 1) << "thrown over";
    EXPECT_TRUE(switchLever.indicator->ActiveSelf());
    throwOver();
    EXPECT_EQ(switchLever.activationInput, 0) << "and back";
    EXPECT_FALSE(switchLever.indicator->ActiveSelf());
    EXPECT_NEAR(lever->Angle(), 0, 10) << "the foot plate stays down";

    // The latch stays on after its tap, unlike the push button, until the next tap.
    ButtonF& latchButton = *latch->Get<ButtonF>();
    EXPECT_EQ(latchButton.activationInput, 0);
    Select(ConstraintToolId::TapActivate);
    Tap(Vec2(latch->Position()));
    Frames(90);
    EXPECT_EQ(latchButton.activationInput, 1) << "latched on";
    EXPECT_TRUE(latchButton.indicator->ActiveSelf());
    Frames(40);  // apart from the first tap
    Tap(Vec2(latch->Position()));
    Frames(10);
    Select(ConstraintToolId::None);
    EXPECT_EQ(latchButton.activationInput, 0) << "and off again";
    EXPECT_FALSE(latchButton.indicator->ActiveSelf());
    for (const Ref<SceneObject>& o : {piston, propeller, lock, lever, button, latch, crate, block})
      World::Get().Destroy(o);
    Frames(2);
  }
}

}  // namespace
}  // namespace kb
