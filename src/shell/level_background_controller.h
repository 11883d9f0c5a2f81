// The background themes: a picture layer behind the map, created by the MapLoader. The base holds
// what the loader hands in; the kinds add their per-frame behaviour:
//   - Default: a still picture.
//   - Hills: four layers that follow the camera by shares of its x, so that they seem far away.
//   - Moon: a star field that stays with the camera, and muffled sound for as long as it is shown.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class Camera;

class LevelBackgroundController : public Component {
 public:
  float backGroundTiling = 1;  // texture repeats per canvas unit of the parent; 0: as authored
  Ref<Camera> mainCam;
  Vec2 maxCamPosition{0};  // the camera's upper limits, copied in by the loader

  virtual void Activate() {}
};

class DefaultLevelBackgroundController : public LevelBackgroundController {};

class HillsLevelBackgroundController : public LevelBackgroundController {
 public:
  // Shares of the camera's x that each layer follows: the clouds almost keep up, the front barely.
  static constexpr float kCloudsFollow = 0.9f, kBackFollow = 0.4f, kMiddleFollow = 0.2f, kFrontFollow = 0.1f;

  Ref<SceneObject> frontLayer, middleLayer, backLayer, cloudsLayer;

  void Activate() override;
  void OnFrame() override;
};

class MoonLevelBackgroundController : public LevelBackgroundController {
 public:
  static constexpr float kEffectsLowPassHz = 400;  // thin air: the crash of things comes muffled
  static constexpr float kAmbientLowPassHz = 700;
  static constexpr float kStarsReferenceSize = 50;  // orthographic size at which the stars show at scale 1
  static constexpr float kStarsTravel = 4800;       // world units of camera travel over the field's width

  Ref<SceneObject> starsRectTransform;
  Vec2 starFieldSize{100, 100};  // world units of the star field at scale 1

  void Activate() override;
  void OnStart() override;
  void OnLateFrame() override;
  // Opens the low-pass again: a theme change away from the moon ends its muffling.
  void OnDestroy() override;

 private:
  bool muffled_ = false;
};

}  // namespace kb
