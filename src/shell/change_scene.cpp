/*
 * Leaves a scene through a coroutine that outwaits the transition, and stores the map key in a
 * static that does not depend on either scene's objects.
 */
#include "shell/change_scene.h"

#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "shell/scenes_transition_variables.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

void ChangeScene::Change() {
  if (changing_) return;
  // Nothing clears this flag, so one component starts at most one change.
  changing_ = true;
  StartRoutine(ChangeAfterTransition());
}

Routine ChangeScene::ChangeAfterTransition() {
  // Without an animator the wait and the load still take place.
  if (transition) transition->SetTrigger(kStartTrigger);
  co_await Wait::RealSeconds(transitionTime);
  World::Get().LoadScene(sceneName);
}

void ChangeGameScene::ChangeSceneType(const std::string& name) {
  if (StatisticManagerController* analytics = StatisticManagerController::_instance.Get())
    analytics->sendProgressionEvent(ProgressionStatus::Start, name);
  ScenesTransitionVariables::mapName = name;
}

}  // namespace kb
