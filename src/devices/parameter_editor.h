// MechanicDataMenu: the device parameter window. It lists one row per named input slot of one
// device (slot 0 "activation" first; hidden slots are left out), each with the slot's name and its
// value in a text field. A number typed into a row replaces that slot with a fresh record of the
// same name; anything else, NaN and infinity included, changes nothing and goes to the log.
//
// The window reads the slots once, when it opens. Editing a row after the device has gone closes
// the window and changes nothing.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class InputField;
class Mechanic;
class MechanicDataMenu;
class Text;
class Tutorial;

class MechanicDataMenu : public Component {
 public:
  Template inputDataValue;     // a row: a SetInputData with its label and field
  Ref<SceneObject> container;  // where the rows go
  Ref<Mechanic> mechanic;      // the edited device, set by the context menu
  Ref<Tutorial> tutorial;      // the window's own panel, closed through it

  // Replaces input slot `index` by a record of the same name holding `value`.
  void ChangeData(int index, float value);
  void OnStart() override;
};

// On one row.
class SetInputData : public Component {
 public:
  Ref<MechanicDataMenu> dataMenu;
  int index = 0;  // the input slot
  Ref<Text> label;
  Ref<InputField> field;

  // The row's field was edited with `value`.
  void SetData(const std::string& value);
};

}  // namespace kb
