// The animator: runs a shared state machine (animator_controller.h) on its object and drives the
// values its clips animate, on the object and the children their paths name.
//
// Each frame, in the animation phase (after routines, before late frame), every started, enabled
// animator advances by the frame's scaled time (or real time in Unscaled mode, so interface
// animates while the world is paused), takes at most one transition per layer, samples its clips,
// cross-fades the values of a transition, writes them, and then sends the events its clips passed.
//
// Bindings are looked up once, on the first update, and again only when the hierarchy changes.
// A value that a playing clip does not drive is left alone; during a cross-fade, a value that only
// one side drives fades from or to the value it had when it was first bound.
#pragma once

#include <memory>
#include <string_view>

#include "platform/animation/animator_controller.h"
#include "platform/scene/component.h"

namespace kb {

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, Unscaled };

  // Shared between clones; set before the first frame. Replacing it starts the new one afresh.
  ControllerRef controller;
  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1;  // multiplies every layer's time; a negative or non-finite speed is reset to 1

  // ---- parameters: by name, as the controller declares them. An unknown name or a setter of the
  // wrong kind is refused with a warning (once per name and animator).
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // reads triggers too
  bool HasParameter(std::string_view name) const;

  // ---- states. A layer out of range or an unknown state is refused with a warning.
  // Jumps to the state at once (ending any transition), at a normalized time (0 start, 1 end).
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Cross-fades to the state over `seconds`, from wherever the layer is.
  void CrossFade(std::string_view state, float seconds, int layer = 0);
  // The state that plays (during a transition, the one being left); empty with no controller.
  std::string_view CurrentState(int layer = 0) const;
  const AnimationClip* CurrentClip(int layer = 0) const;
  // The state a transition is heading to, empty when none.
  std::string_view NextState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Of the current state: 0 at its start, 1 at its clip's end, beyond for later passes.
  float NormalizedTime(int layer = 0) const;
  int LayerCount() const;

  // Advances by `seconds`, writes the driven values and sends events. The animation phase calls it;
  // tools may call it to step an animator by hand.
  void Advance(float seconds);

  void OnEnable() override;
  void OnStart() override;

  struct Runtime;  // per-instance state, in animator.cpp

 private:
  Runtime* Ready() const;  // builds the runtime for the current controller; nullptr without one
  struct Param;
  Param* FindParam(std::string_view name, bool forWriting, const char* kind) const;
  int CheckedLayer(int layer) const;
  // The state's index on a checked layer, or -1 with a warning.
  int CheckedState(const Runtime& r, int layer, std::string_view state) const;

  mutable ResetOnCopy<std::shared_ptr<Runtime>> runtime_;
  ResetOnCopy<bool> registered_;  // in the animation phase's list
  friend class AnimationSystem;
};

}  // namespace kb
