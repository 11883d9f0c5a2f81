// Scene changes. ChangeScene plays its transition and loads its scene after `transitionTime`
// seconds of real time, so a paused world still leaves. A change cannot be cancelled once started,
// and further presses while one runs start no second one (a double tap on a map tile loads the
// game once). ChangeGameScene reports the level start and hands the map key to the game scene.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace kb {

class Animator;

class ChangeScene : public Component {
 public:
  static constexpr const char* kStartTrigger = "Start";

  std::string sceneName;
  Ref<Animator> transition;
  float transitionTime = 1;  // seconds of real time

  void Change();
  bool Changing() const { return changing_; }

 private:
  Routine ChangeAfterTransition();
  bool changing_ = false;
};

class ChangeGameScene : public Component {
 public:
  // `name` is the map key.
  void ChangeSceneType(const std::string& name);
};

}  // namespace kb
