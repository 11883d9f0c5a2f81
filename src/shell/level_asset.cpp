/*
 * Turns enumeration values into texts and a remembered theme index into a theme, with a defined
 * result for values out of range.
 */
#include "shell/level_asset.h"

#include <array>

namespace kb {

std::string_view LevelNameTypeName(LevelNameType map) {
  // The order must follow the enumeration's values: value 9 reads the last entry, "Moon".
  static constexpr std::array<std::string_view, kLevelNameTypeCount> kNames = {
      "Default", "Blade", "Flatgrass", "Mountain", "Stairs", "Tiny", "Water", "Skate", "Hills", "Moon"};
  const auto i = static_cast<int32_t>(map);
  return i >= 0 && i < kLevelNameTypeCount ? kNames[size_t(i)] : std::string_view();
}

std::string_view LevelBGNameTypeName(LevelBGNameType theme) {
  switch (theme) {
    case LevelBGNameType::Default:
      return "Default";
    case LevelBGNameType::Hills:
      return "Hills";
    case LevelBGNameType::Moon:
      return "Moon";
  }
  return {};
}

const LevelBackgroundAsset* ThemeAt(const LevelAsset& level, int index) {
  const auto& themes = level.availableBackgrounds;
  if (themes.empty()) return nullptr;
  // A negative index (a hand-edited preference) is as out of range as one past the end.
  const bool inRange = index >= 0 && size_t(index) < themes.size();
  // With three themes, index 5 gives theme 0. The pointer is borrowed; the level's shared pointers
  // own the theme.
  return themes[inRange ? size_t(index) : 0].get();
}

}  // namespace kb
