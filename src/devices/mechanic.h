// Mechanic: the base of every activatable device (firearms, launchers, sprays, explosives,
// machines, switches, sensors, logic chips).
//
// A device is on while `activationInput` is above 0; switches write exactly 0 or 1 into it. It has
// input and output signal slots (slot 0 of each is "activation") and outgoing activation links,
// each of which copies one of its output slots into an input slot of another device every physics
// step. The wire tool draws links; saves store them through the joint records.
//
// Slots are appended only at creation (AddInputData); afterwards a slot may be replaced by a new
// record at the same index, but the lists never grow or shrink.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Mechanic;

// One signal slot. Only `value` is read by devices; the rest rides along links.
struct GateData {
  GateData() = default;
  GateData(std::string name, float v) : dataName(std::move(name)), value(v) {}
  std::string dataName;  // shown by the editors; "activation" for slot 0; empty for a hidden slot
  float value = 0;
  std::string text;
  Ref<SceneObject> entity;
  Vec3 vector{0};
};

// One activation link. One record is shared by the sender's `connections`, the wire's visual and
// the sender's joint record, so it is held by pointer; in a save only the two slot ids matter.
struct MechanicConnection {
  int inputID = 0;               // the receiver's input slot
  Ref<Mechanic> inputMechanic;   // the receiver
  int outputID = 0;              // the sender's output slot
  Ref<Mechanic> outputMechanic;  // the sender
};

class Mechanic : public Component {
 public:
  static constexpr const char* kActivationSlot = "activation";

  float activationInput = 0;                      // on while above 0
  std::vector<Ref<Mechanic>> activationConnects;  // receivers the wire tool refuses (templates only)
  std::vector<std::shared_ptr<MechanicConnection>> connections;  // outgoing links, oldest first
  std::vector<GateData> inputData;
  std::vector<GateData> outputData;

  bool IsOn() const { return activationInput > 0; }
};

}  // namespace kb
