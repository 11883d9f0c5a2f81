#include "persistence/save_file_name_apply.h"

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "interaction/context_menu/save_selection.h"
#include "platform/ui/input_field.h"

namespace kb {

bool SaveFileNameApply::ApplySave() {
  Result<std::string> name = VetTypedSaveName(text ? text->GetText() : std::string());
  if (!name) {
    if (GlobalSetting::logger) GlobalSetting::logger->Log(name.ErrorMessage());
    return false;
  }
  GlobalSetting::saveName = name.Value();
  if (onApply) onApply();
  return true;
}

}  // namespace kb
