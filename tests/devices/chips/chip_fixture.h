// The game scene with one logic chip and its editor open: gates are placed through a palette
// button's spawner and wired through the output pins' drag handlers, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include "../../interaction/game_scene_fixture.h"
#include "content/devices/chips/chip_item.h"
#include "devices/chips/chip_network.h"
#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_menu.h"
#include "devices/chips/gate_pins.h"
#include "devices/chips/global_vs_editor.h"
#include "devices/chips/vp_chip.h"
#include "platform/ui/rect_transform.h"

namespace kb {

// Template indices of the palette's gates.
enum GateKind { kAdd = 0, kDisplay = 1, kConstant = 2, kInputValue = 3 };

class ChipEditorTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    chip = World::Get().Instantiate(LogicChipTemplate(), Vec3(20, 1, 0));
    Frame();
    ASSERT_NE(Editor(), nullptr);
    OpenEditor();
  }

  static GlobalVSEditor* Editor() { return GlobalVSEditor::globalVSEditor.Get(); }
  VPChip& Chip() const { return *chip->Get<VPChip>(); }
  MainGate& Holder() const { return *Chip().Holder(); }
  static SceneObject& Gates() { return *GlobalVSEditor::chipContainer; }

  // What the context menu's chip action does.
  void OpenEditor() {
    GlobalVSEditor::mainGate = Holder();
    Editor()->Open();
    RestoreNetwork(Chip().gatesSave, Holder());
    Frames(2);
  }
  void CloseEditor() {
    Editor()->Close();
    Frames(2);
  }

  // Places a gate of `kind` at the anchored position `at` (its top-left corner).
  GateBehaviour& Place(int kind, Vec2 at) {
    Ref<SceneObject> button = World::Get().Create("Button");
    GateSpawner& spawner = button->Add<GateSpawner>();
    spawner.gate = GlobalVSEditor::gateIDs[kind].RootRef();
    spawner.Spawn();
    SceneObject& gate = Gates().Child(Gates().ChildCount() - 1);
    gate.Get<RectTransform>()->anchoredPosition = at;
    Frames(2);
    World::Get().Destroy(button);
    return *gate.Get<GateBehaviour>();
  }
  static Vec2 ScreenOf(const SceneObject& o) { return Vec2(o.Position()); }
  // Draws a wire from `from`'s output `out` to `to`'s input `in`, released over the input pin.
  static void Wire(GateBehaviour& from, int out, GateBehaviour& to, int in) {
    GateOutput& output = *from.outputs.at(out);
    const Vec2 target = ScreenOf(to.inputs.at(in)->Object());
    output.BeginConnecting();
    output.Connecting(target);
    output.EndConnecting(target);
    Frames(2);
  }

  Ref<SceneObject> chip;
};

}  // namespace kb
