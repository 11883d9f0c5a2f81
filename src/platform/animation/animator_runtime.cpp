/*
 * Compiles a shared controller into indices for one object, then steps it frame by frame. The
 * constructor builds parameters, layers and bindings, and Resolve ties the bindings to live
 * objects and components. Advance moves the play times, gathers events, takes transitions and
 * blends the sampled curves layer by layer into finalValue. Write then copies the touched values
 * to the tree; it is a separate call and must come before the next Advance, which empties that
 * list. Plain pointers into states and clips stay valid because the runtime holds the controller.
 */
#include "platform/animation/animator_runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {
// A frame long enough to pass a looping clip more often than this sends each event at most this
// many times: a runaway speed should not flood the message system.
constexpr int kMaxEventPassesPerFrame = 8;

// NaN, infinity and anything below the minimum give the fallback. With fallback 1 and minimum 0, a
// speed of -2 becomes 1, while 0 passes.
float Repaired(float value, float fallback, float minimum, const char* what, std::string_view owner) {
  if (IsFinite(value) && value >= minimum) return value;
  Log::Warningf("Animator: {} of \"{}\" is {}; using {}", what, owner, value, fallback);
  return fallback;
}

float ReadTransform(const SceneObject& o, TransformChannel channel) {
  switch (channel) {
    case TransformChannel::PositionX:
      return o.LocalPosition().x;
    case TransformChannel::PositionY:
      return o.LocalPosition().y;
    case TransformChannel::Angle:
      return o.LocalAngle();
    case TransformChannel::ScaleX:
      return o.LocalScale().x;
    case TransformChannel::ScaleY:
      return o.LocalScale().y;
  }
  return 0;
}

// A channel is one number of a vector, so the others are read back and kept; tracks on PositionX
// and PositionY do not undo each other.
void WriteTransform(SceneObject& o, TransformChannel channel, float value) {
  switch (channel) {
    case TransformChannel::PositionX: {
      Vec3 p = o.LocalPosition();
      o.SetLocalPosition({value, p.y, p.z});
      break;
    }
    case TransformChannel::PositionY: {
      Vec3 p = o.LocalPosition();
      o.SetLocalPosition({p.x, value, p.z});
      break;
    }
    case TransformChannel::Angle:
      o.SetLocalAngle(value);
      break;
    case TransformChannel::ScaleX: {
      Vec3 s = o.LocalScale();
      o.SetLocalScale({value, s.y, s.z});
      break;
    }
    case TransformChannel::ScaleY: {
      Vec3 s = o.LocalScale();
      o.SetLocalScale({s.x, value, s.z});
      break;
    }
  }
}
}  // namespace

// ---------------------------------------------------------------- compiling the controller

