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

// One activation link. It is a value: the sender's `connections`, the wire's visual and the
// sender's joint record each hold a copy, and a link is found again by equality. Values clone
// with their objects (the refs remap into the clone), where a shared record would be shared by the
// original and the clone. In a save only the two slot ids matter.
struct MechanicConnection {
  int inputID = 0;               // the receiver's input slot
  Ref<Mechanic> inputMechanic;   // the receiver
  int outputID = 0;              // the sender's output slot
  Ref<Mechanic> outputMechanic;  // the sender
  bool operator==(const MechanicConnection&) const = default;
};

class Mechanic : public Component {
 public:
  static constexpr const char* kActivationSlot = "activation";

  float activationInput = 0;                      // on while above 0
  std::vector<Ref<Mechanic>> activationConnects;  // receivers the wire tool refuses (templates only)
  std::vector<MechanicConnection> connections;    // outgoing links, oldest first
  std::vector<GateData> inputData;
  std::vector<GateData> outputData;

  bool IsOn() const { return activationInput > 0; }

  // Declares the class's extra slots after slot 0 of both lists; called once at creation.
  virtual void AddInputData() {}
  // The device's own work in one physics step: read slots and activation, act, write outputs.
  virtual void GetOutputData() {}
  // The answer to "Active": toggles between exactly 0 and 1. Devices with an action of their own
  // (arming, firing) override it.
  virtual void Active();
  // activationInput := the value of input slot 0. Called on a receiver after each link copy.
  void SetInput();
  // Removes the first link equal to `link`; false when there is none.
  bool RemoveConnection(const MechanicConnection& link);
  // Output slots whose name is not empty: those a wire can carry.
  int NamedOutputCount() const;

  // A template so that every device class answers "Active" through its own Active().
  template <class T>
  static void DeclareMessages(Messages<T>& m) {
    m.On("Active", &Mechanic::Active);
  }

  void OnCreate() override;
  void OnPhysicsStep() override;

 protected:
  // The base pass of one physics step: act, publish slot 0, serve the links. Devices with a step
  // of their own override OnPhysicsStep and do not call it.
  void RunBaseStep();

 private:
  // Copies one link; false (with an error in the log) when its slot ids do not exist.
  bool Serve(const MechanicConnection& link);
};

}  // namespace kb
