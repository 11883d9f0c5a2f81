// The joint tools' rules in the game scene: gestures that end without a joint, joints whose far
// body goes, breaking, restoring, the weld stabiliser, and activation wires between devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/misc/misc_props.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/slow_motion.h"
#include "devices/activation_rope.h"
#include "devices/mechanic.h"
#include "interaction/constraint_controller.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "interaction/joints/fixed_joint_stabilizer.h"
#include "interaction/undo_behaviour.h"
#include "lib/game_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/log.h"

namespace kb {
namespace {

// A sensor with a second named output, which makes the wire tool ask for the slots.
class RangeDevice : public Mechanic {
 public:
  void AddInputData() override { outputData.emplace_back("dist", 0); }
};

class JointRulesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    logSink_ = Log::AddSink([this](LogType, std::string_view m) { log_.emplace_back(m); });
  }
  void TearDown() override {
    Log::RemoveSink(logSink_);
    GameTest::TearDown();
  }

  ConstraintController& Tool() { return *GlobalSetting::defaultConstraintController; }
  void Select(ConstraintToolId id) {
    Tool().selectedID = id;
    driver().RunFrame();
  }
  Ref<SceneObject> Place(const char* prop, Vec2 at) {
    return World::Get().Instantiate(MiscProp(prop), Vec3(at, 0));
  }
  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }
  void Touch(const char* phase, Vec2 world, int finger = 0) {
    std::string error;
    ASSERT_TRUE(driver().Touch(finger, phase, Screen(world), &error)) << error;
  }
  void Drag(Vec2 from, Vec2 to) {
    Touch("down", from);
    Touch("move", (from + to) * 0.5f);
    Touch("move", to);
    Touch("up", to);
  }
  void Pause() {
    Camera::Main()->Object().Get<SlowMotion>()->stopTime = true;
    driver().RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver().RunFrame();
  }
  static int Records(const Ref<SceneObject>& o) {
    return o ? static_cast<int>(o->Get<Properties>()->constraints.size()) : -1;
  }
  static int Count(const char* name) {
    int n = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->name == name) ++n;
    return n;
  }
  bool Logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }
  void Press(const std::string& control) {
    for (const UiControl& c : driver().Controls())
      if (c.name == control) {
        const Vec2 centre(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        std::string error;
        ASSERT_TRUE(driver().Touch(0, "down", centre, &error));
        ASSERT_TRUE(driver().Touch(0, "up", centre, &error));
        return;
      }
    ADD_FAILURE() << "no control " << control;
  }

  std::vector<std::string> log_;

 private:
  int logSink_ = 0;
};

// A gesture ends without a joint when its touch is cancelled or the tool changes under it, and
// leaves no preview behind; the next gesture works.
TEST_F(JointRulesJourneyTest, CancelledTouchOrChangedToolMakesNothing) {
  Pause();
  Ref<SceneObject> a = Place("Crate", {8, 3});
  Place("Crate", {11, 3});
  Frames(1);
  Select(ConstraintToolId::Rope);
  Touch("down", {8, 3});
  Touch("move", {10, 3});
  ASSERT_EQ(Count("Rope preview(Clone)"), 1);
  Input::Get().InjectTouch(0, Input::Injected::Cancel, Screen({11, 3}));
  Frames(2);
  EXPECT_EQ(Count("Rope preview(Clone)"), 0);
  EXPECT_EQ(Tool().fingerId, -1);
  Frames(40);  // two quick touches on one body would be a double tap, which opens its menu

  Select(ConstraintToolId::Pin);
  Touch("down", {8, 3});
  ASSERT_TRUE(Tool().lastPinPreview);
  Select(ConstraintToolId::Rod);
  Frames(1);
  EXPECT_FALSE(Tool().lastPinPreview) << "a tool change takes the preview away";
  Touch("up", {11, 3});
  EXPECT_EQ(Records(a), 0);

  Frames(40);
  Drag({8, 3}, {11, 3});
  EXPECT_EQ(Records(a), 1) << "the next gesture joins";
  EXPECT_TRUE(a->Get<DistanceJoint>());

  // The first object removed while the finger is still down: the release makes nothing.
  Ref<SceneObject> c = Place("Crate", {14, 3});
  Frames(1);
  Touch("down", {14, 3});
  Touch("move", {12, 3});
  World::Get().Destroy(c);
  Frames(2);
  EXPECT_EQ(Count("Rope preview(Clone)"), 0) << "the preview goes with its object";
  Touch("up", {11, 3});
  EXPECT_EQ(Records(a), 1);
}

