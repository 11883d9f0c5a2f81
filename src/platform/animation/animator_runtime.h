// The per-instance state of an Animator: its controller compiled to indices, its bindings on its own
// tree, its parameter values and what each layer plays. Private to the animation module.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/animator.h"

namespace kb {

struct Animator::Param {
  std::string name;
  ParameterType type = ParameterType::Float;
  float value = 0;  // ints hold whole numbers; bools and triggers 0 or 1
};

struct Animator::Runtime {
  struct Condition {
    int param;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct State {
    const AnimatorState* source;
    float speed;
    std::vector<Transition> transitions;
    std::vector<int> trackBindings;  // per track of the clip: a binding index, or -1
  };
  // One state playing: which, and how far into it in clip seconds (speed applied; grows past the
  // clip's length, so passes can be counted).
  struct Play {
    int state = -1;
    double time = 0;
    bool fresh = true;  // not advanced since it was entered: events at its start time are still due
  };
  struct Layer {
    float weight = 1;
    std::vector<State> states;
    std::vector<Transition> anyState;
    Play current;
    Play next;  // state >= 0 while a transition runs
    float fadeElapsed = 0;
    float fadeDuration = 0;
  };
  // One driven value on the tree: found once, written every frame a clip drives it.
  struct Binding {
    const TrackTarget* target = nullptr;  // owned by a clip, which the controller keeps alive
    Ref<SceneObject> object;
    Ref<Component> component;
    float restValue = 0;  // its value when first bound: what a cross-fade fades from or to
    bool everBound = false;
    bool bound = false;
  };
  struct PendingEvent {
    const AnimationEvent* event;
  };

  ControllerRef controller;
  std::vector<Param> params;
  std::vector<Layer> layers;
  std::vector<Binding> bindings;
  uint64_t hierarchyVersion = UINT64_MAX;
  std::vector<std::string> warnedNames;

  // Scratch buffers for sampling, sized to the bindings; stamps avoid clearing them each frame.
  std::vector<float> finalValue, layerValue;
  std::vector<uint32_t> finalStamp, layerStamp;
  std::vector<uint8_t> layerSides;
  std::vector<int> finalTouched, layerTouched;
  uint32_t frameStamp = 0, layerPass = 0;
  std::vector<PendingEvent> events;

  Runtime(ControllerRef controller, const SceneObject& owner);
  void Resolve(const SceneObject& owner);
  bool WarnOnce(std::string_view name);

  // One frame: time, transitions, sampling into the scratch buffers, writing. Events are gathered
  // into `events` for the caller to send once everything is written.
  void Advance(float seconds);
  void Write();

  void Enter(Layer& layer, Play play);  // ends any transition
  void StartTransition(Layer& layer, const Transition& t);
  const Transition* PickTransition(Layer& layer);
  bool ConditionsHold(const Transition& t) const;
  bool ExitTimeReached(const Layer& layer, const Transition& t) const;
  double NormalizedTime(const Layer& layer, const Play& play) const;
  void CollectEvents(const Layer& layer, const Play& play, double from, double to);
  void SampleLayer(const Layer& layer);
  void AddState(const Layer& layer, const Play& play, float weight, uint8_t side);
  int StateIndex(const Layer& layer, std::string_view name) const;
  const AnimationClip* ClipOf(const Layer& layer, const Play& play) const;
};

}  // namespace kb
