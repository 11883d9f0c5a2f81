/*
 * Offers the behaviours the edited part still lacks, adds the chosen one, and passes the breakable
 * window's effect and colour to and from the effect chooser. The selected object's components are
 * read into a list, and the offer buttons are built by checking each available behaviour against
 * it. A pressed button sends its index back; after the add, list and buttons are rebuilt. The list
 * is a snapshot, so it must be reread before anything relies on it.
 */
#include "modbuilder/behaviour_scripts.h"

#include "modbuilder/effect_select.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/scene/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace kb {

// ---------------------------------------------------------------- the tab

void GetScritpsInObject::OnStart() {
  GetScripts();
  SetAvailableScriptList();
}

void GetScritpsInObject::GetScripts() {
  // Cleared before the selection test, so with nothing selected the list ends up empty.
  scriptsInObject.clear();
  if (!ModMenuGlobalSettings::selectedObject) return;
  for (const Ref<Component>& c : ModMenuGlobalSettings::selectedObject->Components())
    if (c && !c->IsDestroyPending()) scriptsInObject.push_back(c);
}

bool GetScritpsInObject::HasScript(int index) const {
  if (index < 0 || index >= int(availableScriptButtons.size())) return false;
  const ScriptClass& script = availableScriptButtons[size_t(index)].script;
  if (!script) return false;
  for (const Ref<Component>& c : scriptsInObject)
    if (c && script.isExactly(*c)) return true;
  return false;
}

void GetScritpsInObject::SetAvailableScriptList() {
  if (!buttonsTransform) return;
  // Runs from the last child down, so removing one can't shift the indices still to visit.
  for (int i = buttonsTransform->ChildCount() - 1; i >= 0; i--)
    World::Get().Destroy(buttonsTransform->Child(i).Self());
  // Nothing can be added to nothing: with no part being edited there are no offers.
  if (!ModMenuGlobalSettings::selectedObject || !availableScriptButton) return;
  for (int i = 0; i < int(availableScriptButtons.size()); i++) {
    if (!availableScriptButtons[size_t(i)].script || HasScript(i)) continue;
    Ref<SceneObject> button = World::Get().Instantiate(availableScriptButton.Root(), buttonsTransform);
    button->name = availableScriptButtons[size_t(i)].name;
    if (Text* label = button->GetInChildren<Text>(true)) label->text = availableScriptButtons[size_t(i)].name;
    if (AddScriptButton* add = button->Get<AddScriptButton>()) {
      // The position among all entries, not among the buttons shown: if the part already has entry
      // 0, the first button carries 1.
      add->index = i;
      add->getScritpsInObject = Ref<GetScritpsInObject>(this);
    }
  }
}

void GetScritpsInObject::AddScript(int index) {
  if (index < 0 || index >= int(availableScriptButtons.size())) {
    Log::Warningf("No behaviour {} to add", index);
    return;
  }
  SceneObject* target = ModMenuGlobalSettings::selectedObject.Get();
  const AvailableScript& entry = availableScriptButtons[size_t(index)];
  // The selection or its components may have changed since the last read, and HasScript looks only
  // at the list.
  GetScripts();
  // An offer pressed twice before the list was rebuilt adds nothing the second time.
  if (target && entry.script && !HasScript(index)) {
    entry.script.add(*target);
    if (entry.window && settingsTransform) World::Get().Instantiate(entry.window.Root(), settingsTransform);
    closeEvent.Raise();
  }
  // Runs even when nothing was added, so an outdated offer disappears too.
  GetScripts();
  SetAvailableScriptList();
}

void AddScriptButton::AddScript() {
  if (getScritpsInObject) getScritpsInObject->AddScript(index);
}

// ---------------------------------------------------------------- the breakable settings

void BreakableScriptSettings::OpenEffectSelect() {
  EffectSelect* select = OpenEffectWindow(*this, effectSelect, "The breakable settings", loaclEffectSelect);
  if (!select) return;
  ShowEffectChoice(*select, *this, selectedEffect, effectColor,
                   [this](Template effect, Color color) { GetEffect(effect, color); });
}

void BreakableScriptSettings::GetEffect(Template effect, Color color) {
  selectedEffect = effect;
  effectColor = color;
}

}  // namespace kb
