/*
 * Keeps a component's enabled flag and looks up its message handlers, while routines, delayed
 * calls and enable notices go to the World singleton. Delayed calls share one list there, each
 * entry holding a ref to its owner.
 */
#include "platform/scene/component.h"

#include "platform/scene/world.h"

namespace kb {

SceneObject& Component::Object() const {
  return *object_;
}

bool Component::IsActiveAndEnabled() const {
  const SceneObject* o = object_.Get();
  return enabled_ && o && o->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject::NoteSceneChange();
  // Before creation, or while the object is inactive, only the flag changes and no notice goes
  // out.
  if (created_.value && object_ && object_->ActiveInHierarchy()) World::Get().NotifyEnable(*this, enabled);
}

RoutineId Component::StartRoutine(Routine routine) {
  return World::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  World::Get().StopRoutine(id);
}

void Component::StopAllRoutines() {
  World::Get().StopRoutinesOf(*this);
}

void Component::Invoke(std::string_view message, float delay) {
  World& w = World::Get();
  w.invokes_.push_back({Ref<Component>(this), std::string(message), w.time.time + delay, 0});
}

void Component::InvokeRepeating(std::string_view message, float delay, float period) {
  World& w = World::Get();
  // The 1e-4 floor keeps a zero or negative period distinct from the 0 that Invoke stores.
  w.invokes_.push_back(
      {Ref<Component>(this), std::string(message), w.time.time + delay, std::max(period, 1e-4f)});
}

void Component::CancelInvoke(std::string_view message) {
  // Matching entries lose their owner but stay in the list, so its size and order hold.
  for (auto& e : World::Get().invokes_)
    if (e.owner.Get() == this && (message.empty() || e.message == message)) e.owner = {};
}

bool Component::Call(std::string_view message, const MessageArg& arg) {
  if (!messages_) return false;
  // The argument kind must match exactly: an int does not reach a float handler.
  const MessageTable::Handler* h = messages_->Find(message, arg.index());
  if (!h) return false;
  World::Get().Guard(*this, "a call by name", [&] { h->call(*this, arg); });
  return true;
}

}  // namespace kb
