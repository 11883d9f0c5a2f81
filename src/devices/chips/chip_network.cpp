/*
 * Turns a chip's gates into a flat list of records and builds visible gates and wires back from
 * such a list. A gate is known by its place in the list: conId names the feeding gate and conOrd
 * the output on it, so the order of records must not change. Restoring takes three passes, first
 * gates, then wires, then the links to the twins under the holder, because each pass needs the one
 * before it complete.
 */
#include "devices/chips/chip_network.h"

#include <string>

#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_kinds.h"
#include "devices/chips/gate_line.h"
#include "devices/chips/gate_menu.h"
#include "devices/chips/gate_pins.h"
#include "devices/chips/global_vs_editor.h"
#include "platform/math/random.h"
#include "platform/scene/log.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

// The visible gate of a twin: the one linked to it, else the one at the same child index.
const SceneObject* VisibleOf(const SceneObject& twin, const SceneObject& gates) {
  for (const Ref<SceneObject>& gate : gates.Children())
    if (const GateBehaviour* b = gate ? gate->Get<GateBehaviour>() : nullptr;
        b && b->connectedScript.Get() == twin.Get<GateBehaviour>())
      return gate.Get();
  const int index = twin.SiblingIndex();
  // Pairs gates by order when no link is found. An index past the end gives null, and the saved
  // position then keeps its default.
  return index < gates.ChildCount() ? &gates.Child(index) : nullptr;
}

// An output sits two levels below its gate, under a container. If IndexOf gives 2 for that gate
// and the output is its container's second child, the result is {2, 1}. An output with no gate
// above it gets conId -1, which RestoreNetwork passes over.
GateConnection ConnectionOf(const GateInput& input, const MainGate& holder) {
  const GateOutput* feed = input.gateOutput.Get();
  if (!feed) return {};
  const SceneObject* container = feed->Object().ParentPtr();
  const SceneObject* feedingGate = container ? container->ParentPtr() : nullptr;
  return {feedingGate ? holder.IndexOf(*feedingGate) : -1, feed->Object().SiblingIndex()};
}

}  // namespace

std::vector<GateSave> StoreNetwork(const MainGate& holder, const SceneObject& gates) {
  std::vector<GateSave> saved;
  for (const MainGate::ConnectedGate& entry : holder.gatesInContainer) {
    const SceneObject* twin = entry.gate.Get();
    const GateBehaviour* behaviour = twin ? twin->Get<GateBehaviour>() : nullptr;
    GateSave record;
    record.index = entry.spawnIndex;
    if (const SceneObject* visible = twin ? VisibleOf(*twin, gates) : nullptr)
      if (const RectTransform* rect = visible->Get<RectTransform>()) record.pos = rect->anchoredPosition;
    // The exact type is required, so a class derived from ConstantGate stores no text.
    if (const auto* constant = dynamic_cast<const ConstantGate*>(behaviour);
        constant && typeid(*constant) == typeid(ConstantGate) && constant->inputField)
      record.gateDatas = std::vector<std::string>{constant->inputField->GetText()};
    if (behaviour) {
      // Gathered afresh: a twin never shown on screen may not have gathered its pins yet.
      for (const GateInput* input : twin->GetAllInChildren<GateInput>(true))
        record.conIns.push_back(ConnectionOf(*input, holder));
    }
    // Pushed even when the twin is gone: leaving a record out would shift the places that conId
    // refers to.
    saved.push_back(std::move(record));
  }
  return saved;
}

