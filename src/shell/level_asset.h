// The map catalogue's records: a map (LevelAsset) and one background theme (LevelBackgroundAsset),
// authored with the scenes (content/maps/map_catalogue.cpp) and shared by the menu and the game.
// The enumerations are stored as 32-bit integers; their member names are also used as texts (the
// analytics event, the debug map's key).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace kb {

// A map; its value is also the map's index into the theme memory (PlayerModel).
enum class LevelNameType : int32_t {
  Default = 0,
  Blade = 1,
  Flatgrass = 2,
  Mountain = 3,
  Stairs = 4,
  Tiny = 5,
  Water = 6,
  Skate = 7,
  Hills = 8,
  Moon = 9
};
inline constexpr int kLevelNameTypeCount = 10;

enum class LevelBGNameType : int32_t { Default = 0, Hills = 1, Moon = 2 };

// The member name ("Moon"), or "" for a value outside the enumeration.
std::string_view LevelNameTypeName(LevelNameType map);
std::string_view LevelBGNameTypeName(LevelBGNameType theme);

struct LevelPreviewBGYOffset {
  LevelNameType levelNameType = LevelNameType::Default;
  Vec2 bgOffset{0};
};
struct LevelBGOffset {
  LevelNameType levelNameType = LevelNameType::Default;
  Vec2 bgOffset{0};  // world units: the theme object's local position on that map
};
struct LevelBGScale {
  LevelNameType levelNameType = LevelNameType::Default;
  float scale = 1;
};

// One background theme. A theme is shared by several maps; the arrays give its placement on each.
struct LevelBackgroundAsset {
  std::string backgroundName;
  LevelBGNameType levelBGNameType = LevelBGNameType::Default;
  Sprite levelPreviewBackground;     // the theme's picture on the menu's map tiles
  Template levelBackgroundTemplate;  // carries a LevelBackgroundController kind
  Color groundColor = Color::White();
  bool bareGround = false;  // nothing grows in this world: floors show their bare surface, no grass
  std::vector<LevelPreviewBGYOffset> levelPreviewBGYOffsets;  // canvas units, per map
  std::vector<LevelBGOffset> levelBGOffsets;
  std::vector<LevelBGScale> levelBGScales;
};

// One map of the catalogue (GlobalSetting::levels, in the order of the menu's map list).
struct LevelAsset {
  std::string levelName;  // the map key: a key of the game scene's MapLoader and the tile's name
  LevelNameType levelNameType = LevelNameType::Default;
  // Index 0 is the fallback theme; at least one is required.
  std::vector<std::shared_ptr<const LevelBackgroundAsset>> availableBackgrounds;
  Template levelPreviewTemplate;  // the map's tile in the menu
  float levelGtavity = -9.8f;     // world units per second squared, along y
};

// The theme at `index` of `level`, theme 0 when the index is out of range; nullptr when the map
// has no theme at all.
const LevelBackgroundAsset* ThemeAt(const LevelAsset& level, int index);

}  // namespace kb
