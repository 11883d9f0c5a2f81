// Logic chips and device settings by touch in the game scene: a chip's gates are placed from the
// palette, searched for, wired, deleted and found the same on reopening the editor; a motor wheel's
// speed limit is typed into its settings window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_drag.h"
#include "devices/chips/gate_pins.h"
#include "devices/chips/global_vs_editor.h"
#include "devices/chips/vp_chip.h"
#include "devices/machines/motor_wheel.h"
#include "lib/game_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {
namespace {

// Plays the game scene through the driver's touches and typing, and reads results from the live
// objects. The ASSERTs in the void helpers end only the helper, so a test goes on after one fails.
class ChipsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    CameraView view;
    // The view is centred near x = 10, where the tests spawn their objects, so that touches can
    // reach them.
    ASSERT_TRUE(driver().Camera(Vec2(10, 2), 4, &view, &error)) << error;
  }

  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Touch(const char* phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  // Runs no waiting time of its own; callers wait for whatever the tap sets off.
  void Tap(Vec2 at) {
    Touch("down", at);
    Touch("up", at);
  }
  // The moves are evenly spaced and the last one lands on `to` before the finger lifts: with 6
  // steps over 60 pixels, one every 10.
  void Drag(Vec2 from, Vec2 to, int steps = 6) {
    Touch("down", from);
    for (int i = 1; i <= steps; ++i) Touch("move", from + (to - from) * (float(i) / steps));
    Touch("up", to);
    Wait(0.05f);
  }
  // Returns a reference, so it cannot use ASSERT; on failure it falls back to the first root to
  // keep the reference valid. The lookup is by name alone and cannot tell two spawns of one kind
  // apart.
  SceneObject& Spawn(const std::string& name, Vec2 at) {
    uint32_t id = 0;
    std::string error;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    Wait(1);
    if (Control("Got it")) Press("Got it");                   // the first spawn's tip
    SceneObject* root = World::Get().Find(name + "(Clone)");  // as the spawner names it
    EXPECT_NE(root, nullptr) << "no " << name;
    return root ? *root : *World::Get().Roots().front();
  }
  // Gives a copy of the first control with that name, as it stood at the call. Look it up again
  // after the screen changes.
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& control : driver().Controls())
      if (control.name == name) return control;
    return std::nullopt;
  }
  static Vec2 Centre(const UiControl& control) {
    return Vec2(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2);
  }
  void Press(const std::string& name) {
    std::optional<UiControl> control = Control(name);
    ASSERT_TRUE(control) << "no control " << name;
    Tap(Centre(*control));
    Wait(0.6f);
  }
  // Two taps on the same point, 0.1 s apart, open the object's menu. The point is worked out once,
  // so the object has to be in view and at rest.
  void OpenMenuOn(const SceneObject& object) {
    const Vec2 at = GlobalSetting::mainCamera->WorldToScreen(object.Position());
    Tap(at);
    Wait(0.1f);
    Tap(at);
    Wait(0.6f);
  }
  // Drags a gate from its palette button onto the board at `at`.
  void PlaceGate(const std::string& name, Vec2 at) {
    std::optional<UiControl> button = Control(name);
    ASSERT_TRUE(button) << "no palette button " << name;
    Drag(Centre(*button), at);
  }
  static SceneObject& Gates() { return *GlobalVSEditor::chipContainer; }
  // The index is the gate's place among its siblings, so deleting a gate moves the later ones down
  // by one.
  static GateBehaviour& GateAt(int index) { return *Gates().Child(index).Get<GateBehaviour>(); }
  // A pin's position already is in screen pixels, so unlike OpenMenuOn this needs no camera.
  static Vec2 ScreenOf(const Component& pin) { return Vec2(pin.Object().Position()); }
  void Wire(GateBehaviour& from, GateBehaviour& to, int input) {
    Drag(ScreenOf(*from.outputs[0]), ScreenOf(*to.inputs[input]));
  }
  // Each gate's kind (its name before the number), top-left corner and the gates feeding it.
  struct Seen {
    std::string kind;
    Vec2 at;
    std::vector<int> feeds;
    // Compares positions exactly, so a reopened board must restore them without drift.
    bool operator==(const Seen&) const = default;
  };
  static std::vector<Seen> Board() {
    std::vector<Seen> seen;
    for (const Ref<SceneObject>& gate : Gates().Children()) {
      Seen s{
          gate->name.substr(0, gate->name.find("(Clone)")), gate->Get<RectTransform>()->anchoredPosition, {}};
      for (const Ref<GateInput>& input : gate->Get<GateBehaviour>()->inputs) {
        const GateOutput* feed = input->gateOutput.Get();
        // The gate is two levels above its output pin. Its sibling index names the feeding gate,
        // and -1 stands for an input without a wire.
        s.feeds.push_back(feed ? feed->Object().ParentPtr()->ParentPtr()->SiblingIndex() : -1);
        EXPECT_EQ(feed != nullptr, static_cast<bool>(input->line)) << "a wire shows each feed";
      }
      seen.push_back(s);
    }
    return seen;
  }
};

