/*
 * Passes the typed name through the shared vetting and either reports the refusal or stores the
 * name and runs the bound save.
 */
#include "persistence/save_file_name_apply.h"

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "interaction/context_menu/save_selection.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {

bool SaveFileNameApply::ApplySave() {
  Result<std::string> name = VetTypedSaveName(text ? text->GetText() : std::string());
  if (!name) {
    // The logger stands in when the window has no message line.
    if (message) {
      message->text = name.ErrorMessage();
      message->color = refusedColor;
    } else if (GlobalSetting::logger) {
      GlobalSetting::logger->Log(name.ErrorMessage());
    }
    return false;
  }
  // Stored before the callback, which takes no name argument.
  GlobalSetting::saveName = name.Value();
  if (onApply) onApply();
  return true;
}

}  // namespace kb
