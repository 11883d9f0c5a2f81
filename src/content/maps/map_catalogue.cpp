#include "content/maps/map_catalogue.h"

#include <algorithm>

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

constexpr float kBackdropSink = 1;         // world units
constexpr float kFirstViewHalfWidth = 12;  // world units either side of the camera's start

// The height of the ground profile at x (its ends beyond them).
float GroundAt(const std::vector<Vec2>& profile, float x) {
  for (size_t i = 0; i + 1 < profile.size(); i++) {
    const Vec2 a = profile[i], b = profile[i + 1];
    if (x <= b.x)
      return b.x > a.x ? a.y + (b.y - a.y) * std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f) : b.y;
  }
  return profile.empty() ? 0 : profile.back().y;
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
  moon->bareGround = true;                        // dust, whatever grows on the map in daylight

  for (const MapEntry& map : MapEntries()) {
    // A little under the lowest ground in the first view, so the hills' feet stay hidden.
    float lowest = GroundAt(map.profile, map.cameraStart.x);
    for (float dx = -kFirstViewHalfWidth; dx <= kFirstViewHalfWidth; dx += 1)
      lowest = std::min(lowest, GroundAt(map.profile, map.cameraStart.x + dx));
    const Vec2 nearStart(map.cameraStart.x + 6, lowest - kBackdropSink);
    day->levelBGOffsets.push_back(PlacementOn<LevelBGOffset>(map, nearStart));
    moon->levelBGOffsets.push_back(PlacementOn<LevelBGOffset>(map, nearStart));
    hills->levelBGOffsets.push_back(
        PlacementOn<LevelBGOffset>(map, nearStart));  // its layers set their own x
  }
  return {day, hills, moon};
}

std::vector<ThemeRef> ThemesOf(LevelNameType map, const Themes& t) {
  switch (map) {
    case LevelNameType::Hills:
    case LevelNameType::Flatgrass:
      return {t.hills, t.day, t.moon};
    case LevelNameType::Moon:
      return {t.moon};  // nothing else looks right over its craters
    case LevelNameType::Stairs:
    case LevelNameType::Blade:
      return {t.day, t.moon};
    case LevelNameType::Tiny:
    case LevelNameType::Water:
      return {t.day, t.hills};
    default:
      return {t.day, t.hills, t.moon};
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
    pairs.push_back(
        {map.key,
         {.map = map.build(), .cameraPosition = map.cameraStart, .maxCameraPosition = map.cameraMax}});
  return pairs;
}

}  // namespace kb
