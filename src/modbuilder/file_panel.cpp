/*
 * Moves the mod's file data between the hub's static fields and the panel's widgets, and decides
 * whether storing writes at once or asks first. GetModFileInfo::Get fills the widgets from the hub
 * and Set takes them back. The category options depend on the selected type, so the type has to be
 * chosen before FileCategoryFromType rebuilds them. Check reads the name from the hub, not from
 * the input field, so Set must have run for a typed name to count.
 */
#include "modbuilder/file_panel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/textures.h"
#include "persistence/mod_file.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Gives the first option with exactly this text, case included, or -1; callers turn -1 into a
// default.
int OptionIndex(const Dropdown& dropdown, const std::string& text) {
  for (size_t i = 0; i < dropdown.options.size(); i++)
    if (dropdown.options[i].text == text) return int(i);
  return -1;
}

// An index outside the options gives an empty text, so an empty drop-down can be read as well.
std::string SelectedText(const Dropdown& dropdown) {
  const int value = dropdown.Value();
  return value >= 0 && size_t(value) < dropdown.options.size() ? dropdown.options[size_t(value)].text : "";
}

}  // namespace

// ---------------------------------------------------------------- categories by type

void FileCategoryFromType::OnStart() {
  // GetModFileInfo::Get may already have filled the list and chosen a category; a second rebuild
  // here would put that choice back to option 0.
  if (!wasSet) Set();
}

void FileCategoryFromType::Set() {
  if (!categoryDropdown || !typeDropdown) return;
  const int type = typeDropdown->Value();
  categoryDropdown->options.clear();
  // A type without an entry in `typeCategories` leaves the category list empty.
  if (type >= 0 && size_t(type) < typeCategories.size())
    for (const std::string& category : typeCategories[size_t(type)].categories)
      categoryDropdown->options.push_back({category, {}});
  categoryDropdown->SetValueWithoutNotify(0);
  categoryDropdown->RefreshShownValue();
  wasSet = true;
}

// Rebuilds first, since the rebuild resets the selection to 0 and `value` counts within the new
// options.
void FileCategoryFromType::Set(int value) {
  Set();
  if (categoryDropdown) categoryDropdown->SetValue(value);
}

// ---------------------------------------------------------------- the panel

void GetModFileInfo::OnStart() {
  Ref<GetModFileInfo> self(this);
  if (iconPicker) iconPicker->OnImageChange.Subscribe(self, [self] { self->Set(); });
  // The category helper is looked up on the drop-down's parent, and before Get, which needs it to
  // fill the categories.
  if (typeDropdown && typeDropdown->Object().Parent())
    if (auto* found = typeDropdown->Object().Parent()->Get<FileCategoryFromType>())
      fileCategoryFromType = Ref<FileCategoryFromType>(found);
  Get();
}

void GetModFileInfo::Get() {
  // The hub's icon wins; while it has none, the picture the preview already shows becomes the
  // hub's icon.
  if (Hub::iconSprite) {
    if (iconPicker) iconPicker->localSprite = Hub::iconSprite;
    if (iconPreview && iconPreview->image) iconPreview->image->sprite = Hub::iconSprite;
  } else if (iconPreview && iconPreview->image) {
    Hub::iconSprite = iconPreview->image->sprite;
  }
  if (fileName) fileName->SetTextWithoutNotify(Hub::fileName);
  if (typeDropdown) {
    int type = OptionIndex(*typeDropdown, Hub::type);
    if (type < 0) {
      Hub::type = Hub::kDefaultType;
      // If the default is not among the options either, -1 becomes 0, which keeps the index valid.
      type = std::max(OptionIndex(*typeDropdown, Hub::type), 0);
    }
    typeDropdown->SetValueWithoutNotify(type);
    typeDropdown->RefreshShownValue();
  }
  if (Hub::category == Hub::kCustomCategory && customCategoryInputField)
    customCategoryInputField->SetTextWithoutNotify(Hub::customCategory);
  if (fileCategoryFromType && categoryDropdown) {
    fileCategoryFromType->Set();
    // Looked up only after the rebuild above, because the same category can sit at another index,
    // or be absent, under another type.
    int category = OptionIndex(*categoryDropdown, Hub::category);
    if (category < 0) {
      Hub::category = Hub::kDefaultCategory;
      category = std::max(OptionIndex(*categoryDropdown, Hub::category), 0);
    }
    fileCategoryFromType->Set(category);
  }
}

void GetModFileInfo::Set() {
  // A missing widget leaves its hub value as it was.
  if (iconPicker) Hub::iconSprite = iconPicker->localSprite;
  if (fileName) Hub::fileName = fileName->GetText();
  if (typeDropdown) Hub::type = SelectedText(*typeDropdown);
  if (!categoryDropdown) return;
  const std::string category = SelectedText(*categoryDropdown);
  // The custom text is taken, in lower case, only while the custom category is selected; with any
  // other the hub keeps the earlier one.
  if (category == Hub::kCustomCategory && customCategoryInputField)
    Hub::customCategory = Lower(customCategoryInputField->GetText());
  Hub::category = category;
}

void CustomCategoryDropDown::CheckCategory() {
  if (!dropdown) return;
  const bool custom = SelectedText(*dropdown) == Hub::kCustomCategory;
  const auto& run = custom ? smoothScalerOpen : smoothScalerClose;
  if (run) run();
}

// ---------------------------------------------------------------- store

void CheckObjectBeforeSave::Check() {
  // The name becomes part of a path: one that is no plain file name goes no further.
  Result<std::string> name = VetName(Hub::fileName);
  if (!name) {
    if (GlobalSetting::logger) GlobalSetting::logger->Log("Invalid name: " + name.ErrorMessage());
    return;
  }
  // Built from the vetted name, not from the raw hub text.
  const std::string path = JoinPath(ModsFolder(), name.Value() + kModExtension);
  Log::Info(path);
  std::error_code error;
  // The error_code overload reports file system trouble through `error` instead of throwing.
  if (!std::filesystem::exists(path, error)) {
    if (writeEvent) writeEvent();
    return;
  }
  Log::Info(Hub::fileName);
  if (overwriteEvent) overwriteEvent();
}

}  // namespace kb
