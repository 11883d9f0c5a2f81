/*
 * Gathers a gate's pins when it is first enabled and takes its entry off the chip's gate list when
 * it goes. That list belongs to the MainGate found among the chip's direct children, and entries
 * are matched by the twin's address, so a visible gate matches none.
 */
#include "devices/chips/gate_behaviour.h"

#include "devices/chips/gate_pins.h"
#include "devices/chips/global_vs_editor.h"
#include "devices/chips/vp_chip.h"

namespace kb {

void GateBehaviour::GetStartData() {
  // startApply is cleared at the end, so later enables and ConstantGate::OnStart's own call keep
  // the pins gathered first.
  if (!startApply) return;
  mainGate = GlobalVSEditor::mainGate;
  inputs.clear();
  outputs.clear();
  for (GateInput* input : Object().GetAllInChildren<GateInput>(true)) inputs.emplace_back(*input);
  for (GateOutput* output : Object().GetAllInChildren<GateOutput>(true)) outputs.emplace_back(*output);
  inputsCount = static_cast<int>(inputs.size());
  startApply = false;
}

void GateBehaviour::OnDestroy() {
  if (MainGate* holder = GlobalVSEditor::mainGate.Get()) holder->Remove(Object());
}

float GateScripts::Add(const std::vector<Ref<GateInput>>& inputs) {
  if (inputs.size() < 2 || !inputs[0] || !inputs[1]) return 0;
  return inputs[0]->gateData.value + inputs[1]->gateData.value;
}

// ---- the chip ----

MainGate* VPChip::Holder() const {
  for (const Ref<SceneObject>& child : Object().Children())
    if (MainGate* holder = child ? child->Get<MainGate>() : nullptr) return holder;
  return nullptr;
}

int MainGate::IndexOf(const SceneObject& twin) const {
  for (size_t i = 0; i < gatesInContainer.size(); ++i)
    if (gatesInContainer[i].gate.Get() == &twin) return static_cast<int>(i);
  return -1;
}

void MainGate::Remove(const SceneObject& twin) {
  // An object not listed gives -1, so removing the same twin twice changes nothing.
  const int index = IndexOf(twin);
  if (index >= 0) gatesInContainer.erase(gatesInContainer.begin() + index);
}

}  // namespace kb
