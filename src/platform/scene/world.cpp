/*
 * Runs the scene model: it creates, clones and destroys objects, calls component callbacks,
 * resumes routines and loads scenes. Frame advances the clock, runs as many fixed physics steps as
 * have come due, then the per-frame callbacks, timed messages, routines and engine systems in a
 * set order. Destruction is put off: Destroy marks and queues, and FlushDestroys frees after each
 * physics step, at the end of a frame and around scene changes. Callbacks may change the lists
 * being walked, so loops work on copies or fixed counts, and look each Ref up again before use.
 */
#include "platform/scene/world.h"

#include <cxxabi.h>

#include <chrono>

#include <typeinfo>

#include "platform/scene/log.h"

namespace kb {

namespace {
std::string TypeName(const Component& c) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(c).name();
  // The demangler allocates its result with malloc, so it is released with free; after a failure
  // it is null, which free accepts.
  std::free(demangled);
  return name;
}

// Pre-order walk of a tree, inactive parts included.
void Collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
  out.push_back(&o);
  for (const Ref<SceneObject>& c : o.Children())
    if (const SceneObject* child = c.Get()) Collect(*child, out);
}
}  // namespace

void LogCallbackException(const Component& c, const char* what, const char* message) {
  const SceneObject* o = c.ObjectRef().Get();
  Log::Exception(fmt::format("{} in {} of {} on \"{}\"", message, what, TypeName(c), o ? o->name : "?"));
}

World& World::Get() {
  static World world;
  return world;
}

World::World() = default;

// ---------------------------------------------------------------- objects

Ref<SceneObject> World::Create(std::string name, Ref<SceneObject> parent) {
  Handle h = Registry::Allocate();
  auto owned = std::make_unique<SceneObject>(std::move(name));
  SceneObject* o = owned.get();
  Registry::Place(h, std::move(owned));
  liveObjects_++;
  SceneObject::NoteSceneChange();
  if (SceneObject* p = parent.Get()) {
    o->parent_ = parent;
    p->children_.push_back(o->Self());
    hierarchyVersion_++;
    // A child made under a dormant or persistent parent takes on both flags, so a template can be
    // built up piece by piece without any part of it waking.
    o->dormant_ = p->dormant_;
    o->persistent_ = p->persistent_;
  } else {
    AddRoot(*o);
  }
  o->UpdateActiveInHierarchy();
  return o->Self();
}

Ref<SceneObject> World::CreateDormant(std::string name) {
  Ref<SceneObject> root = Create(std::move(name));
  // Create has already worked out activity without these flags, so it is worked out again once
  // they are set.
  root->dormant_ = true;
  root->persistent_ = true;
  root->UpdateActiveInHierarchy();
  return root;
}

// Turns the given tree itself into a template, without copying it. Components that were running
// get OnDisable and lose their routines, but they are not destroyed.
Template World::MakeTemplate(Ref<SceneObject> root) {
  std::vector<const SceneObject*> tree;
  Collect(*root, tree);
  for (const SceneObject* o : tree) {
    auto* m = const_cast<SceneObject*>(o);
    // Read before the update overwrites it: components are switched off only on objects that were
    // active until now.
    bool was = m->activeInHierarchy_;
    m->dormant_ = true;
    m->persistent_ = true;
    m->UpdateActiveInHierarchy();
    SceneObject::NoteSceneChange();
    if (was)
      for (const Ref<Component>& c : m->components_)
        if (Component* comp = c.Get()) {
          NotifyEnable(*comp, false);
          StopRoutinesOf(*comp);
        }
  }
  return Template(root);
}

Ref<SceneObject> World::Instantiate(const SceneObject& source, Ref<SceneObject> parent) {
  Ref<SceneObject> clone = Instantiate(source, parent, Vec3(0), Quat(1, 0, 0, 0));
  // The clone takes the source's local pose, not its world pose, so under a different parent it
  // can end up elsewhere in the world.
  clone->localPosition_ = source.localPosition_;
  clone->localRotation_ = source.localRotation_;
  clone->MarkDirty();
  SceneObject::NoteSceneChange();
  return clone;
}

