/*
 * Builds the window's rows from a device's input slots and writes typed numbers back. OnStart
 * clones one row per named slot and hooks its field to SetInputData::SetData, which parses the
 * text and hands a number to MechanicDataMenu::ChangeData. The index stored in the row is what
 * ties an edit to its slot.
 */
#include "devices/parameter_editor.h"

#include "core/ui/messages.h"
#include "core/ui/value_widgets.h"
#include "devices/mechanic.h"
#include "platform/scene/log.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {

void MechanicDataMenu::OnStart() {
  Mechanic* device = mechanic.Get();
  SceneObject* rows = container.Get();
  if (!device || !rows || !inputDataValue) return;
  Ref<MechanicDataMenu> self(*this);
  for (int slot = 0; slot < static_cast<int>(device->inputData.size()); ++slot) {
    const GateData& data = device->inputData[slot];
    if (data.dataName.empty()) continue;  // a hidden slot
    Ref<SceneObject> row = World::Get().Instantiate(inputDataValue.Root(), rows->Self());
    row->name = data.dataName;
    SetInputData* setter = row->Get<SetInputData>();
    if (!setter) continue;
    setter->dataMenu = self;
    // The slot's index, not the row's position: the ranger's slot 1 has no name, so its second row
    // carries 2.
    setter->index = slot;
    if (setter->label) setter->label->text = data.dataName;
    if (InputField* field = setter->field.Get()) {
      field->SetTextWithoutNotify(NumberFormat::Format(data.value));
      // The callback holds a Ref and tests it, so an edit that ends after the row has gone does
      // nothing.
      Ref<SetInputData> target(*setter);
      field->onEndEdit.Subscribe(target, [target](const std::string& text) {
        if (target) target->SetData(text);
      });
    }
  }
}

void MechanicDataMenu::ChangeData(int index, float value) {
  Mechanic* device = mechanic.Get();
  if (!device) {
    if (tutorial) tutorial->Close();
    return;
  }
  if (index < 0 || index >= static_cast<int>(device->inputData.size())) return;
  // The fresh record also drops the text, entity and vector that a link may have copied in.
  // Writing slot 0 leaves activationInput as it is until SetInput runs.
  device->inputData[index] = GateData(device->inputData[index].dataName, value);
}

void SetInputData::SetData(const std::string& value) {
  std::optional<float> number = NumberFormat::Parse(value);
  if (!number) {
    Log::Warningf("Not a number for a device slot: \"{}\"", value);
    // The field shows the slot's value again, so it never shows a value the device does not hold.
    const MechanicDataMenu* menu = dataMenu.Get();
    const Mechanic* device = menu ? menu->mechanic.Get() : nullptr;
    if (field && device && index >= 0 && index < static_cast<int>(device->inputData.size()))
      field->SetTextWithoutNotify(NumberFormat::Format(device->inputData[index].value));
    return;
  }
  if (MechanicDataMenu* menu = dataMenu.Get()) menu->ChangeData(index, *number);
}

}  // namespace kb
