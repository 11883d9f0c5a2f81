/*
 * Wires gate pins together and repeats a connection on the twin gate reached through
 * connectedScript, where both ends have one. A drag on an output creates a wire, stretches it to
 * the pointer and, on release over another gate's input, hands it to that input, whose old wire
 * goes first. An input subscribes to its output's onDestroy, which resets the value it holds. Pins
 * find their gate and their counterpart through the scene hierarchy, so reordering or reparenting
 * pins changes both lookups.
 */
#include "devices/chips/gate_pins.h"

#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_line.h"
#include "devices/chips/global_vs_editor.h"
#include "platform/ui/graphic.h"

namespace kb {

GateBehaviour* OwningGate(const SceneObject& pin) {
  const SceneObject* container = pin.ParentPtr();
  const SceneObject* root = container ? container->ParentPtr() : nullptr;
  return root ? root->Get<GateBehaviour>() : nullptr;
}

namespace {

// The pin at the same index of the same kind on `gate`, or none.
template <class Pin>
Pin* PinAt(const GateBehaviour& gate, const SceneObject& pin) {
  // Pin 1 in child container 0 of its own root maps to pin 1 in child container 0 of `gate`; a
  // missing container, index or component gives none.
  const int index = pin.SiblingIndex();
  const SceneObject* container = pin.ParentPtr();
  const SceneObject* root = container ? container->ParentPtr() : nullptr;
  if (!root) return nullptr;
  // The pin container at the same child index of the other gate's root.
  const int containerIndex = container->SiblingIndex();
  const SceneObject& other = gate.Object();
  if (containerIndex >= other.ChildCount()) return nullptr;
  const SceneObject& otherContainer = other.Child(containerIndex);
  if (index >= otherContainer.ChildCount()) return nullptr;
  return otherContainer.Child(index).Get<Pin>();
}

}  // namespace

// ---- input ----

void GateInput::GetStartData() {
  gateBehaviour = OwningGate(Object());
}

GateInput* GateInput::TwinInput() const {
  GateBehaviour* gate = OwningGate(Object());
  GateBehaviour* twin = gate ? gate->connectedScript.Get() : nullptr;
  return twin ? PinAt<GateInput>(*twin, Object()) : nullptr;
}

void GateInput::Unsubscribe() {
  if (GateOutput* old = subscribedTo_.Get()) old->onDestroy.Unsubscribe(subscription_);
  subscribedTo_ = {};
  subscription_ = 0;
}

void GateInput::Connect(GateOutput& output) {
  gateOutput = output;
  // A rewired input listens to its new output only: the old one going must not clear its data.
  Unsubscribe();
  // The callback tests its Ref before the call, so an output that outlives this input does not
  // reach a destroyed one.
  Ref<GateInput> self(*this);
  subscription_ = output.onDestroy.Subscribe(self, [self] {
    if (self) self->OnOutputDestroy();
  });
  subscribedTo_ = output;
  GateInput* twin = TwinInput();
  GateBehaviour* feeding = OwningGate(output.Object());
  GateBehaviour* feedingTwin = feeding ? feeding->connectedScript.Get() : nullptr;
  if (!twin || !feedingTwin) return;
  // The recursion ends at a gate whose connectedScript is empty.
  if (GateOutput* twinOutput = PinAt<GateOutput>(*feedingTwin, output.Object())) twin->Connect(*twinOutput);
}

void GateInput::DestroyLine() {
  if (line) RemoveNow(*line);
  line = {};
}

void GateInput::Disconnect(GateOutput&) {
  DestroyLine();
  if (GateInput* twin = TwinInput()) twin->DestroyLine();
}

void GateInput::Disconnect() {
  DestroyLine();
  Unsubscribe();
  gateOutput = {};
  // The twin is found through the hierarchy, so clearing the fields first does not lose it.
  if (GateInput* twin = TwinInput()) twin->Disconnect();
}

void GateInput::OnOutputDestroy() {
  UpdateData();
}

void GateInput::RecieveData(const GateData& data) {
  gateData = data;
  if (GateBehaviour* gate = gateBehaviour.Get()) gate->UpdateStatus();
}

void GateInput::OnDestroy() {
  Unsubscribe();
  if (line) World::Get().Destroy(line);
}

// ---- output ----

void GateOutput::GetStartData() {
  gateBehaviour = OwningGate(Object());
}

void GateOutput::BeginConnecting() {
  // After a successful drop this still refers to the wire now held by the input; letting go of it
  // here makes the next drag create a new one.
  line = {};
}

void GateOutput::Connecting(Vec2 pointer) {
  if (!line) {
    SceneObject* wires = GlobalVSEditor::lineContainer.Get();
    if (!wires || !GlobalVSEditor::lineTemplate) return;
    line = World::Get().Instantiate(GlobalVSEditor::lineTemplate.Root(), wires->Self());
    if (GateLine* wire = line->Get<GateLine>()) wire->gateOutput = *this;
  }
  if (GateLine* wire = line->Get<GateLine>()) wire->Stretch(pointer);
}

void GateOutput::EndConnecting(Vec2 pointer) {
  if (!line) return;
  GateBehaviour* own = OwningGate(Object());
  GateInput* target = nullptr;
  for (Graphic* hit : EventSystem::Get().RaycastAll(pointer)) {
    GateInput* input = hit->Object().Get<GateInput>();
    // The gate's own inputs are passed over, so a wire cannot loop straight back into it.
    if (input && OwningGate(input->Object()) != own) {
      target = input;
      break;
    }
  }
  if (!target) {
    RemoveNow(*line);
    line = {};
    return;
  }
  // Must come before target->line is assigned, or the new wire would be destroyed in place of the
  // old one.
  if (GateOutput* old = target->gateOutput.Get()) target->Disconnect(*old);
  target->Connect(*this);
  if (GateLine* wire = line->Get<GateLine>()) wire->gateInput = *target;
  target->line = line;
}

}  // namespace kb