// Clones a tree in three passes: allocate handles, copy objects and components with their refs
// remapped, then link the root and wake the tree. Position and rotation are in world space.
Ref<SceneObject> World::Instantiate(const SceneObject& source, Ref<SceneObject> parent, Vec3 position,
                                    Quat rotation) {
  std::vector<const SceneObject*> tree;
  Collect(source, tree);

  // Allocate every handle of the clone first, so that refs copied below can be remapped into it.
  CloneRemap remap;
  for (const SceneObject* o : tree) {
    // An object with one child and one component on each yields four pairs here. The copying pass
    // relies on every source handle having its pair.
    remap.Add(o->GetHandle(), Registry::Allocate());
    for (const Ref<Component>& c : o->components_) remap.Add(c.GetHandle(), Registry::Allocate());
  }
  std::vector<SceneObject*> clones;
  {
    CloneRemap::Scope scope(remap);
    for (const SceneObject* o : tree) {
      auto copy = std::make_unique<SceneObject>(*o);
      clones.push_back(copy.get());
      Registry::Place(remap.Map(o->GetHandle()), std::move(copy));
      for (const Ref<Component>& c : o->components_) {
        const Component& original = *c;
        // clone_ was stored when the component was added and copy-constructs its concrete type, so
        // a copy made through the base reference keeps its derived part.
        Registry::Place(remap.Map(c.GetHandle()), std::unique_ptr<Component>(original.clone_(original)));
      }
    }
  }
  liveObjects_ += clones.size();
  SceneObject::NoteSceneChange();

  // Collect lists the source first, so the first clone is the root.
  SceneObject& root = *clones.front();
  root.name += "(Clone)";
  // The source's parent lies outside the cloned tree and has no pair in the remap, so the copied
  // ref must be cleared or replaced.
  root.parent_ = {};
  for (SceneObject* o : clones) {
    // The flags came along with the copy. Clones of a template must lose them to be able to run,
    // and the copied world pose no longer holds.
    o->dormant_ = false;
    o->persistent_ = false;
    o->dirty_ = true;
  }
  if (SceneObject* p = parent.Get()) {
    root.parent_ = parent;
    p->children_.push_back(root.Self());
    hierarchyVersion_++;
    root.dormant_ = p->dormant_;
  } else {
    AddRoot(root);
  }
  // These setters take world values, so the parent must be linked before they run.
  root.SetRotation(rotation);
  root.SetPosition(position);
  // The list has parents before children, so each object is updated after the one above it.
  for (SceneObject* o : clones) o->UpdateActiveInHierarchy();
  // Comes last, so that OnCreate finds the whole tree in place, posed and with its activity
  // settled.
  RunCreate(root);
  return root.Self();
}

void World::RunCreate(SceneObject& o) {
  // Components below an inactive object are left uncreated; SetActiveTree creates them when the
  // object first becomes active.
  if (!o.activeInHierarchy_) return;
  // Copied because OnCreate may add or remove components while the loop runs; the same goes for
  // the children below.
  auto components = o.components_;
  for (const Ref<Component>& c : components)
    if (Component* comp = c.Get(); comp && !comp->created_.value) Create(*comp);
  auto children = o.children_;
  for (const Ref<SceneObject>& child : children)
    if (SceneObject* c = child.Get()) RunCreate(*c);
}

// Must run once per component, since a second entry would make Dispatch call it twice. Entries are
// not removed on destruction; Dispatch drops them when it meets a dead ref.
void World::Register(Component& c) {
  Ref<Component> ref(&c);
  if (c.callbacks_ & kOnFrame) onFrame_.push_back(ref);
  if (c.callbacks_ & kOnLateFrame) onLateFrame_.push_back(ref);
  if (c.callbacks_ & kOnPhysicsStep) onPhysicsStep_.push_back(ref);
}

void World::Create(Component& c) {
  // Set before OnCreate, so that a callback that changes activity does not create the component a
  // second time.
  c.created_.value = true;
  c.creationOrder_ = ++creationCounter_;
  Register(c);
  Guard(c, "OnCreate", [&] { c.OnCreate(); });
  // Checked after OnCreate, which may have disabled the component or deactivated its object.
  if (c.enabled_ && c.IsActiveAndEnabled()) NotifyEnable(c, true);
}

