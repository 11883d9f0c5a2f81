// Components: behaviour attached to a scene object. The engine calls the callbacks a component type
// overrides, and only those: each callback has its own dispatch list.
//
// A component type must be copy-constructible: cloning an object tree copy-constructs its components,
// and the refs among their fields remap into the clone by themselves. Per-instance engine state
// (solver bodies, GPU buffers) goes in ResetOnCopy fields.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/entity.h"
#include "platform/scene/message.h"
#include "platform/scene/routine.h"

namespace kb {

class SceneObject;
class World;
class Collider;
class Joint;
struct Contact;
class ParticleSystem;
struct ParticleHit;

// One bit per callback, so that each dispatch list holds only the components that override it.
enum Callback : uint32_t {
  kOnFrame = 1 << 0,
  kOnLateFrame = 1 << 1,
  kOnPhysicsStep = 1 << 2,
  kOnContactBegin = 1 << 3,
  kOnContactStay = 1 << 4,
  kOnContactEnd = 1 << 5,
  kOnTriggerBegin = 1 << 6,
  kOnTriggerStay = 1 << 7,
  kOnTriggerEnd = 1 << 8,
  kOnJointBreak = 1 << 9,
  kOnParticleCollision = 1 << 10,
};

using RoutineId = uint64_t;

class Component : public Entity {
 public:
  Component() = default;
  Component(const Component&) = default;

  SceneObject& Object() const;
  Ref<SceneObject> ObjectRef() const { return object_; }
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Overrides(Callback c) const { return (callbacks_ & c) != 0; }
  bool HasStarted() const { return started_.value; }
  // Rises with each component's first activation: dispatch and stable sorting follow it.
  uint64_t CreationOrder() const { return creationOrder_; }
  const MessageTable* GetMessageTable() const { return messages_; }

  // The first component of type T on the same object, or nullptr.
  template <class T>
  T* Get() const;

  // Routines and calls by name. Both end when the component is destroyed or its object deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls this component's handler of `message` after `delay` seconds of game time.
  void Invoke(std::string_view message, float delay);
  // Calls it after `delay`, then every `period` seconds of game time, catching up when frames are long.
  void InvokeRepeating(std::string_view message, float delay, float period);
  void CancelInvoke(std::string_view message = {});
  // Runs this component's own handler of `message`; false when it declares none for that argument.
  bool Call(std::string_view message, const MessageArg& arg = {});

  // Lifecycle. OnCreate runs inside instantiation (parents first); OnStart before the first frame
  // or physics step; OnDestroy while parent and siblings still exist.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDestroy() {}
  // Physics callbacks, queued until after the step.
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerEnd(Collider&) {}
  virtual void OnJointBreak(Joint&) {}
  // Particles of a system struck this object's colliders: once a frame per system, with every hit
  // of that frame.
  virtual void OnParticleCollision(ParticleSystem&, const std::vector<ParticleHit>&) {}

 private:
  friend class SceneObject;
  friend class World;
  using CloneFn = Component* (*)(const Component&);

  Ref<SceneObject> object_;
  CloneFn clone_ = nullptr;
  const MessageTable* messages_ = nullptr;
  uint32_t callbacks_ = 0;
  uint64_t creationOrder_ = 0;
  bool enabled_ = true;
  ResetOnCopy<bool> created_;
  ResetOnCopy<bool> started_;
  ResetOnCopy<bool> enableNotified_;  // OnEnable ran and OnDisable has not
};

// Which callbacks T overrides: a method T does not override still has the type of Component's.
template <class T>
constexpr uint32_t CallbacksOf() {
  uint32_t c = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) c |= kOnFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) c |= kOnLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) c |= kOnPhysicsStep;
  using ContactFn = void (Component::*)(const Contact&);
  using TriggerFn = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnContactBegin), ContactFn>) c |= kOnContactBegin;
  if constexpr (!std::is_same_v<decltype(&T::OnContactStay), ContactFn>) c |= kOnContactStay;
  if constexpr (!std::is_same_v<decltype(&T::OnContactEnd), ContactFn>) c |= kOnContactEnd;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerBegin), TriggerFn>) c |= kOnTriggerBegin;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerFn>) c |= kOnTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnd), TriggerFn>) c |= kOnTriggerEnd;
  if constexpr (!std::is_same_v<decltype(&T::OnJointBreak), void (Component::*)(Joint&)>) c |= kOnJointBreak;
  using ParticleFn = void (Component::*)(ParticleSystem&, const std::vector<ParticleHit>&);
  if constexpr (!std::is_same_v<decltype(&T::OnParticleCollision), ParticleFn>) c |= kOnParticleCollision;
  return c;
}

template <class T>
const MessageTable* MessageTableOf() {
  if constexpr (requires(Messages<T> & m) { T::DeclareMessages(m); }) {
    static const MessageTable table = [] {
      MessageTable t;
      Messages<T> m(t);
      T::DeclareMessages(m);
      return t;
    }();
    return &table;
  } else {
    return nullptr;
  }
}

}  // namespace kb
