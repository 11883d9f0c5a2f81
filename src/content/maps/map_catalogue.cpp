#include "content/maps/map_catalogue.h"

#include "content/maps/maps.h"
#include "content/maps/themes.h"
#include "content/menu/map_tile.h"

namespace kb {

namespace {

using ThemeRef = std::shared_ptr<const LevelBackgroundAsset>;

struct Themes {
  ThemeRef day, hills, moon;
};

// The themes' placement on a map: on its ground level, the still pictures centred near where the
// camera starts, so that the Earth of the moon theme is in view on arrival.
template <class Entry>
Entry PlacementOn(const MapEntry& map, Vec2 offset) {
  return Entry{map.type, offset};
}

Themes MakeThemes() {
  auto day = std::make_shared<LevelBackgroundAsset>();
  day->backgroundName = "Clear day";
  day->levelBGNameType = LevelBGNameType::Default;
  day->levelPreviewBackground = DefaultThemePreview();
  day->levelBackgroundTemplate = DefaultThemeTemplate();
  day->groundColor = Color::White();

  auto hills = std::make_shared<LevelBackgroundAsset>();
  hills->backgroundName = "Green hills";
  hills->levelBGNameType = LevelBGNameType::Hills;
  hills->levelPreviewBackground = HillsThemePreview();
  hills->levelBackgroundTemplate = HillsThemeTemplate();
  hills->groundColor = Color::FromHex("#f4ffe8");  // a touch greener in the afternoon light

  auto moon = std::make_shared<LevelBackgroundAsset>();
  moon->backgroundName = "Moon";
  moon->levelBGNameType = LevelBGNameType::Moon;
  moon->levelPreviewBackground = MoonThemePreview();
  moon->levelBackgroundTemplate = MoonThemeTemplate();
  moon->groundColor = Color::FromHex("#b9bfcc");  // the ground by earthlight: dim and blue

  for (const MapEntry& map : MapEntries()) {
    const Vec2 nearStart(map.cameraStart.x + 6, 0);
    day->levelBGOffsets.push_back(PlacementOn<LevelBGOffset>(map, nearStart));
    moon->levelBGOffsets.push_back(PlacementOn<LevelBGOffset>(map, nearStart));
  }
  return {day, hills, moon};
}

std::vector<ThemeRef> ThemesOf(LevelNameType map, const Themes& t) {
  switch (map) {
    case LevelNameType::Hills:
    case LevelNameType::Flatgrass: return {t.hills, t.day, t.moon};
    case LevelNameType::Moon: return {t.moon};  // nothing else looks right over its craters
    case LevelNameType::Stairs:
    case LevelNameType::Blade: return {t.day, t.moon};
    case LevelNameType::Tiny:
    case LevelNameType::Water: return {t.day, t.hills};
    default: return {t.day, t.hills, t.moon};
  }
}

std::vector<std::shared_ptr<const LevelAsset>> BuildCatalogue() {
  const Themes themes = MakeThemes();
  std::vector<std::shared_ptr<const LevelAsset>> levels;
  for (const MapEntry& map : MapEntries()) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = map.key;
    level->levelNameType = map.type;
    level->availableBackgrounds = ThemesOf(map.type, themes);
    level->levelPreviewTemplate = MapTileTemplate(map);
    level->levelGtavity = map.gravity;
    levels.push_back(level);
  }
  return levels;
}

}  // namespace

const std::vector<std::shared_ptr<const LevelAsset>>& LevelCatalogue() {
  static std::vector<std::shared_ptr<const LevelAsset>> levels;
  // Templates die with a world reset (tests): build everything again then.
  if (levels.empty() || !levels.front()->levelPreviewTemplate) levels = BuildCatalogue();
  return levels;
}

std::vector<MapLoader::KeyValuePair> MapLoaderEntries() {
  std::vector<MapLoader::KeyValuePair> pairs;
  for (const MapEntry& map : MapEntries())
    pairs.push_back({map.key, {.map = map.build(), .cameraPosition = map.cameraStart, .maxCameraPosition = map.cameraMax}});
  return pairs;
}

}  // namespace kb