// Keeps OnEnable and OnDisable strictly alternating: a repeated request does nothing. The flag
// flips before the callback, so a nested call already sees the new state.
void World::NotifyEnable(Component& c, bool enable) {
  if (enable && !c.enableNotified_.value) {
    c.enableNotified_.value = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    // A component enabled, disabled and enabled again before its start is queued twice; RunStarts
    // skips the second entry through started_.
    if (!c.started_.value) pendingStart_.push_back(Ref<Component>(&c));
  } else if (!enable && c.enableNotified_.value) {
    c.enableNotified_.value = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::SetActiveTree(SceneObject& o, bool wasActive) {
  o.UpdateActiveInHierarchy();
  bool now = o.activeInHierarchy_;
  if (now != wasActive) {
    auto components = o.components_;
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      if (now && !c->created_.value) {
        // Create sends OnEnable itself, so a component activated for the first time must not go
        // through the other branch as well.
        Create(*c);
      } else if (c->created_.value && c->enabled_) {
        NotifyEnable(*c, now);
        if (!now) StopRoutinesOf(*c);
      }
    }
  }
  auto children = o.children_;
  // The child's activity is read before the call updates it, so it arrives as the old state. A
  // child that is inactive by itself sees no change and gets no callbacks.
  for (const Ref<SceneObject>& child : children)
    if (SceneObject* c = child.Get()) SetActiveTree(*c, c->activeInHierarchy_);
}

void World::Destroy(Ref<SceneObject> object) {
  SceneObject* o = object.Get();
  if (!o || o->destroyPending_) return;
  // The object stays alive and usable until the next flush; the mark makes further requests
  // harmless.
  o->destroyPending_ = true;
  destroyObjects_.push_back(object);
}

void World::Destroy(Ref<Component> component) {
  Component* c = component.Get();
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;  // searches skip it from now on: a change of the component list
  SceneObject::NoteSceneChange();
  destroyComponents_.push_back(component);
}

void World::KeepAcrossScenes(SceneObject& root) {
  std::vector<const SceneObject*> tree;
  // DoLoadScene checks the flag on roots only, so the whole tree is marked from its top, whichever
  // of its objects was passed.
  Collect(root.Root(), tree);
  for (const SceneObject* o : tree) const_cast<SceneObject*>(o)->persistent_ = true;
}

void World::AddRoot(SceneObject& o) {
  roots_.push_back(o.Self());
}
void World::RemoveRoot(SceneObject& o) {
  std::erase(roots_, o.Self());
}

SceneObject* World::Find(std::string_view name) const {
  std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
    // An inactive object hides its whole subtree. Otherwise the first match in depth-first order
    // wins, root by root.
    if (!o.activeInHierarchy_) return nullptr;
    if (o.name == name) return &o;
    for (const Ref<SceneObject>& c : o.children_)
      if (SceneObject* child = c.Get())
        if (SceneObject* found = search(*child)) return found;
    return nullptr;
  };
  for (const Ref<SceneObject>& r : roots_)
    if (SceneObject* root = r.Get())
      if (SceneObject* found = search(*root)) return found;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(Tag tag) const {
  std::vector<SceneObject*> out;
  std::function<void(SceneObject&)> search = [&](SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    if (o.tag == tag) out.push_back(&o);
    for (const Ref<SceneObject>& c : o.children_)
      if (SceneObject* child = c.Get()) search(*child);
  };
  for (const Ref<SceneObject>& r : roots_)
    if (SceneObject* root = r.Get()) search(*root);
  return out;
}

// ---------------------------------------------------------------- destroying

void World::FlushDestroys() {
  // OnDisable and OnDestroy may queue more destroys. They land in the emptied member lists and are
  // handled by another round.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const Ref<Component>& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(*c);

    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (const Ref<SceneObject>& ref : objects) {
      SceneObject* o = ref.Get();
      if (!o) continue;  // went with an ancestor
      std::vector<Handle> freed;
      DestroyTree(*o, freed);
      SceneObject::NoteSceneChange();
      if (SceneObject* p = o->parent_.Get()) {
        std::erase(p->children_, o->Self());
        hierarchyVersion_++;
      } else
        RemoveRoot(*o);
      // Backwards, so components go before their object and children before their parent. The
      // object itself is freed here, so its parent link had to be used first.
      for (auto it = freed.rbegin(); it != freed.rend(); ++it) Registry::Free(*it);
    }
  }
}

