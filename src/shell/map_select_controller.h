// The menu's map list: one tile per map of the catalogue (GlobalSetting::levels, in its order), each
// showing the map's remembered theme. A tile's root carries a LevelPreviewController and a
// ChangeScene; Init renames it to the map key, so that pressing it hands exactly that key on.
#pragma once

#include <string>

#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "shell/level_asset.h"

namespace kb {

class Animator;
class ChangeScene;
class Image;
class UISmoothSlide;

class LevelPreviewController : public Component {
 public:
  Ref<Image> levelBG;  // shows the theme's picture
  Ref<ChangeScene> changeSceneScript;
  Ref<Animator> transitionAnimator;
  std::string levelName;

  // Fills the tile; `bgSprite` may be empty (no picture), `transition` too.
  void Init(const std::string& name, const Sprite& bgSprite, Ref<Animator> transition, Vec2 bgOffset);
  // From the tile's button: hands the tile's own name (the map key) to the game scene.
  void OnButton();
};

class MapSelectController : public Component {
 public:
  Ref<UISmoothSlide> smoothSlide;  // the sliding panel of the list
  Ref<SceneObject> layoutGroup;    // holds the tiles
  Ref<Animator> transition;        // handed to every tile

  void OnStart() override;
  // Builds the tiles; run once before the panel's first frame.
  void InitLayot();
  // The theme's preview offset on `map`: the last matching entry, else (0, 0).
  static Vec2 reurnPreviewOffsetForMapAndBG(LevelNameType map, const LevelBackgroundAsset& theme);
  void Activate();
  void Deactivale();

 private:
  bool built_ = false;
};

}  // namespace kb
