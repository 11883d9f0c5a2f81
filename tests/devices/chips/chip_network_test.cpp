// The chip network as the editor keeps it: stored from the twins at close, rebuilt at open.
#include <gtest/gtest.h>

#include "chip_fixture.h"
#include "devices/chips/gate_drag.h"
#include "devices/chips/gate_kinds.h"
#include "devices/chips/gate_line.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace kb {
namespace {

using ChipNetworkTest = ChipEditorTest;

// The cast is unchecked, so `constant` must be a gate placed as kConstant. The text is set without
// a notification, so OnEdit is called by hand to make the gate take it in.
void Type(GateBehaviour& constant, const char* text) {
  auto& gate = static_cast<ConstantGate&>(constant);
  gate.inputField->SetTextWithoutNotify(text);
  gate.OnEdit();
}

TEST_F(ChipNetworkTest, StoresWiringFromTheTwinsAndPositionsFromTheBoard) {
  GateBehaviour& a = Place(kConstant, {-400, 200});
  Place(kDisplay, {-400, -200});
  GateBehaviour& c = Place(kAdd, {0, 100});
  Wire(a, 0, c, 0);
  // The twins exist while the editor is still open, one per placed gate. The wiring is read from
  // them at close.
  ASSERT_EQ(Holder().gatesInContainer.size(), 3u);
  CloseEditor();

  const std::vector<GateSave>& saved = Chip().gatesSave;
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].index, kConstant);
  EXPECT_EQ(saved[2].index, kAdd);
  EXPECT_EQ(saved[0].pos, Vec2(-400, 200));
  EXPECT_EQ(saved[2].pos, Vec2(0, 100));
  // An add gate has two inputs. The first reads {0, 0}: gate 0 of the list, which is `a`, through
  // its output 0. The second was left free and reads {-1, 0}.
  EXPECT_EQ(saved[2].conIns, (std::vector<GateConnection>{{0, 0}, {-1, 0}}));
  ASSERT_TRUE(saved[0].gateDatas);
  // Nothing was typed into this constant, so the stored text is the one it starts with.
  EXPECT_EQ(*saved[0].gateDatas, std::vector<std::string>{"0"});
  EXPECT_FALSE(saved[1].gateDatas) << "only a constant stores its text";
  EXPECT_EQ(Gates().ChildCount(), 0) << "the visible gates go at close";
  EXPECT_EQ(Holder().Object().ChildCount(), 3) << "the twins stay";
}

// The display sits between the two wired gates on purpose. Deleting gate 0 moves the display from
// 1 to 0 and the add gate from 2 to 1, so a stale {0, 0} in the add gate would now name the
// display as its source.
TEST_F(ChipNetworkTest, DeletingAFeedingGateLeavesItsInputUnconnected) {
  GateBehaviour& a = Place(kConstant, {-400, 200});
  Place(kDisplay, {-400, -200});
  GateBehaviour& c = Place(kAdd, {0, 100});
  Wire(a, 0, c, 0);
  a.Get<GateDrag>()->DeleteGate();
  Frames(2);
  CloseEditor();

  const std::vector<GateSave>& saved = Chip().gatesSave;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].index, kDisplay);
  EXPECT_EQ(saved[1].index, kAdd);
  EXPECT_EQ(saved[1].conIns, (std::vector<GateConnection>{{-1, 0}, {-1, 0}}));
}

// The wires cross: gate 0 feeds input 1 and gate 1 feeds input 0. A restore that mixed up gate and
// input order would show in the checks below.
TEST_F(ChipNetworkTest, ReopeningRebuildsTheSameNetworkWithTypedConstants) {
  GateBehaviour& text = Place(kConstant, {-600, 300});
  GateBehaviour& vector = Place(kConstant, {-600, -100});
  GateBehaviour& add = Place(kAdd, {0, 100});
  Type(text, "abc");
  Type(vector, "1.5,2,3");
  Wire(text, 0, add, 1);
  Wire(vector, 0, add, 0);
  CloseEditor();
  // A copy, not a reference, because the second close writes the same list again and the two
  // results are compared at the end.
  const std::vector<GateSave> first = Chip().gatesSave;

  OpenEditor();
  ASSERT_EQ(Gates().ChildCount(), 3);
  auto& restored = *Gates().Child(1).Get<ConstantGate>();
  EXPECT_EQ(restored.inputField->GetText(), "1.5,2,3");
  EXPECT_EQ(restored.outputs[0]->localOutputType, outputType::vector) << "a restored constant keeps its type";
  EXPECT_EQ(restored.gateData.vector, Vec3(1.5f, 2, 3));
  EXPECT_EQ(Gates().Child(0).Get<ConstantGate>()->outputs[0]->localOutputType, outputType::text);
  const auto& sum = *Gates().Child(2).Get<GateBehaviour>();
  ASSERT_TRUE(sum.inputs[0]->line && sum.inputs[1]->line) << "the wires are drawn again";
  EXPECT_EQ(sum.inputs[1]->line->Get<GateLine>()->image->color, GateLine::MismatchColor())
      << "text into a value input";
  // A rebuilt visible gate must be tied to the twin at its own place in the holder, here 2, or
  // later edits would reach the wrong gate.
  EXPECT_EQ(sum.connectedScript.Get(), Holder().Object().Child(2).Get<GateBehaviour>());
  CloseEditor();

  const std::vector<GateSave>& second = Chip().gatesSave;
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(second[i].index, first[i].index);
    EXPECT_EQ(second[i].pos, first[i].pos);
    EXPECT_EQ(second[i].gateDatas, first[i].gateDatas);
    EXPECT_EQ(second[i].conIns, first[i].conIns);
  }
}