// Runs the tree's OnDisable and OnDestroy while the whole tree still exists, then lists its handles.
void World::DestroyTree(SceneObject& o, std::vector<Handle>& freed) {
  std::vector<const SceneObject*> tree;
  Collect(o, tree);
  for (const SceneObject* node : tree) {
    for (const Ref<Component>& ref : node->components_) {
      Component* c = ref.Get();
      if (!c) continue;
      c->destroyPending_ = true;
      NotifyEnable(*c, false);
      StopRoutinesOf(*c);
      // A component whose object was never active got no OnCreate, so it gets no OnDestroy either.
      if (c->created_.value) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  for (const SceneObject* node : tree) {
    freed.push_back(node->GetHandle());
    for (const Ref<Component>& ref : node->components_) freed.push_back(ref.GetHandle());
  }
  liveObjects_ -= tree.size();
}

void World::DestroyComponentNow(Component& c) {
  NotifyEnable(c, false);
  StopRoutinesOf(c);
  if (c.created_.value) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  // Taken off the object's list before the handle is freed, so the list keeps no dead ref.
  if (SceneObject* o = c.object_.Get()) std::erase(o->components_, Ref<Component>(&c));
  SceneObject::NoteSceneChange();
  Registry::Free(c.GetHandle());
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  // Release hands over the coroutine frame, so from here on each way out must either store the
  // handle or destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  RoutineId id = nextRoutineId_++;
  // A disabled component may still start a routine as long as its object is active.
  if (!owner.IsActiveAndEnabled() && !(owner.object_ && owner.object_->activeInHierarchy_)) {
    h.destroy();  // an inactive object runs nothing
    return 0;
  }
  routines_.push_back({Ref<Component>(&owner), h, id});
  h.promise().lastFrame = UINT64_MAX;
  // Runs at once to its first wait.
  size_t index = routines_.size() - 1;
  // A copy, because the routine may start others, and growing routines_ would leave a reference
  // into it dangling.
  RoutineEntry entry = routines_[index];
  if (!Resume(entry)) ForgetRoutine(id);
  return id;
}

// Resumes one routine; false once it has finished (its frame is destroyed then).
bool World::Resume(RoutineEntry& e) {
  Routine::promise_type& p = e.handle.promise();
  p.lastFrame = time.frameCount;
  RoutineId outer = runningRoutine_;
  // Saved and restored because routines nest: one may start another, which runs at once inside it.
  // SweepRoutines uses the id to avoid destroying a frame that is executing.
  runningRoutine_ = e.id;
  e.handle.resume();
  runningRoutine_ = outer;
  if (p.error) {
    Component* c = e.owner.Get();
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      if (c) LogCallbackException(*c, "a routine", ex.what());
    } catch (...) {
      if (c) LogCallbackException(*c, "a routine", "unknown exception");
    }
    p.error = nullptr;
  }
  if (p.wait.kind == WaitKind::Finished) {
    e.handle.destroy();
    return false;
  }
  // Seconds follow the scaled clock and RealSeconds the unscaled one. A wait of 0.5 begun at time
  // 2.0 is due at 2.5; with timeScale 0 the scaled wait stands still.
  if (p.wait.kind == WaitKind::Seconds) p.resumeAt = time.time + p.wait.seconds;
  if (p.wait.kind == WaitKind::RealSeconds) p.resumeAt = time.unscaledTime + p.wait.seconds;
  return true;
}

void World::ResumeRoutines(WaitKind kind) {
  // While set, SweepRoutines erases no entries, so indices stay valid even when a routine stops
  // others.
  resumingRoutines_ = true;
  // Routines started during this pass lie beyond the count and are not resumed by it.
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); i++) {
    RoutineEntry e = routines_[i];
    if (!e.owner) continue;
    Routine::promise_type& p = e.handle.promise();
    if (p.wait.kind != kind) continue;
    bool due = false;
    switch (kind) {
      case WaitKind::NextFrame:
        // A routine that already ran in this frame, say one started in OnFrame, waits for the next
        // one.
        due = p.lastFrame != time.frameCount;
        break;
      case WaitKind::Seconds:
        due = p.lastFrame != time.frameCount && time.time >= p.resumeAt;
        break;
      case WaitKind::RealSeconds:
        due = p.lastFrame != time.frameCount && time.unscaledTime >= p.resumeAt;
        break;
      case WaitKind::PhysicsStep:
      case WaitKind::EndOfFrame:
        // No frame check here: one frame may hold several physics steps, and a routine waiting for
        // steps runs in each.
        due = true;
        break;
      case WaitKind::Finished:
        break;
    }
    if (!due) continue;
    if (!Resume(e)) ForgetRoutine(e.id);
  }
  resumingRoutines_ = false;
  SweepRoutines();
}

