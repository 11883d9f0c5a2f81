/*
 * Builds the palette in two stages and places gates from it. GateMenu makes an entry for each
 * category and hands it its gates, then each GateMenuType makes two buttons per gate: one in its
 * own fold-out list and a hidden one for searching. Both buttons carry the same gate template,
 * which GateSpawner copies twice on a press, once for the canvas and once for the chip.
 */
#include "devices/chips/gate_menu.h"

#include <algorithm>
#include <cctype>

#include "core/ui/layout_widgets.h"
#include "devices/chips/gate_behaviour.h"
#include "devices/chips/gate_drag.h"
#include "devices/chips/global_vs_editor.h"
#include "devices/chips/vp_chip.h"
#include "platform/math/random.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, so each character is taken as unsigned.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

void SortByName(std::vector<GateSpawn>& gates) {
  std::stable_sort(gates.begin(), gates.end(),
                   [](const GateSpawn& a, const GateSpawn& b) { return a.name < b.name; });
}

Text* LabelIn(SceneObject& o) {
  return o.ChildCount() > 0 ? o.Child(0).Get<Text>() : nullptr;
}

// The palette list's layout refresher, when it has one.
void RefreshLayout(SceneObject* list) {
  if (VerticalLayoutGroupUpdate* refresher = list ? list->Get<VerticalLayoutGroupUpdate>() : nullptr)
    refresher->UpdateLayout();
}

}  // namespace

int GateTemplateIndex(const SceneObject& templateRoot) {
  for (size_t i = 0; i < GlobalVSEditor::gateIDs.size(); ++i)
    if (GlobalVSEditor::gateIDs[i] && &GlobalVSEditor::gateIDs[i].Root() == &templateRoot)
      return static_cast<int>(i);
  return -1;
}

// ---- palette ----

void GateMenu::OnStart() {
  std::stable_sort(gatesList.begin(), gatesList.end(),
                   [](const GatesType& a, const GatesType& b) { return a.name < b.name; });
  SceneObject* list = container.Get();
  if (!list || !typeTemplate) return;
  for (const GatesType& category : gatesList) {
    Ref<SceneObject> entry = World::Get().Instantiate(typeTemplate.Root(), list->Self());
    entry->name = category.name;
    localGatesTypesList.push_back(entry);
    // The category builds its buttons from these two in its own OnStart, so they have to be set
    // before that runs.
    if (GateMenuType* type = entry->Get<GateMenuType>()) {
      type->gates = category.gates;
      type->gateMenu = *this;
    }
    if (entry->ChildCount() > 0 && entry->Child(0).ChildCount() > 1)
      if (Text* label = entry->Child(0).Child(1).Get<Text>()) label->text = category.name;
  }
}

void GateMenu::Search(const std::string& text) {
  const bool searching = !text.empty();
  // Switches the whole entry, not the gates inside it, which is why each category's fold state
  // survives a search.
  for (const Ref<SceneObject>& entry : localGatesTypesList)
    if (entry) entry->SetActive(!searching);
  const std::string wanted = Lower(text);
  // An empty text is found in every name, so `searching` has to be tested too, or clearing the
  // field would show all the search entries.
  for (const GateSpawn& found : localGatesList)
    if (found.gate) found.gate->SetActive(searching && Lower(found.name).find(wanted) != std::string::npos);
  RefreshLayout(container.Get());
}

// ---- category ----

void GateMenuType::OnStart() {
  SortByName(gates);
  SceneObject* list = container.Get();
  GateMenu* menu = gateMenu.Get();
  if (!list || !gateTemplate) return;
  // Search entries go into the palette's own list, after the categories.
  SceneObject* entry = list->ParentPtr();
  // With no parent at this level the category still gets its own buttons, but no search entries.
  SceneObject* palette = entry ? entry->ParentPtr() : nullptr;
  for (const GateSpawn& gate : gates) {
    // The button points at the gate template, not at a placed gate, so it can be pressed
    // repeatedly.
    auto button = [&](SceneObject& parent, bool active) {
      Ref<SceneObject> made = World::Get().Instantiate(gateTemplate.Root(), parent.Self());
      made->name = gate.name;
      if (Text* label = LabelIn(*made)) label->text = gate.name;
      if (GateSpawner* spawner = made->Get<GateSpawner>()) spawner->gate = gate.gate;
      made->SetActive(active);
      return made;
    };
    // Made inactive and recorded under the gate's name, so that GateMenu::Search can show it
    // later.
    if (palette && menu) menu->localGatesList.push_back({gate.name, button(*palette, false)});
    // Follows the toggle's present state, and counts as open without one, as in Change.
    button(*list, toggle ? toggle->IsOn() : true);
  }
}

void GateMenuType::Change() {
  const bool open = !toggle || toggle->IsOn();
  if (dropImage) dropImage->Object().SetLocalAngle(open ? 0 : 90);
  if (SceneObject* list = container.Get()) {
    for (const Ref<SceneObject>& child : list->Children())
      if (child) child->SetActive(open);
  }
  // The parent is the palette's list, whose other entries have to move when this one grows or
  // shrinks.
  RefreshLayout(Object().ParentPtr());
}

// ---- placing ----

void GateSpawner::Spawn() {
  SceneObject* gates = GlobalVSEditor::chipContainer.Get();
  MainGate* holder = GlobalVSEditor::mainGate.Get();
  // Checked before anything is made, so a press never leaves a visible gate without a holder for
  // its twin.
  if (!gate || !gates || !holder) return;
  World& world = World::Get();
  Ref<SceneObject> visible = world.Instantiate(*gate, gates->Self());
  visible->name += std::to_string(Rng().Range(kNameSuffixMin, kNameSuffixEnd));
  // The routine starts on this button, so the button has to stay alive until the finger lifts.
  if (GateDrag* drag = visible->Get<GateDrag>()) StartRoutine(GateDrag::OnSpawnDrag(Ref<GateDrag>(*drag)));

  // The twin: the same gate, with nothing to draw or touch.
  Ref<SceneObject> twin = world.Instantiate(*gate, holder->Object().Self());
  // Inactive children are included, or a hidden graphic would stay on the twin. The pins and the
  // gate's behaviour remain, as wiring is read from them.
  for (Graphic* graphic : twin->GetAllInChildren<Graphic>(true)) world.Destroy(Ref<Component>(*graphic));
  // Links the pair, so that deleting the visible gate or editing a constant reaches the twin.
  if (GateBehaviour* behaviour = visible->Get<GateBehaviour>())
    behaviour->connectedScript = twin->Get<GateBehaviour>();
  // The index is taken from the template, since either copy would give -1. It is what identifies
  // the kind of gate when the network is stored.
  holder->gatesInContainer.push_back({GateTemplateIndex(*gate), twin});
}

}  // namespace kb
