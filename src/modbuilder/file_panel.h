// The builder's file panel: the mod's file name, its spawn-menu page (type), its category within
// that page or a custom category of the player's own, and its icon; and the store button's check
// for a file of that name, which asks before replacing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace kb {

class Dropdown;
class IconPreview;
class ImagePicker;
class InputField;

struct TypeCategories {
  std::string name;  // a spawn-menu page
  std::vector<std::string> categories;
};

class FileCategoryFromType : public Component {
 public:
  std::vector<TypeCategories> typeCategories;  // one per option of the type drop-down, in order
  Ref<Dropdown> categoryDropdown;
  Ref<Dropdown> typeDropdown;
  bool wasSet = false;

  void OnStart() override;
  // The category options of the selected type.
  void Set();
  void Set(int value);
};

class GetModFileInfo : public Component {
 public:
  Ref<ImagePicker> iconPicker;
  Ref<InputField> fileName;
  Ref<Dropdown> typeDropdown;
  Ref<Dropdown> categoryDropdown;
  Ref<InputField> customCategoryInputField;
  Ref<IconPreview> iconPreview;
  Ref<FileCategoryFromType> fileCategoryFromType;

  void OnStart() override;
  // Shows the file data. A type or category the lists do not offer shows (and becomes) the
  // defaults "Misc" and "Other", so the panel never stores a choice it does not show.
  void Get();
  // Takes the panel's values into the file data.
  void Set();
};

class CustomCategoryDropDown : public Component {
 public:
  Ref<Dropdown> dropdown;
  std::function<void()> smoothScalerOpen;
  std::function<void()> smoothScalerClose;

  void CheckCategory();
};

class CheckObjectBeforeSave : public Component {
 public:
  std::function<void()> overwriteEvent;
  std::function<void()> writeEvent;

  void Check();
};

}  // namespace kb
