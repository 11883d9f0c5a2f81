// MapLoader: the game scene's map. At creation it takes the map key from the menu
// (ScenesTransitionVariables::mapName, or the scene's debug map when there is none), creates that
// map, places the camera and sets its limits. Before the first frame it applies the map's
// remembered background theme: the theme object, its placement, the floor colour, the gravity and
// the "MapTheme_Changed" event. The pause menu changes the theme through ChangeMapBackground.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "shell/level_asset.h"

namespace kb {

class Animator;
class LevelBackgroundController;
class MapController;

class MapLoader : public Component {
 public:
  // The map used when no key was handed over; in its own order, selecting a key by member name.
  enum class debugMap : int32_t {
    Blade = 0,
    Default = 1,
    Flatgrass = 2,
    Mountain = 3,
    Stairs = 4,
    Tiny = 5,
    Water = 6,
    Hills = 7,
    Skate = 8,
    Moon = 9
  };
  struct MapLoadData {
    Template map;
    Vec3 cameraPosition{0, 0, -10};
    Vec2 maxCameraPosition{0};
    float cameraMaxSize = 0;  // carried; nothing reads it
  };
  struct KeyValuePair {
    std::string key;
    MapLoadData val;
  };
  static constexpr float kThemeSwapDelay = 0.3f;  // seconds of real time: the cross-fade's dark middle
  static constexpr const char* kCrossFadeState = "CrossFade_Start_ToEnd";

  debugMap dropDownDebugMap = debugMap::Default;
  std::vector<KeyValuePair> KeyValuePairs;
  std::map<std::string, MapLoadData, std::less<>> maps;
  Ref<SceneObject> lastLoadedMap;
  Ref<SceneObject> BackgroundCanvas;  // finally holds the theme object
  Ref<SceneObject> levelBGCanvas;     // the theme object is created under it; its rectangle drives the tiling
  Ref<MapController> currentMapController;
  Ref<LevelBackgroundController> levelBackgroundController;
  std::shared_ptr<const LevelAsset> currentLevelAsset;
  Ref<SceneObject> levelBackgroundObject;
  Ref<Animator> levelLoadAnimator;

  void OnCreate() override;
  void OnStart() override;

  // Applies the remembered theme of the current map.
  void SetLevelBackground();
  // The theme's placement on `map`: the last matching entry, else (0, 0) and 1.
  static Vec2 ReturnBGOffsetForMapAndBG(LevelNameType map, const LevelBackgroundAsset& theme);
  static float ReturnBGScaleForMapAndBG(LevelNameType map, const LevelBackgroundAsset& theme);
  // From the theme buttons: an index below the map's theme count cross-fades to that theme and
  // remembers it; any other index does nothing. The swap happens on real time, so it also
  // completes while the world is paused.
  void ChangeMapBackground(int index);
  bool CanThemeBeChanged() const;

  // The key of a debug map member ("Blade"), or "" for a value outside the enumeration.
  static std::string_view DebugMapName(debugMap map);

 private:
  const MapLoadData* ResolveMap();
  Routine SwapThemeAfterFade();
  void ApplyTiling();
};

}  // namespace kb