void World::ForgetRoutine(RoutineId id) {
  for (RoutineEntry& e : routines_)
    if (e.id == id) {
      // Resume has already destroyed the frame; clearing the handle keeps the sweep from
      // destroying it again.
      e.handle = {};
      e.owner = {};
    }
}

// Drops routines that finished, were stopped or lost their owner; their frames go with them.
void World::SweepRoutines() {
  std::erase_if(routines_, [this](RoutineEntry& e) {
    if (e.owner) return false;
    // A routine that stops itself is still executing, so its frame is kept until a later sweep
    // finds it suspended.
    if (e.handle && e.id != runningRoutine_) {
      e.handle.destroy();
      e.handle = {};
    }
    return !e.handle && !resumingRoutines_;
  });
}

void World::StopRoutine(RoutineId id) {
  for (RoutineEntry& e : routines_)
    if (e.id == id) e.owner = {};
  SweepRoutines();
}

void World::StopRoutinesOf(const Component& c) {
  for (RoutineEntry& e : routines_)
    if (e.owner.Get() == &c || (e.owner.IsDead() && e.handle)) e.owner = {};
  SweepRoutines();
}

void World::RunInvokes() {
  constexpr int kMaxCatchUp = 1000;
  size_t count = invokes_.size();
  for (size_t i = 0; i < count && i < invokes_.size(); i++) {
    Component* c = invokes_[i].owner.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // Catches up on missed periods: with a period of 0.01 and a frame of 0.05, about five calls
    // are made. The cap bounds the work for tiny periods.
    for (int n = 0; n < kMaxCatchUp && invokes_[i].owner && time.time >= invokes_[i].at; n++) {
      // Entry copied and rescheduled before the call, and indexed afresh each time, because the
      // message may add invokes and move the vector's storage, or cancel this one.
      InvokeEntry entry = invokes_[i];
      if (entry.period <= 0)
        invokes_[i].owner = {};
      else
        invokes_[i].at += entry.period;
      c->Call(entry.message);
      if (!invokes_[i].owner.Get()) break;
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.owner; });
}

// ---------------------------------------------------------------- frame

void World::AddSystem(Phase phase, std::function<void()> fn) {
  systems_[phase].push_back(std::move(fn));
}

void World::RunSystems(Phase phase) {
  auto it = systems_.find(phase);
  if (it == systems_.end()) return;
  for (auto& fn : it->second) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(fmt::format("{} in an engine system", e.what()));
    }
  }
}

