// The world: every live scene object, the lifecycle and dispatch of their components, the frame loop,
// routines and scenes. There is one per process (`World::Get()`); scenes are what it loads into it.
//
// Frame: input, starts, physics steps, frame, routines, animation, particles, late frame, layout,
// draw, end-of-frame routines. Physics steps run at Time::kPhysicsStep on scaled time; starts run
// again before each step so that objects made during a frame are started before they are stepped.
// Destroying is deferred to the end of the current step or frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/math/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace kb {

// A dormant object tree, built once by a function of the game's content, and cloned to make objects.
class Template {
 public:
  Template() = default;
  explicit Template(Ref<SceneObject> root) : root_(root) {}
  SceneObject& Root() const { return *root_; }
  Ref<SceneObject> RootRef() const { return root_; }
  explicit operator bool() const { return static_cast<bool>(root_); }
  bool operator==(const Template&) const = default;

 private:
  Ref<SceneObject> root_;
};

// Engine services that run in the frame's phases (physics, animation, drawing, ...).
enum class Phase { Input, PhysicsStep, Animation, Particles, Layout, Draw, SceneLoaded, FrameEnd };

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  static World& Get();

  Time time;

  // ---- objects ----
  Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
  // A new dormant root for building a template; its components run nothing until cloned.
  Ref<SceneObject> CreateDormant(std::string name);
  Template MakeTemplate(Ref<SceneObject> root);  // makes an existing tree dormant
  // Deep-clones any tree (a template or a live object). The clone's root gains "(Clone)" in its name
  // and is placed at the given world position and rotation, under `parent`.
  Ref<SceneObject> Instantiate(const SceneObject& source, Ref<SceneObject> parent, Vec3 position,
                               Quat rotation);
  Ref<SceneObject> Instantiate(const SceneObject& source, Ref<SceneObject> parent = {});
  Ref<SceneObject> Instantiate(const Template& t, Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
    return Instantiate(t.Root(), {}, position, rotation);
  }

  // Deferred, recursive and idempotent.
  void Destroy(Ref<SceneObject> object);
  void Destroy(Ref<Component> component);
  // Keeps a root object (and its tree) across scene loads.
  void KeepAcrossScenes(SceneObject& root);

  std::span<const Ref<SceneObject>> Roots() const { return roots_; }
  size_t LiveObjectCount() const { return liveObjects_; }
  // The first active object with this name, searched from the roots depth-first.
  SceneObject* Find(std::string_view name) const;
  std::vector<SceneObject*> FindAllWithTag(Tag tag) const;
  // Changes whenever an object gains, loses or reorders children, so that whoever caches paths
  // through the tree (animation bindings) knows when to look them up again. Renames are not seen.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  // ---- frame ----
  // Runs one frame that took `realSeconds` of the clock (real or simulated).
  void Frame(float realSeconds);
  // Runs starts and one physics step now, outside any frame (tests use it).
  void Step();
  void AddSystem(Phase phase, std::function<void()> fn);

  // ---- scenes ----
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasScene(std::string_view name) const;
  // Loads at the end of the current frame (at once when called outside a frame): destroys every root
  // not kept across scenes, resets the time scale, raises SceneLoaded and builds the new scene.
  void LoadScene(std::string name);
  const std::string& SceneName() const { return sceneName_; }
  uint64_t SceneLoadCount() const { return sceneLoads_; }

  // Clears every object and scene, for a fresh start (tests).
  void Reset(uint64_t seed = 1);

 private:
  friend class SceneObject;
  friend class Component;
  struct RoutineEntry {
    Ref<Component> owner;
    Routine::Handle handle;
    RoutineId id;
  };
  struct InvokeEntry {
    Ref<Component> owner;
    std::string message;
    double at;
    float period;  // 0 for a single call
  };

  World();
  void Register(Component& c);
  void Create(Component& c);
  void RunCreate(SceneObject& root);
  void SetActiveTree(SceneObject& o, bool wasActive);
  void NotifyEnable(Component& c, bool enable);
  template <class F>
  void Guard(Component& c, const char* what, F&& f);
  void RunStarts();
  void PhysicsStep();
  void Dispatch(uint32_t callback, void (Component::*method)());
  void RunSystems(Phase phase);
  void ResumeRoutines(WaitKind kind);
  void RunInvokes();
  bool Resume(RoutineEntry& e);
  void FlushDestroys();
  void DestroyTree(SceneObject& o, std::vector<Handle>& freed);
  void DestroyComponentNow(Component& c);
  void StopRoutinesOf(const Component& c);
  void StopRoutine(RoutineId id);
  void SweepRoutines();
  void ForgetRoutine(RoutineId id);
  void StopRoutinesOfTree(SceneObject& o);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void DoLoadScene();
  void AddRoot(SceneObject& o);
  void RemoveRoot(SceneObject& o);

  std::vector<Ref<SceneObject>> roots_;
  std::vector<Ref<Component>> onFrame_, onLateFrame_, onPhysicsStep_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  std::map<Phase, std::vector<std::function<void()>>> systems_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  uint64_t sceneLoads_ = 0;
  uint64_t creationCounter_ = 0;
  uint64_t hierarchyVersion_ = 0;
  RoutineId nextRoutineId_ = 1;
  RoutineId runningRoutine_ = 0;
  bool resumingRoutines_ = false;
  size_t liveObjects_ = 0;
  bool inFrame_ = false;
};

// Runs one callback of a component; an exception costs that callback only and logs an "Exception" line.
void LogCallbackException(const Component& c, const char* what, const char* message);

template <class F>
void GuardCallback(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogCallbackException(c, what, e.what());
  } catch (...) {
    LogCallbackException(c, what, "unknown exception");
  }
}

template <class F>
void World::Guard(Component& c, const char* what, F&& f) {
  GuardCallback(c, what, std::forward<F>(f));
}

}  // namespace kb