namespace {

// The caller must have checked that the index is in range and its template is set.
Ref<SceneObject> RestoreGate(const GateSave& record, SceneObject& gates) {
  const Template& made = GlobalVSEditor::gateIDs[record.index];
  Ref<SceneObject> gate = World::Get().Instantiate(made.Root(), gates.Self());
  gate->name += std::to_string(Rng().Range(GateSpawner::kNameSuffixMin, GateSpawner::kNameSuffixEnd));
  if (RectTransform* rect = gate->Get<RectTransform>()) {
    rect->anchoredPosition = record.pos;
    rect->Place();
  }
  // Pins are gathered at once because the wiring pass of RestoreNetwork reads inputs and outputs
  // within the same call.
  if (GateBehaviour* behaviour = gate->Get<GateBehaviour>()) behaviour->GetStartData();
  for (GateInput* input : gate->GetAllInChildren<GateInput>(true)) input->GetStartData();
  for (GateOutput* output : gate->GetAllInChildren<GateOutput>(true)) output->GetStartData();
  if (record.index == GlobalVSEditor::kConstantGateIndex && record.gateDatas && !record.gateDatas->empty())
    if (auto* constant = gate->Get<ConstantGate>(); constant && constant->inputField) {
      constant->inputField->SetTextWithoutNotify(record.gateDatas->front());
      constant->ApplyText();  // the stored text brings back its type, not just its letters
    }
  return gate;
}

// The logical link comes first and stands even when there is no line container or template; only
// the drawn line is then left out.
void RestoreWire(GateInput& input, GateOutput& output) {
  input.Connect(output);
  SceneObject* wires = GlobalVSEditor::lineContainer.Get();
  if (!wires || !GlobalVSEditor::lineTemplate) return;
  Ref<SceneObject> wire = World::Get().Instantiate(GlobalVSEditor::lineTemplate.Root(), wires->Self());
  if (GateLine* line = wire->Get<GateLine>()) {
    line->gateOutput = output;
    line->gateInput = input;
    line->Stretch(Vec2(input.Object().Position()));
  }
  input.line = wire;
}

}  // namespace

void RestoreNetwork(const std::vector<GateSave>& saved, MainGate& holder) {
  SceneObject* gates = GlobalVSEditor::chipContainer.Get();
  if (!gates) return;
  const int templates = static_cast<int>(GlobalVSEditor::gateIDs.size());
  // Stays parallel to saved. If the second of three records has an unknown kind, made[1] stays
  // empty: a wire with conId 2 still finds the third gate, and one with conId 1 is skipped.
  std::vector<Ref<SceneObject>> made(saved.size());
  for (size_t k = 0; k < saved.size(); ++k) {
    if (saved[k].index < 0 || saved[k].index >= templates || !GlobalVSEditor::gateIDs[saved[k].index]) {
      Log::Warningf("Chip gate {} has an unknown kind {}; left out", k, saved[k].index);
      continue;
    }
    made[k] = RestoreGate(saved[k], *gates);
  }
  // Wiring waits until all gates are made, since a gate may be fed by one that comes later in the
  // list.
  for (size_t k = 0; k < saved.size(); ++k) {
    GateBehaviour* gate = made[k] ? made[k]->Get<GateBehaviour>() : nullptr;
    if (!gate) continue;
    // Stops at the shorter of the two lists, so a record with more or fewer inputs than the gate
    // now has still restores the ones they share.
    for (size_t j = 0; j < saved[k].conIns.size() && j < gate->inputs.size(); ++j) {
      const GateConnection& con = saved[k].conIns[j];
      if (con.conId < 0 || con.conId >= static_cast<int>(made.size()) || !made[con.conId]) continue;
      GateBehaviour* feeding = made[con.conId]->Get<GateBehaviour>();
      // conOrd was saved as a child index and is used here as an index into outputs, so that list
      // has to be in child order.
      if (!feeding || con.conOrd < 0 || con.conOrd >= static_cast<int>(feeding->outputs.size())) continue;
      if (gate->inputs[j] && feeding->outputs[con.conOrd])
        RestoreWire(*gate->inputs[j], *feeding->outputs[con.conOrd]);
    }
  }
  // Linked last, so the wires above are not repeated on twins that already carry them.
  for (size_t k = 0; k < saved.size(); ++k)
    if (GateBehaviour* gate = made[k] ? made[k]->Get<GateBehaviour>() : nullptr;
        gate && static_cast<int>(k) < holder.Object().ChildCount())
      gate->connectedScript = holder.Object().Child(static_cast<int>(k)).Get<GateBehaviour>();
}

}  // namespace kb