Animator::Runtime::Runtime(ControllerRef shared, const SceneObject& owner) : controller(std::move(shared)) {
  // Parameters come first: conditions are compiled to indices into this list, so its order must
  // not change afterwards.
  for (const AnimatorParameter& p : controller->parameters) {
    bool duplicate =
        std::any_of(params.begin(), params.end(), [&](const Param& q) { return q.name == p.name; });
    if (duplicate) {
      Log::Warningf("Animator on {}: parameter \"{}\" is declared twice; the first stays", owner.name,
                    p.name);
      continue;
    }
    float value = IsFinite(p.defaultValue) ? p.defaultValue : 0;
    if (p.type == ParameterType::Int) value = std::round(value);
    if (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) value = value != 0 ? 1 : 0;
    params.push_back({p.name, p.type, value});
  }
  // Needs the parameters and the layer's states in place, since it looks both up by name. One
  // unknown parameter drops the whole transition: leaving out just that condition would let it
  // fire more easily than declared.
  auto compileTransitions = [&](const Layer& layer, const std::vector<AnimatorTransition>& source,
                                std::string_view from) {
    std::vector<Transition> out;
    for (const AnimatorTransition& t : source) {
      int to = StateIndex(layer, t.to);
      if (to < 0) {
        Log::Warningf("Animator on {}: transition from \"{}\" to unknown state \"{}\" dropped", owner.name,
                      from, t.to);
        continue;
      }
      Transition compiled{to,
                          {},
                          t.hasExitTime,
                          Repaired(t.exitTime, 1, 0, "exit time", from),
                          Repaired(t.duration, 0, 0, "transition duration", from),
                          t.canTransitionToSelf};
      bool usable = true;
      for (const AnimatorCondition& c : t.conditions) {
        auto it =
            std::find_if(params.begin(), params.end(), [&](const Param& p) { return p.name == c.parameter; });
        if (it == params.end()) {
          Log::Warningf("Animator on {}: transition from \"{}\" tests unknown parameter \"{}\"; dropped",
                        owner.name, from, c.parameter);
          usable = false;
          break;
        }
        compiled.conditions.push_back({static_cast<int>(it - params.begin()), c.mode, c.threshold});
      }
      if (usable) out.push_back(std::move(compiled));
    }
    return out;
  };
  for (const AnimatorLayer& source : controller->layers) {
    Layer& layer = layers.emplace_back();
    layer.weight = IsFinite(source.weight) ? Clamp01(source.weight) : 1;
    // The first pass lists the states, the second compiles their transitions, because a transition
    // may name a state declared further down.
    for (const AnimatorState& s : source.states)
      layer.states.push_back({&s, Repaired(s.speed, 1, 0, "speed", s.name), {}, {}});
    for (size_t i = 0; i < source.states.size(); i++)
      layer.states[i].transitions =
          compileTransitions(layer, source.states[i].transitions, source.states[i].name);
    layer.anyState = compileTransitions(layer, source.anyStateTransitions, "any state");
    int first = source.defaultState.empty() ? 0 : StateIndex(layer, source.defaultState);
    if (first < 0) {
      Log::Warningf("Animator on {}: default state \"{}\" unknown; the first state plays", owner.name,
                    source.defaultState);
      first = 0;
    }
    // A layer without states keeps current.state at -1, and Advance skips it.
    if (!layer.states.empty()) layer.current = {first, 0};
  }
  // One binding per distinct driven value across every clip of every layer.
  for (Layer& layer : layers)
    for (State& s : layer.states) {
      if (!s.source->clip) continue;
      // trackBindings runs parallel to the clip's tracks, and AddState relies on that. Clips with
      // the same target share one index, so both sides of a cross-fade add into one slot.
      for (const Track& track : s.source->clip->Tracks()) {
        auto same = std::find_if(bindings.begin(), bindings.end(),
                                 [&](const Binding& b) { return b.target->SameAs(track.target); });
        int index = static_cast<int>(same - bindings.begin());
        if (same == bindings.end()) bindings.push_back({&track.target});
        s.trackBindings.push_back(index);
      }
    }
  size_t n = bindings.size();
  finalValue.assign(n, 0);
  layerValue.assign(n, 0);
  finalStamp.assign(n, 0);
  layerStamp.assign(n, 0);
  layerSides.assign(n, 0);
  Resolve(owner);
}

