/*
 * Runs the animators frame by frame and answers the calls made on them. Enabling an animator lists
 * it in one shared system, which walks the list in the world's animation phase; each turn moves
 * the runtime on, writes the values and only then sends the events that came due. Parameters,
 * layers and states live in the runtime, which the parameter and state calls reach through
 * Ready(). Swapping the controller therefore starts over with fresh ones.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator_runtime.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

// Every enabled animator, advanced in the animation phase in the order they were first enabled.
class AnimationSystem {
 public:
  static AnimationSystem& Get() {
    static AnimationSystem system;
    return system;
  }
  void Add(Animator& a) {
    // The flag stays set until Run finds the animator inactive, so one disabled and enabled again
    // between two runs keeps its place and is not listed twice.
    if (a.registered_.value) return;
    a.registered_.value = true;
    animators_.push_back(Ref<Animator>(a));
  }

 private:
  AnimationSystem() {
    World::Get().AddSystem(Phase::Animation, [this] { Run(); });
  }
  void Run() {
    const Time& time = World::Get().time;
    bool sawGone = false;
    // Indexes, not iterators: an event may enable another animator, which joins from next frame.
    size_t count = animators_.size();
    for (size_t i = 0; i < count; i++) {
      Animator* a = animators_[i].Get();
      if (!a || !a->IsActiveAndEnabled()) {
        if (a) a->registered_.value = false;
        // Emptied, not erased, so the indexes still to come stay right; the erase after the loop
        // closes the gaps. With the flag cleared, enabling the animator again appends it at the
        // end.
        animators_[i] = {};
        sawGone = true;
        continue;
      }
      if (!a->HasStarted()) continue;
      float dt = a->updateMode == Animator::UpdateMode::Unscaled ? time.unscaledDeltaTime : time.deltaTime;
      // A fault in one animator (a handler's dead ref, say) costs that animator this frame only.
      try {
        // When a handler throws, this animator's events not yet sent are lost, since Advance holds
        // them in a local list.
        a->Advance(dt);
      } catch (const std::exception& e) {
        LogCallbackException(*a, "the animation phase", e.what());
      }
    }
    if (sawGone) std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsEmpty(); });
  }
  std::vector<Ref<Animator>> animators_;
};

void Animator::OnEnable() {
  AnimationSystem::Get().Add(*this);
}

void Animator::OnStart() {
  Ready();
}

// Getters come here too, so merely reading a parameter can build the runtime. Do not keep the
// returned pointer: a new controller replaces the runtime, and a null one drops it.
Animator::Runtime* Animator::Ready() const {
  if (!controller) {
    runtime_.value.reset();
    return nullptr;
  }
  std::shared_ptr<Runtime>& r = runtime_.value;
  if (!r || r->controller != controller) r = std::make_shared<Runtime>(controller, Object());
  return r.get();
}

void Animator::Advance(float seconds) {
  Runtime* r = Ready();
  if (!r) return;
  if (!IsFinite(speed) || speed < 0) {
    Log::Warningf("Animator on {}: speed {} refused; using 1", Object().name, speed);
    // Stored back into the field, so the warning comes once for each bad value set and not every
    // frame.
    speed = 1;
  }
  if (!IsFinite(seconds) || seconds < 0) seconds = 0;
  if (r->hierarchyVersion != World::Get().HierarchyVersion()) r->Resolve(Object());
  r->events.clear();
  r->Advance(seconds * speed);
  // Written before events are sent, so handlers find this frame's values on the objects.
  r->Write();
  if (r->events.empty()) return;
  // Handlers may change parameters, the controller or the tree, or destroy this animator: send from
  // a copy, keeping the clips alive, and stop once this animator is gone.
  std::shared_ptr<Runtime> keep = runtime_.value;
  std::vector<Runtime::PendingEvent> events = std::move(keep->events);
  Ref<SceneObject> object = ObjectRef();
  Ref<Animator> self(this);
  for (const Runtime::PendingEvent& e : events) {
    if (!self || !object) break;
    object->Send(e.event->message, e.event->arg);
  }
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::FindParam(std::string_view name, bool forWriting, const char* kind) const {
  Runtime* r = Ready();
  if (!r) {
    Log::Warningf("Animator on {}: no controller, so no parameter \"{}\"", Object().name, name);
    return nullptr;
  }
  for (Param& p : r->params) {
    if (p.name != name) continue;
    // Kinds must match, with no conversion between int and float. Only bool is wider: it also
    // accepts a trigger, so SetBool and GetBool work on one, while SetTrigger on a bool is
    // refused.
    bool kindMatches = std::string_view(kind) == "bool"
                           ? (p.type == ParameterType::Bool || p.type == ParameterType::Trigger)
                       : std::string_view(kind) == "float" ? p.type == ParameterType::Float
                       : std::string_view(kind) == "int"   ? p.type == ParameterType::Int
                                                           : p.type == ParameterType::Trigger;
    if (kindMatches) return &p;
    // Only the name is in the key, so a wrong read followed by a wrong write gives one warning.
    if (r->WarnOnce(std::string("kind:") + std::string(name)))
      Log::Warningf("Animator on {}: parameter \"{}\" is not a {}; {} refused", Object().name, name, kind,
                    forWriting ? "setting it" : "reading it");
    return nullptr;
  }
  if (r->WarnOnce(std::string("param:") + std::string(name)))
    Log::Warningf("Animator on {}: no parameter \"{}\"", Object().name, name);
  return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!IsFinite(value)) {
    Log::Warningf("Animator on {}: float \"{}\" = {} refused", Object().name, name, value);
    return;
  }
  if (Param* p = FindParam(name, true, "float")) p->value = value;
}

void Animator::SetInt(std::string_view name, int value) {
  if (Param* p = FindParam(name, true, "int")) p->value = static_cast<float>(value);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, true, "bool")) p->value = value ? 1 : 0;
}

void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true, "trigger")) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true, "trigger")) p->value = 0;
}

float Animator::GetFloat(std::string_view name) const {
  Param* p = FindParam(name, false, "float");
  return p ? p->value : 0;
}

int Animator::GetInt(std::string_view name) const {
  Param* p = FindParam(name, false, "int");
  return p ? static_cast<int>(p->value) : 0;
}

bool Animator::GetBool(std::string_view name) const {
  Param* p = FindParam(name, false, "bool");
  return p && p->value != 0;
}

bool Animator::HasParameter(std::string_view name) const {
  Runtime* r = Ready();
  return r && std::any_of(r->params.begin(), r->params.end(), [&](const Param& p) { return p.name == name; });
}

// ---------------------------------------------------------------- states

int Animator::LayerCount() const {
  Runtime* r = Ready();
  return r ? static_cast<int>(r->layers.size()) : 0;
}

// An index that passes also proves that Ready() is not null, as LayerCount() is 0 without a
// runtime; the callers below dereference it on that ground.
int Animator::CheckedLayer(int layer) const {
  if (layer >= 0 && layer < LayerCount()) return layer;
  if (controller) Log::Warningf("Animator on {}: no layer {}", Object().name, layer);
  return -1;
}

int Animator::CheckedState(const Runtime& r, int layer, std::string_view state) const {
  int index = r.StateIndex(r.layers[layer], state);
  if (index < 0) Log::Warningf("Animator on {}: no state \"{}\" on layer {}", Object().name, state, layer);
  return index;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (CheckedLayer(layer) < 0) return;
  Runtime& r = *Ready();
  Runtime::Layer& l = r.layers[layer];
  int index = CheckedState(r, layer, state);
  if (index < 0) return;
  if (!IsFinite(normalizedTime)) normalizedTime = 0;
  const AnimationClip* clip = l.states[index].source->clip.get();
  double length = clip ? clip->Length() : 0;
  // Clip-relative time becomes seconds: 0.5 on a 2 s clip enters at 1 s, and 1.5 at 3 s, since
  // only the lower end is clamped. With no clip, or one of length 0, the time is 0.
  r.Enter(l, {index, std::max(0.0f, normalizedTime) * length, true});
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  if (CheckedLayer(layer) < 0) return;
  Runtime& r = *Ready();
  Runtime::Layer& l = r.layers[layer];
  int index = CheckedState(r, layer, state);
  if (index < 0) return;
  // With A fading to B, a request for C makes B current and fades from there. The name has been
  // checked by now, so an unknown state leaves the running fade alone.
  if (l.next.state >= 0) r.Enter(l, l.next);  // a fade in progress lands first
  Runtime::Transition t{index, {}, false, 0, IsFinite(seconds) ? std::max(seconds, 0.0f) : 0, true};
  r.StartTransition(l, t);
}

std::string_view Animator::CurrentState(int layer) const {
  if (CheckedLayer(layer) < 0) return {};
  const Runtime::Layer& l = Ready()->layers[layer];
  // The view points into the state's own name; copy it to keep it past a controller change.
  return l.current.state < 0 ? std::string_view() : l.states[l.current.state].source->name;
}

const AnimationClip* Animator::CurrentClip(int layer) const {
  if (CheckedLayer(layer) < 0) return nullptr;
  const Runtime::Layer& l = Ready()->layers[layer];
  // Ready() has just brought runtime_.value up to date, so the layer belongs to this same runtime.
  return runtime_.value->ClipOf(l, l.current);
}

std::string_view Animator::NextState(int layer) const {
  if (CheckedLayer(layer) < 0) return {};
  const Runtime::Layer& l = Ready()->layers[layer];
  return l.next.state < 0 ? std::string_view() : l.states[l.next.state].source->name;
}

bool Animator::IsInTransition(int layer) const {
  if (CheckedLayer(layer) < 0) return false;
  return Ready()->layers[layer].next.state >= 0;
}

float Animator::NormalizedTime(int layer) const {
  // A refused layer also gives 0, the same value as a clip at its start.
  if (CheckedLayer(layer) < 0) return 0;
  const Runtime::Layer& l = Ready()->layers[layer];
  return static_cast<float>(runtime_.value->NormalizedTime(l, l.current));
}

}  // namespace kb
