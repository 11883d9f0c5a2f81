#include "devices/mechanic.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/scene/log.h"

namespace kb {

void Mechanic::OnCreate() {
  inputData = {GateData(kActivationSlot, 0)};
  outputData = {GateData(kActivationSlot, 0)};
  AddInputData();
}

void Mechanic::OnPhysicsStep() {
  RunBaseStep();
}

void Mechanic::RunBaseStep() {
  GetOutputData();
  // After the device's own work, so that a device that sets its own activation sends it fresh.
  outputData.at(0).value = activationInput;
  for (const MechanicConnection& link : connections)
    if (!Serve(link)) break;  // a faulty link stops the pass for this step, as a save may bring one
}

bool Mechanic::Serve(const MechanicConnection& link) {
  Mechanic* receiver = link.inputMechanic.Get();
  Mechanic* sender = link.outputMechanic.Get();
  // A receiver destroyed since the last frame keeps its link until its wire notices; it gets nothing.
  if (!receiver || !sender || receiver->IsDestroyPending()) return true;
  const bool inputOk = link.inputID >= 0 && link.inputID < static_cast<int>(receiver->inputData.size());
  const bool outputOk = link.outputID >= 0 && link.outputID < static_cast<int>(sender->outputData.size());
  if (!inputOk || !outputOk) {
    Log::Error(fmt::format("Link slot out of range: output {} of {}, input {} of {}", link.outputID,
                           sender->outputData.size(), link.inputID, receiver->inputData.size()));
    return false;
  }
  const GateData& source = sender->outputData[link.outputID];
  GateData& destination = receiver->inputData[link.inputID];
  // The receiver's slot keeps its name.
  destination.entity = source.entity;
  destination.value = source.value;
  destination.text = source.text;
  destination.vector = source.vector;
  receiver->SetInput();
  return true;
}

void Mechanic::SetInput() {
  activationInput = inputData.at(0).value;
}

void Mechanic::Active() {
  activationInput = activationInput == 0 ? 1.0f : 0.0f;
}

bool Mechanic::RemoveConnection(const MechanicConnection& link) {
  auto it = std::find(connections.begin(), connections.end(), link);
  if (it == connections.end()) return false;
  connections.erase(it);
  return true;
}

int Mechanic::NamedOutputCount() const {
  return static_cast<int>(std::count_if(outputData.begin(), outputData.end(),
                                        [](const GateData& g) { return !g.dataName.empty(); }));
}

}  // namespace kb
