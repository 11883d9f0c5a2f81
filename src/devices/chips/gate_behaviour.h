// GateBehaviour: the component on the root of every logic gate, visible on the chip editor's
// canvas or hidden as its twin under the chip's MainGate. It gathers the gate's pins and removes
// the twin's entry from the chip's gate list when it goes.
//
// The counter fields serve an evaluation of the network, which the game does not run yet: a
// chip's network is edited and kept, never evaluated.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class GateInput;
class GateOutput;
class MainGate;

class GateBehaviour : public Component {
 public:
  Ref<GateBehaviour> connectedScript;  // on a visible gate: its hidden twin; on a twin: empty
  Ref<MainGate> mainGate;              // the holder of the chip being edited when first enabled
  std::vector<Ref<GateInput>> inputs;  // in hierarchy order
  std::vector<Ref<GateOutput>> outputs;
  int gateId = 0;
  bool startApply = true;
  int inputsCount = 0;
  int localInputsCounter = 0;  // inputs received in the current tick

  // Once: takes the edited chip's holder and gathers the pins.
  void GetStartData();
  void TickReset() { localInputsCounter = 0; }
  // Counts one more input of this tick; back to 0 once every input has arrived.
  void UpdateStatus() {
    localInputsCounter = localInputsCounter + 1 < inputsCount ? localInputsCounter + 1 : 0;
  }

  void OnEnable() override { GetStartData(); }
  void OnDestroy() override;
};

// The evaluation pieces of plain gates.
class GateScripts : public Component {
 public:
  // The sum of the first two inputs' values; 0 with fewer than two inputs.
  static float Add(const std::vector<Ref<GateInput>>& inputs);
};

}  // namespace kb