// A saved rope to the world comes back after one physics step with its saved length and ends.
TEST_F(JointRulesJourneyTest, RestoredRopeTakesItsSavedLength) {
  Ref<SceneObject> crate = Place("Crate", {8, 3});
  Frames(1);
  Ref<SceneObject> world = GlobalSetting::defaultConstraintBody;
  ASSERT_TRUE(world);
  constexpr float kSaved = 2.5f;
  Tool().StartRoutine(Tool().DelayedAddConstraint(crate, world, Vec2(0, 0.4f), 3, Vec2(8, 5), Vec2(0), true,
                                                  kSaved, std::nullopt));
  EXPECT_FALSE(crate->Get<DistanceJoint>()) << "not before the next physics step";
  Frames(1);
  const DistanceJoint* rope = crate->Get<DistanceJoint>();
  ASSERT_TRUE(rope);
  EXPECT_FLOAT_EQ(rope->distance, kSaved);
  EXPECT_EQ(rope->breakForce, ConstraintController::kBreakForce);
  ASSERT_EQ(Records(crate), 1);
  const Constraint& record = crate->Get<Properties>()->constraints[0];
  EXPECT_EQ(record.endObject, world);
  EXPECT_EQ(record.endPoint, Vec3(8, 5, 0));
  EXPECT_FLOAT_EQ(record.distance, kSaved);
  EXPECT_FLOAT_EQ(crate->GetInChildren<RopeRender>()->startDist, kSaved);
}

// The rotation tool leaves its object as the first object; a joint gesture that then starts on
// nothing joins nothing, whatever lies under the release.
TEST_F(JointRulesJourneyTest, GestureStartedOnNothingJoinsNothing) {
  Pause();
  Ref<SceneObject> a = Place("Crate", {8, 3});
  Place("Crate", {11, 3});
  Frames(1);
  Select(ConstraintToolId::RotationBall);
  Touch("down", {8, 3});
  Touch("up", {8, 3});
  Select(ConstraintToolId::Rope);
  Drag({9.5f, 6}, {11, 3});
  EXPECT_EQ(Records(a), 0);
}

// Removing the far body, or a break, takes the visual, the joint and the record; the first body stays.
TEST_F(JointRulesJourneyTest, JointGoesWithItsFarBodyOrWhenItBreaks) {
  Pause();
  Ref<SceneObject> a = Place("Crate", {8, 3});
  Ref<SceneObject> b = Place("Crate", {11, 3});
  Ref<SceneObject> c = Place("Crate", {14, 3});
  Frames(1);
  Select(ConstraintToolId::Rope);
  Drag({8, 3}, {11, 3});
  Select(ConstraintToolId::BreakableRod);
  Drag({14, 3}, {14, 5});
  ASSERT_EQ(Records(a), 1);
  ASSERT_EQ(Records(c), 1);
  EXPECT_EQ(c->Get<DistanceJoint>()->breakForce, ConstraintController::kBreakForce);

  World::Get().Destroy(b);
  Frames(2);
  EXPECT_TRUE(a);
  EXPECT_EQ(Records(a), 0);
  EXPECT_FALSE(a->Get<DistanceJoint>());
  EXPECT_FALSE(a->GetInChildren<RopeRender>());

  c->Get<DistanceJoint>()->breakForce = 1;  // the crate's own weight breaks it now
  Camera::Main()->Object().Get<SlowMotion>()->stopTime = false;
  Frames(3);
  EXPECT_EQ(Records(c), 0);
  EXPECT_FALSE(c->GetInChildren<FixedRopeRender>());
}

// A joint made by a gesture is one undo step: undoing it removes the rope with its joint and record.
TEST_F(JointRulesJourneyTest, UndoRemovesTheLastJoint) {
  ASSERT_TRUE(GlobalSetting::undoBehaviour) << "the scene's undo history";
  GlobalSetting::undoBehaviour->Clear();
  Pause();
  Ref<SceneObject> crate = Place("Crate", {8, 3});
  Frames(1);
  Select(ConstraintToolId::Rope);
  Drag({8, 3.3f}, {8, 5});
  ASSERT_EQ(Records(crate), 1);
  ASSERT_EQ(GlobalSetting::undoBehaviour->history.size(), 1u);
  GlobalSetting::undoBehaviour->Undo();
  Frames(2);
  EXPECT_EQ(Records(crate), 0);
  EXPECT_FALSE(crate->Get<DistanceJoint>());
  EXPECT_FALSE(crate->GetInChildren<RopeRender>());
}

// A pin restored from a save holds its two bodies where they are: both anchors are the pin point.
TEST_F(JointRulesJourneyTest, RestoredPinsAnchorsMeet) {
  Ref<SceneObject> plank = Place("Plank", {8, 3});
  Ref<SceneObject> wheel = Place("Wheel", {8.7f, 3});
  Frames(1);
  const Vec2 pinPoint(0.7f, 0);  // in the plank's frame
  Tool().AddConstraint(plank, wheel, Vec2(-0.5f, 0), 10, pinPoint, Vec2(0), true, 0, false, std::nullopt);
  const HingeJoint* pin = plank->Get<HingeJoint>();
  ASSERT_TRUE(pin);
  const Vec3 own = plank->TransformPoint(Vec3(pin->anchor, 0));
  const Vec3 far = wheel->TransformPoint(Vec3(pin->connectedAnchor, 0));
  EXPECT_NEAR(glm::distance(own, far), 0, 1e-4f);
  EXPECT_EQ(Records(plank), 1);
  EXPECT_EQ(plank->Get<Properties>()->constraints[0].endObject, wheel);
}