int Animator::Runtime::StateIndex(const Layer& layer, std::string_view name) const {
  for (size_t i = 0; i < layer.states.size(); i++)
    if (layer.states[i].source->name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::Runtime::WarnOnce(std::string_view name) {
  if (std::find(warnedNames.begin(), warnedNames.end(), name) != warnedNames.end()) return false;
  warnedNames.emplace_back(name);
  return true;
}

// ---------------------------------------------------------------- binding to the tree

void Animator::Runtime::Resolve(const SceneObject& owner) {
  hierarchyVersion = World::Get().HierarchyVersion();
  // Several tracks may drive one component; this list keeps prepare to one run per component and
  // function in a call.
  std::vector<std::pair<Handle, void (*)(Component&)>> prepared;
  for (Binding& b : bindings) {
    const TrackTarget& target = *b.target;
    SceneObject* o = owner.FindPath(target.path);
    Component* c = nullptr;
    if (o && target.property) c = target.property->find(*o);
    bool found = o && (!target.property || c);
    if (!found) {
      // A path that vanished later (a torn-off limb) is expected; one missing from the start is not.
      if (!b.everBound && WarnOnce("path:" + target.path))
        Log::Warningf("Animator on {}: nothing to animate at \"{}\"", owner.name, target.path);
      // AddState skips the binding from now on, but restValue and everBound survive in case a
      // later Resolve finds the path again.
      b.bound = false;
      continue;
    }
    b.object = o->Self();
    b.component = Ref<Component>(c);
    if (c && target.property->prepare) {
      std::pair<Handle, void (*)(Component&)> key{c->GetHandle(), target.property->prepare};
      if (std::find(prepared.begin(), prepared.end(), key) == prepared.end()) {
        target.property->prepare(*c);
        prepared.push_back(key);
      }
    }
    // Read on the first binding only, after prepare. Reading it again later could take a value the
    // animation had already moved as the one to fade from.
    if (!b.everBound) b.restValue = c ? target.property->get(*c) : ReadTransform(*o, target.channel);
    b.everBound = true;
    b.bound = true;
  }
}

// ---------------------------------------------------------------- time and transitions

const AnimationClip* Animator::Runtime::ClipOf(const Layer& layer, const Play& play) const {
  if (play.state < 0) return nullptr;
  return layer.states[play.state].source->clip.get();
}

// Counts passes too: 3 seconds into a clip of length 2 gives 1.5. A state without a clip gives 1,
// so the default exit time of 1 is reached straight away.
double Animator::Runtime::NormalizedTime(const Layer& layer, const Play& play) const {
  const AnimationClip* clip = ClipOf(layer, play);
  if (!clip || clip->Length() <= 0) return 1;  // a pose, or nothing: done at once
  return play.time / clip->Length();
}

// Keeps the time and fresh flag it is given, so a state that has faded in goes on from the time it
// reached instead of starting again.
void Animator::Runtime::Enter(Layer& layer, Play play) {
  layer.current = play;
  layer.next = {};
  layer.fadeElapsed = layer.fadeDuration = 0;
}

// Spends the triggers before the switch. Parameters are shared by the layers: a trigger taken by
// an earlier layer is no longer set for a later one in that frame.
void Animator::Runtime::StartTransition(Layer& layer, const Transition& t) {
  for (const Condition& c : t.conditions)
    if (params[c.param].type == ParameterType::Trigger) params[c.param].value = 0;
  // A zero duration must not become a running fade, because SampleLayer divides by it.
  if (t.duration <= 0) {
    Enter(layer, {t.to, 0, true});
    return;
  }
  layer.next = {t.to, 0, true};
  layer.fadeElapsed = 0;
  layer.fadeDuration = t.duration;
}

bool Animator::Runtime::ConditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    float v = params[c.param].value;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = v != 0;
        break;
      case ConditionMode::IfNot:
        holds = v == 0;
        break;
      case ConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case ConditionMode::Less:
        holds = v < c.threshold;
        break;
      case ConditionMode::Equals:
        holds = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::Runtime::ExitTimeReached(const Layer& layer, const Transition& t) const {
  if (!t.hasExitTime) return true;
  double n = NormalizedTime(layer, layer.current);
  const AnimationClip* clip = ClipOf(layer, layer.current);
  // Here the fraction of the current pass counts: with exitTime 0.75, n = 2.3 gives 0.3 and waits,
  // n = 2.8 gives 0.8 and passes.
  if (clip && clip->Loops() && t.exitTime < 1) return n - std::floor(n) >= t.exitTime;
  return n >= t.exitTime;
}

const Animator::Runtime::Transition* Animator::Runtime::PickTransition(Layer& layer) {
  for (const Transition& t : layer.anyState) {
    // Without this, a bool that stays set would restart its own target state frame after frame.
    if (t.to == layer.current.state && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t) && ExitTimeReached(layer, t)) return &t;
  }
  if (layer.current.state < 0) return nullptr;
  for (const Transition& t : layer.states[layer.current.state].transitions)
    if (ConditionsHold(t) && ExitTimeReached(layer, t)) return &t;
  return nullptr;
}

// Events happen at instants of the state's own time: in a clip of length L, an event at e of pass k
// happens at kL + e (every pass for a looping clip, pass 0 only otherwise). A frame sends those at
// instants in (from, to], and [from, to] on the state's first frame so that events at its start
// are sent on entry. Each event thus fires once per pass, as soon as its time is reached, also when
// a frame skips past it; at a loop's wrap the end of one pass and the start of the next both fire.
void Animator::Runtime::CollectEvents(const Layer& layer, const Play& play, double from, double to) {
  const AnimationClip* clip = ClipOf(layer, play);
  // A fresh play passes even with no time elapsed, so an event at 0 is sent on entering a state
  // whose speed is 0.
  if (!clip || clip->Events().empty() || to < from || (to == from && !play.fresh)) return;
  double length = clip->Length();
  bool loops = clip->Loops();
  // Starts one pass early, because an event at the clip's very end falls where the next pass
  // starts. With length 2, from 3.9 and to 4.1, passes 0 to 2 are tried: an event at 2 in pass 1
  // and one at 0 in pass 2 both land on 4.
  int firstPass = loops ? std::max(0, static_cast<int>(std::floor(from / length)) - 1) : 0;
  int lastPass = loops ? static_cast<int>(std::floor(to / length)) : 0;
  // Passes beyond the cap are dropped, not postponed: the next frame begins at `to`.
  lastPass = std::min(lastPass, firstPass + kMaxEventPassesPerFrame);
  for (int pass = firstPass; pass <= lastPass; pass++)
    for (const AnimationEvent& e : clip->Events()) {
      double instant = pass * length + e.time;
      bool started = instant > from || (play.fresh && instant >= from);
      if (started && instant <= to) events.push_back({&e});
    }
}

// Times move first, then a finished fade ends, then a new transition is sought, then the layer is
// sampled. A state entered by that transition is sampled at time 0 and starts moving on the next
// call, which also sends the events at its start. Events are appended, so the caller has to empty
// the list.
void Animator::Runtime::Advance(float seconds) {
  frameStamp++;
  finalTouched.clear();
  for (Layer& layer : layers) {
    if (layer.current.state < 0) continue;
    auto advance = [&](Play& play) {
      double from = play.time;
      play.time += seconds * layer.states[play.state].speed;
      CollectEvents(layer, play, from, play.time);
      play.fresh = false;
    };
    advance(layer.current);
    // Both sides of a fade keep running, so the state being left still sends events. The fade
    // counts plain seconds, not the states' speeds.
    if (layer.next.state >= 0) {
      advance(layer.next);
      layer.fadeElapsed += seconds;
      if (layer.fadeElapsed >= layer.fadeDuration) Enter(layer, layer.next);
    }
    if (layer.next.state < 0)
      if (const Transition* t = PickTransition(layer)) StartTransition(layer, *t);
    SampleLayer(layer);
  }
}

// ---------------------------------------------------------------- sampling

void Animator::Runtime::AddState(const Layer& layer, const Play& play, float weight, uint8_t side) {
  const AnimationClip* clip = ClipOf(layer, play);
  if (!clip) return;
  double length = clip->Length();
  // play.time grows past the clip's end, so it is brought back here: 5 seconds in a clip of length
  // 2 sample at 1 when it loops, and at the held end, 2, when it does not.
  double t = play.time;
  if (clip->Loops())
    t = std::fmod(t, length);
  else
    t = std::min(t, length);
  const std::vector<int>& map = layer.states[play.state].trackBindings;
  std::span<const Track> tracks = clip->Tracks();
  for (size_t i = 0; i < tracks.size(); i++) {
    int b = map[i];
    if (!bindings[b].bound) continue;
    // The first contribution in a pass clears the slot; the other side of a fade then adds to it.
    if (layerStamp[b] != layerPass) {
      layerStamp[b] = layerPass;
      layerValue[b] = 0;
      layerSides[b] = 0;
      layerTouched.push_back(b);
    }
    layerValue[b] += weight * tracks[i].curve.Evaluate(static_cast<float>(t));
    layerSides[b] |= side;
  }
}

void Animator::Runtime::SampleLayer(const Layer& layer) {
  constexpr uint8_t kCurrent = 1, kNext = 2;
  layerPass++;
  layerTouched.clear();
  bool fading = layer.next.state >= 0;
  float w = fading ? Clamp01(layer.fadeElapsed / layer.fadeDuration) : 0;
  AddState(layer, layer.current, 1 - w, kCurrent);
  if (fading) AddState(layer, layer.next, w, kNext);
  for (int b : layerTouched) {
    // What this layer blends over: the layers below, else the value at rest.
    bool below = finalStamp[b] == frameStamp;
    float base = below ? finalValue[b] : bindings[b].restValue;
    float v = layerValue[b];
    // A side that does not drive this value gives its share to the base, so the weights still add
    // up to 1. With w = 0.25, base 10 and the next state alone driving 20, v is 5 + 7.5 = 12.5.
    if (!(layerSides[b] & kCurrent)) v += (1 - w) * base;
    if (fading && !(layerSides[b] & kNext)) v += w * base;
    if (!below) {
      finalStamp[b] = frameStamp;
      finalTouched.push_back(b);
    }
    // Over a base of 10, a v of 20 at layer weight 0.5 gives 15, which is the base for the layers
    // above.
    finalValue[b] = base + (v - base) * layer.weight;
  }
}

void Animator::Runtime::Write() {
  // Bindings that no clip drove this frame are not in the list and stay as they are. A value that
  // is not finite is left out, and an object or component that has gone since Resolve is skipped.
  for (int b : finalTouched) {
    Binding& binding = bindings[b];
    float v = finalValue[b];
    if (!IsFinite(v)) continue;
    if (binding.target->property) {
      if (Component* c = binding.component.Get()) binding.target->property->set(*c, v);
    } else if (SceneObject* o = binding.object.Get()) {
      WriteTransform(*o, binding.target->channel, v);
    }
  }
}

}  // namespace kb
