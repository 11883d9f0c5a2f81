// The state machine an animator runs, as plain data built by content and shared by every clone:
//
//     auto trap = std::make_shared<AnimatorController>();
//     trap->parameters = {{"Close", ParameterType::Trigger}, {"Activate", ParameterType::Trigger}};
//     trap->layers = {{.states = {
//         {.name = "Open", .clip = openClip, .transitions = {{.to = "Closed", .conditions = {{"Close"}}}}},
//         {.name = "Closed", .clip = closeClip, .transitions = {{.to = "Open", .conditions =
//         {{"Activate"}}}}},
//     }}};
//
// Each animator keeps its own current states, timers and parameter values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace kb {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // an int rounds it; a bool or trigger is set when it is not 0
};

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string to;                             // a state of the same layer
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
  // With an exit time the transition waits until the state's normalized time (0 at its start, 1 at
  // its clip's end) reaches exitTime; in a looping clip an exit time below 1 is reached every pass.
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;  // seconds of cross-fade; 0 switches at once
  // For transitions from any state: whether one may restart the state that is already playing.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  ClipRef clip;     // may be empty: the state then drives nothing
  float speed = 1;  // multiplies time; 0 holds the clip still, negative is refused
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name = "Base";
  // How much this layer overrides the layers below it, 0..1, for the values it drives.
  float weight = 1;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  // Checked before the current state's own transitions, from whatever state plays.
  std::vector<AnimatorTransition> anyStateTransitions;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace kb