// The stabiliser puts a body back when its velocity jumps by more than 10 in a step, and starts
// from the body's own velocity, so a body already moving is no jump.
TEST_F(JointRulesJourneyTest, StabiliserCatchesVelocityJumpsOnly) {
  Ref<SceneObject> crate = Place("Crate", {8, 0.5f});
  Frames(30);
  crate->Get<Body>()->SetVelocity({0, 12});
  auto& stabiliser = crate->Add<FixedJointStabilizer>();
  stabiliser.properties = Ref<Properties>(*crate->Get<Properties>());
  Frames(1);
  EXPECT_FALSE(Logged("crph!")) << "moving when the weld was made";

  Frames(60);
  const Vec3 before = crate->Position();
  crate->Get<Body>()->SetVelocity({9, 0});
  Frames(1);
  EXPECT_FALSE(Logged("crph!"));
  Frames(60);
  const Vec3 rest = crate->Position();
  crate->Get<Body>()->SetVelocity({0, 12});
  Frames(1);
  EXPECT_TRUE(Logged("crph!"));
  EXPECT_NEAR(crate->Position().y, rest.y, 0.1f) << "put back";
  EXPECT_NE(before, rest);
}

// A wire from a device with one named output links output 0 to input 0 at once; erasing the
// wire removes the link and its record. From a device with two, the picker asks first.
TEST_F(JointRulesJourneyTest, WiresLinkDevicesAndGoWithTheirLinks) {
  Ref<SceneObject> button = Place("Crate", {8, 0.5f});
  Ref<SceneObject> piston = Place("Crate", {11, 0.5f});
  Ref<SceneObject> sensor = Place("Crate", {14, 0.5f});
  auto& sender = button->Add<Mechanic>();
  auto& receiver = piston->Add<Mechanic>();
  auto& ranged = sensor->Add<RangeDevice>();
  Frames(30);
  Select(ConstraintToolId::ActivationWire);
  Drag({8, 0.5f}, {11, 0.5f});
  ASSERT_EQ(sender.connections.size(), 1u);
  EXPECT_EQ(sender.connections[0],
            (MechanicConnection{0, Ref<Mechanic>(receiver), 0, Ref<Mechanic>(sender)}));
  ASSERT_EQ(Records(button), 1);
  EXPECT_EQ(button->Get<Properties>()->constraints[0].mechCon, sender.connections[0]);
  Select(ConstraintToolId::TapActivate);
  Touch("down", {8, 0.5f});
  Touch("up", {8, 0.5f});
  Frames(2);
  EXPECT_EQ(receiver.activationInput, 1) << "the tapped switch turned the piston on through the wire";

  GlobalSetting::ChangeViewMode(1);
  EXPECT_FALSE(button->GetInChildren<LineRenderer>()->IsEnabled()) << "wires hide in the no-activations mode";
  GlobalSetting::ChangeViewMode(0);
  EXPECT_TRUE(button->GetInChildren<LineRenderer>()->IsEnabled());

  // Erase the first wire by its pick object, at the middle of its line.
  Select(ConstraintToolId::Erase);
  Frames(1);
  const LineRenderer* line = button->GetInChildren<ActivationRope>()->linerenderer.Get();
  const Vec2 middle = Vec2(line->points[0] + line->points[1]) * 0.5f;
  Touch("down", middle);
  Touch("up", middle);
  Frames(2);
  EXPECT_TRUE(sender.connections.empty());
  EXPECT_EQ(Records(button), 0);
  EXPECT_EQ(receiver.activationInput, 1) << "the piston keeps the last value";
  EXPECT_TRUE(piston) << "only the wire was erased";

  Select(ConstraintToolId::ActivationWire);
  Drag({14, 0.5f}, {11, 0.5f});
  EXPECT_TRUE(ranged.connections.empty()) << "no link until the slots are chosen";
  Frames(2);
  Press("dist");
  Press("Connect");
  ASSERT_EQ(ranged.connections.size(), 1u);
  EXPECT_EQ(ranged.connections[0].outputID, 1);
  EXPECT_EQ(Records(sensor), 1);
}

// Cancelling the picker removes the wire without a link; so does removing a device meanwhile.
TEST_F(JointRulesJourneyTest, CancelledPickerLeavesNoWire) {
  Ref<SceneObject> sensor = Place("Crate", {8, 0.5f});
  Ref<SceneObject> piston = Place("Crate", {11, 0.5f});
  auto& ranged = sensor->Add<RangeDevice>();
  piston->Add<Mechanic>();
  Frames(30);
  Select(ConstraintToolId::ActivationWire);
  Drag({8, 0.5f}, {11, 0.5f});
  Frames(2);
  Press("Cancel");
  Frames(2);
  EXPECT_FALSE(sensor->GetInChildren<ActivationRope>());
  EXPECT_TRUE(ranged.connections.empty());

  Drag({8, 0.5f}, {11, 0.5f});
  Frames(2);
  World::Get().Destroy(piston);
  Frames(3);
  EXPECT_FALSE(sensor->GetInChildren<ActivationRope>());
  EXPECT_EQ(Count("Slot picker(Clone)"), 0) << "the picker closed";
  EXPECT_EQ(Records(sensor), 0);
}

}  // namespace
}  // namespace kb