// Both closes come before any frame runs, so the second meets the board just as the first left it.
// It must not overwrite the stored position.
TEST_F(ChipNetworkTest, ASecondCloseKeepsWhatTheFirstStored) {
  Place(kDisplay, {200, -200});
  Editor()->Close();
  Editor()->Close();
  Frames(2);
  ASSERT_EQ(Chip().gatesSave.size(), 1u);
  EXPECT_EQ(Chip().gatesSave[0].pos, Vec2(200, -200));
}

TEST_F(ChipNetworkTest, ARewiredInputForgetsItsOldOutput) {
  GateBehaviour& first = Place(kConstant, {-600, 300});
  GateBehaviour& second = Place(kConstant, {-600, -100});
  GateBehaviour& display = Place(kDisplay, {0, 100});
  Wire(first, 0, display, 0);
  Wire(second, 0, display, 0);
  GateInput& input = *display.inputs[0];
  EXPECT_EQ(input.gateOutput.Get(), second.outputs[0].Get());
  // The 7 is planted directly in the input as a marker. Losing the connected output resets the
  // data to 0, so the marker shows whether a deletion reached this input.
  input.RecieveData(GateData("", 7));
  first.Get<GateDrag>()->DeleteGate();
  Frames(2);
  EXPECT_EQ(input.gateData.value, 7) << "the output it no longer listens to went";
  second.Get<GateDrag>()->DeleteGate();
  Frames(2);
  EXPECT_EQ(input.gateData.value, 0) << "its own output went";
}

TEST_F(ChipNetworkTest, ASecondWireIntoAnInputReplacesTheFirstOnBothCopies) {
  GateBehaviour& first = Place(kConstant, {-600, 300});
  GateBehaviour& second = Place(kConstant, {-600, -100});
  GateBehaviour& display = Place(kDisplay, {0, 100});
  Wire(first, 0, display, 0);
  // The reference turns false once the wire object is destroyed, which is how the check below sees
  // it go.
  Ref<SceneObject> oldWire = display.inputs[0]->line;
  Wire(second, 0, display, 0);
  EXPECT_FALSE(oldWire) << "the first wire is gone";
  EXPECT_EQ(GlobalVSEditor::lineContainer->ChildCount(), 1);
  const GateBehaviour& twin = *display.connectedScript;
  EXPECT_EQ(twin.inputs[0]->gateOutput.Get(), second.connectedScript->outputs[0].Get());
  EXPECT_EQ(display.inputs[0]->line->Get<GateLine>()->image->color, GateLine::MatchColor())
      << "any type may go into a display";
}

TEST_F(ChipNetworkTest, AWireReleasedOverNothingIsDiscarded) {
  GateBehaviour& constant = Place(kConstant, {-600, 300});
  GateOutput& output = *constant.outputs[0];
  // The board holds just this one gate, so a point 400 to the right and 400 down has no input pin
  // under it.
  const Vec2 empty = ScreenOf(constant.Object()) + Vec2(400, -400);
  output.BeginConnecting();
  output.Connecting(empty);
  output.EndConnecting(empty);
  Frames(2);
  EXPECT_EQ(GlobalVSEditor::lineContainer->ChildCount(), 0);
}

TEST_F(ChipNetworkTest, ANewChipOpensOnAnEmptyBoard) {
  CloseEditor();
  Ref<SceneObject> other = World::Get().Instantiate(LogicChipTemplate(), Vec3(22, 1, 0));
  // The editor works on whatever mainGate names, so it is pointed at the other chip's holder
  // before Open. The fixture's OpenEditor cannot be used here, as it is bound to the first chip.
  GlobalVSEditor::mainGate = *other->Get<VPChip>()->Holder();
  Editor()->Open();
  RestoreNetwork(other->Get<VPChip>()->gatesSave, *other->Get<VPChip>()->Holder());
  Frames(2);
  EXPECT_EQ(Gates().ChildCount(), 0);
}

}  // namespace
}  // namespace kb
