// VPChip: the logic chip. As a device it is a plain relay (its input slot 0 sets its activation,
// its output slot 0 carries it on); what makes it a chip is the gate network drawn for it on the
// chip editor screen.
//
// The network lives with the chip object in two forms: the hidden twins (one copy of each gate,
// wired like the visible gate, children of the chip's MainGate for the chip's whole life) and the
// stored form `gatesSave`, rewritten at each close of the editor and read back at each open. It is
// kept in memory only: save files, the copy buffer and mods do not carry it, and nothing
// evaluates it yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devices/mechanic.h"
#include "platform/math/vec.h"

namespace kb {

class InputValueGate;
class MainGate;

// The wire into one input pin: the feeding gate's position in the chip's gate order and the
// feeding output pin's index among that gate's outputs; {-1, 0} when unconnected.
struct GateConnection {
  int conId = -1;
  int conOrd = 0;
  bool operator==(const GateConnection&) const = default;
};

// One gate of the stored network.
struct GateSave {
  int index = 0;                                      // its template's index in GlobalVSEditor::gateIDs
  Vec2 pos{0};                                        // anchored position on the editor canvas, canvas units
  std::optional<std::vector<std::string>> gateDatas;  // a constant gate's field text; absent otherwise
  std::vector<GateConnection> conIns;                 // one per input pin, in pin order
};

// Declared for an evaluation of the network; nothing fills it yet.
struct GateInputData {
  int mode = 0;
  Ref<InputValueGate> valueGate;
};

class VPChip : public Mechanic {
 public:
  std::vector<GateSave> gatesSave;
  std::vector<GateInputData> gateInputs;

  // The holder of this chip's hidden twins: the MainGate among its children.
  MainGate* Holder() const;
};

// On a child object of the chip; its children are the hidden twins, nothing else.
class MainGate : public Component {
 public:
  struct ConnectedGate {
    int spawnIndex = -1;    // the twin's template index in GlobalVSEditor::gateIDs
    Ref<SceneObject> gate;  // the twin
  };
  Ref<VPChip> chip;
  std::vector<ConnectedGate> gatesInContainer;  // in the twins' child order

  // The entry's index for a twin object, or -1.
  int IndexOf(const SceneObject& twin) const;
  void Remove(const SceneObject& twin);
};

}  // namespace kb