TEST_F(ChipsJourneyTest, AChipsGatesArePlacedSearchedWiredDeletedAndKept) {
  SceneObject& chip = Spawn("Logic chip", {10, 1});
  OpenMenuOn(chip);
  Press("VPEditor");
  ASSERT_TRUE(GlobalVSEditor::globalVSEditor->IsOpen());
  EXPECT_EQ(World::Get().time.timeScale, 0) << "the world holds still behind the editor";

  const Vec2 screen(Canvas::ScreenSize());
  PlaceGate("Constant", screen * Vec2(0.38f, 0.62f));
  PlaceGate("Add", screen * Vec2(0.6f, 0.66f));
  PlaceGate("Constant", screen * Vec2(0.38f, 0.32f));
  // The search swaps the categories for the gates whose names hold the text.
  std::optional<UiControl> search = Control("Search");
  ASSERT_TRUE(search);
  Tap(Centre(*search));
  // Goes to the search field tapped just before; the lower-case text still finds "Display".
  driver().Type("disp");
  Wait(0.1f);
  EXPECT_FALSE(Control("Add")) << "the categories are hidden while searching";
  PlaceGate("Display", screen * Vec2(0.78f, 0.5f));
  ASSERT_EQ(Gates().ChildCount(), 4);

  // In order of placing, the gates are 0 Constant, 1 Add, 2 Constant and 3 Display. Both constants
  // feed Add, and Add feeds Display.
  Wire(GateAt(0), GateAt(1), 0);
  Wire(GateAt(2), GateAt(1), 1);
  Wire(GateAt(1), GateAt(3), 0);
  EXPECT_EQ(GateAt(1).inputs[1]->gateOutput.Get(), GateAt(2).outputs[0].Get());
  // The second constant is dropped on the bin: the wire it fed goes with it.
  const auto corners = GlobalVSEditor::gateDelete->Get<RectTransform>()->WorldCorners();
  const Vec2 bin = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
  // Starts beside the output pin, because a drag from the pin itself would pull a wire instead of
  // the gate.
  Drag(ScreenOf(GateAt(2)) + Vec2(60, -20), bin, 10);
  Wait(0.1f);
  ASSERT_EQ(Gates().ChildCount(), 3) << "dropped on the bin";
  const std::vector<Seen> before = Board();
  // With the second constant gone, Add keeps feed 0 and has -1 on its other input; Display has
  // moved from index 3 to 2 and is still fed by gate 1.
  EXPECT_EQ(before[1].feeds, (std::vector<int>{0, -1}));
  EXPECT_EQ(before[2].feeds, (std::vector<int>{1}));

  Press("Done");
  EXPECT_FALSE(GlobalVSEditor::globalVSEditor->IsOpen());
  EXPECT_GT(World::Get().time.timeScale, 0) << "the world runs again";
  // Closing the editor has stored the gates in the chip, and the reopened board is compared with
  // the one noted before.
  EXPECT_EQ(chip.Get<VPChip>()->gatesSave.size(), 3u);

  OpenMenuOn(chip);
  Press("VPEditor");
  EXPECT_EQ(Board(), before) << "the same gates, places and wires";
  Press("Done");
}

TEST_F(ChipsJourneyTest, ASettingsRowChangesAMotorWheelsSpeedLimit) {
  SceneObject& wheel = Spawn("Motor wheel", {10, 0.6f});
  OpenMenuOn(wheel);
  Press("MechanicEditor");
  // Control would return only the first "Value", so this gathers them all, afresh on each call
  // because the labels are copies.
  auto fields = [&] {
    std::vector<UiControl> rows;
    for (const UiControl& control : driver().Controls())
      if (control.name == "Value") rows.push_back(control);
    return rows;
  };
  ASSERT_EQ(fields().size(), 2u) << "activation and max torque; the hidden slots are not listed";
  EXPECT_EQ(fields()[0].label, "0");
  EXPECT_EQ(fields()[1].label, "5000") << "the speed limit as made";
  const UiControl field = fields()[1];
  Tap(Centre(field));
  // The typed text replaces the old: the result is 120, not 5000120. The line break ends the edit.
  driver().Type("120\n");
  Wait(0.1f);
  EXPECT_EQ(wheel.Get<MotorWheel>()->inputData[MotorWheel::kSpeedLimitSlot].value, 120);
  EXPECT_EQ(wheel.Get<MotorWheel>()->inputData[MotorWheel::kSpeedLimitSlot].dataName, "max torque");

  // The earlier copy of the field serves again, since only its rectangle is used and the row has
  // not moved.
  Tap(Centre(field));
  driver().Type("-\n");
  Wait(0.1f);
  EXPECT_EQ(wheel.Get<MotorWheel>()->inputData[MotorWheel::kSpeedLimitSlot].value, 120) << "not a number";
  EXPECT_EQ(fields()[1].label, "120") << "the field shows the kept value again";
  Press("Close");
  EXPECT_FALSE(Control("Value")) << "the window closed";
}

}  // namespace
}  // namespace kb