void World::RunStarts() {
  // OnStart may enable further components, which queue up again, so this repeats until none are
  // left.
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (const Ref<Component>& ref : pending) {
      Component* c = ref.Get();
      // A component that is inactive now is dropped from the queue. It is not lost: started_ stays
      // false, so NotifyEnable queues it again when it is next enabled.
      if (!c || c->started_.value || !c->created_.value || !c->IsActiveAndEnabled()) continue;
      c->started_.value = true;
      Guard(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
}

void World::Dispatch(uint32_t callback, void (Component::*method)()) {
  std::vector<Ref<Component>>& list =
      callback == kOnFrame ? onFrame_ : (callback == kOnLateFrame ? onLateFrame_ : onPhysicsStep_);
  // Components registered during the pass wait for the next one. Dead entries are erased only
  // after the loop, so indices do not shift under it.
  size_t count = list.size();
  bool sawDead = false;
  for (size_t i = 0; i < count; i++) {
    Component* c = list[i].Get();
    if (!c) {
      sawDead = true;
      continue;
    }
    if (!c->started_.value || !c->IsActiveAndEnabled()) continue;
    Guard(*c, callback == kOnFrame ? "OnFrame" : (callback == kOnLateFrame ? "OnLateFrame" : "OnPhysicsStep"),
          [&] { (c->*method)(); });
  }
  if (sawDead) std::erase_if(list, [](const Ref<Component>& r) { return !r; });
}

void World::PhysicsStep() {
  auto wallStart = std::chrono::steady_clock::now();
  RunStarts();
  // Physics callbacks read deltaTime as the fixed step; the frame's own value is put back
  // afterwards.
  float frameDelta = time.deltaTime;
  time.inPhysicsStep = true;
  time.deltaTime = Time::kPhysicsStep;
  Dispatch(kOnPhysicsStep, &Component::OnPhysicsStep);
  RunSystems(Phase::PhysicsStep);
  time.physicsStepCount++;
  ResumeRoutines(WaitKind::PhysicsStep);
  time.inPhysicsStep = false;
  time.deltaTime = frameDelta;
  FlushDestroys();
  time.physicsWallSeconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

// Runs a single step outside the frame loop; the game clock and the frame count do not move.
void World::Step() {
  RunStarts();
  PhysicsStep();
}

void World::Frame(float realSeconds) {
  inFrame_ = true;
  // A long hitch is cut short: 0.25 s counts as 0.1, which at timeScale 1 means about 20 physics
  // steps instead of 50.
  float dt = std::clamp(realSeconds, 0.0f, Time::kMaxFrameTime);
  time.frameCount++;
  time.unscaledDeltaTime = dt;
  time.unscaledTime += dt;
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;

  RunSystems(Phase::Input);
  RunStarts();
  time.physicsAccumulator += time.deltaTime;
  // A frame of 0.016 s with nothing left over runs three steps and keeps 0.001, giving an
  // interpolation of 0.2. The remainder carries over to the next frame.
  while (time.physicsAccumulator >= Time::kPhysicsStep) {
    time.physicsAccumulator -= Time::kPhysicsStep;
    PhysicsStep();
  }
  time.interpolation = static_cast<float>(time.physicsAccumulator / Time::kPhysicsStep);
  // Physics callbacks may have enabled components; starting them here lets them take part in this
  // frame's OnFrame.
  RunStarts();
  Dispatch(kOnFrame, &Component::OnFrame);
  RunInvokes();
  ResumeRoutines(WaitKind::NextFrame);
  ResumeRoutines(WaitKind::Seconds);
  ResumeRoutines(WaitKind::RealSeconds);
  RunSystems(Phase::Animation);
  RunSystems(Phase::Particles);
  Dispatch(kOnLateFrame, &Component::OnLateFrame);
  RunSystems(Phase::Layout);
  RunSystems(Phase::Draw);
  ResumeRoutines(WaitKind::EndOfFrame);
  RunSystems(Phase::FrameEnd);
  FlushDestroys();
  inFrame_ = false;
  // Waits until callbacks, drawing and destruction are done, so a scene is never replaced while
  // this frame is still using it.
  if (!pendingScene_.empty()) DoLoadScene();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder build) {
  scenes_[std::move(name)] = std::move(build);
}

bool World::HasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

void World::LoadScene(std::string name) {
  if (!HasScene(name)) {
    Log::Error(fmt::format("No scene named \"{}\"", name));
    return;
  }
  // During a frame the name only waits, and a later request in the same frame replaces it. An
  // unknown name leaves the current scene untouched.
  pendingScene_ = std::move(name);
  if (!inFrame_) DoLoadScene();
}

void World::DoLoadScene() {
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  auto roots = roots_;
  for (const Ref<SceneObject>& r : roots)
    if (SceneObject* root = r.Get(); root && !root->persistent_) Destroy(r);
  FlushDestroys();
  // A scene left while paused or slowed must not pass its time scale on to the next.
  time.timeScale = 1;
  sceneName_ = name;
  sceneLoads_++;
  // Systems are told once the old scene's objects are gone and before the builder makes new ones.
  RunSystems(Phase::SceneLoaded);
  auto it = scenes_.find(name);
  it->second(*this);
}

// Clears persistent objects and templates too, unlike a scene load. Registered scenes and systems
// stay, and no scene is built until LoadScene is called.
void World::Reset(uint64_t seed) {
  auto roots = roots_;
  for (const Ref<SceneObject>& r : roots) Destroy(r);
  FlushDestroys();
  for (RoutineEntry& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  invokes_.clear();
  pendingStart_.clear();
  onFrame_.clear();
  onLateFrame_.clear();
  onPhysicsStep_.clear();
  pendingScene_.clear();
  sceneName_.clear();
  time = Time{};
  Rng().Seed(seed);
  RunSystems(Phase::SceneLoaded);
}

}  // namespace kb
