// Scene objects: a node of the tree with a transform, a tag, a layer and components.
//
// Transform rules. An object's world pose is position, rotation and scale, composed from its parent's:
// position through the parent's full matrix, scale component-wise, and rotation through the parent's
// rotation with the local rotation mirrored by the signs of the parent's scale. A mirrored parent (x
// scale -1) thus flips its children's angles the way the picture flips. Re-parenting keeps the world
// pose, under mirrored and uneven scale too; a zero scale component is harmless.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/tag.h"

namespace kb {

class SceneObject final : public Entity {
 public:
  static constexpr int kLayerCount = 32;

  explicit SceneObject(std::string objectName = "Object") : name(std::move(objectName)) {}
  SceneObject(const SceneObject&) = default;

  std::string name;
  Tag tag;

  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // Activity. An object runs nothing while it or an ancestor is inactive.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Templates and loaded mods are dormant trees: they exist only to be cloned.
  bool IsDormant() const { return dormant_; }

  // Tree.
  Ref<SceneObject> Self() const { return Ref<SceneObject>::FromHandle(GetHandle()); }
  Ref<SceneObject> Parent() const { return parent_; }
  SceneObject* ParentPtr() const { return parent_.Get(); }
  std::span<const Ref<SceneObject>> Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& Child(int index) const { return *children_.at(index); }
  // Moves the object under `parent` (empty: the top of the world), keeping its world pose when asked.
  void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  SceneObject& Root();
  bool IsChildOf(const SceneObject& ancestor) const;  // true for the object itself too
  // The first direct child with this name, or nullptr.
  SceneObject* FindChild(std::string_view childName) const;
  // Follows a path of child names separated by '/'.
  SceneObject* FindPath(std::string_view path) const;

  // Local transform.
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  float LocalAngle() const { return AngleZ(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalAngle(float degrees) { SetLocalRotation(RotationZ(degrees)); }
  void SetLocalScale(Vec3 s);

  // World transform.
  Vec3 Position() const { return Pose().position; }
  Quat Rotation() const { return Pose().rotation; }
  float Angle() const { return AngleZ(Pose().rotation); }  // degrees about z
  Vec3 WorldScale() const { return Pose().scale; }
  bool IsMirrored() const { return Pose().scale.x < 0; }
  const Mat4& WorldMatrix() const;
  void SetPosition(Vec3 p);
  void SetPosition(Vec2 p) { SetPosition(Vec3(p, Position().z)); }
  void SetRotation(Quat q);
  void SetAngle(float degrees) { SetRotation(RotationZ(degrees)); }
  void SetWorldScale(Vec3 s);
  // Sets position and angle together, as a physics body does after a step.
  void SetWorldPose2D(Vec2 position, float degrees);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  // Depth-first, self first, active objects only (the object itself is searched even when inactive
  // if `includeInactive`).
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetInParent() const;
  std::span<const Ref<Component>> Components() const { return components_; }

  // Sends a named message to every component of this object that declares it with this argument
  // kind. Returns how many received it; with `requireReceiver`, none is logged as an error.
  int Send(std::string_view message, const MessageArg& arg = {}, bool requireReceiver = false);

  // A process-wide count of scene changes that can move or re-home physics shapes: local transforms,
  // parents, layers, activity (objects' and components') and component lists. Equal stamps mean none
  // of these changed in between, so caches of the scene (the physics solver's) may skip re-reading
  // it. Main thread only, as is the whole scene model.
  static uint64_t ChangeStamp() { return changeStamp_; }

 private:
  friend class World;
  friend class Component;
  // Called by every setter of the things ChangeStamp() covers.
  static void NoteSceneChange() { changeStamp_++; }
  static inline uint64_t changeStamp_ = 0;
  struct WorldPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };
  const WorldPose& Pose() const {
    if (dirty_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  void MarkDirty();
  void UpdateActiveInHierarchy();
  void AttachComponent(Component* component, uint32_t callbacks, Component::CloneFn clone,
                       const MessageTable* messages);
  static Quat MirrorRotation(Quat q, Vec3 parentScale);

  Ref<SceneObject> parent_;
  std::vector<Ref<SceneObject>> children_;
  std::vector<Ref<Component>> components_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dormant_ = false;
  bool persistent_ = false;  // survives scene loads
  mutable bool dirty_ = true;
  mutable WorldPose world_;
  mutable Mat4 matrix_{1};
  mutable bool matrixDirty_ = true;
};

// ---- templates ----

template <class T>
T* Component::Get() const {
  return Object().Get<T>();
}

template <class T, class... Args>
T& SceneObject::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be added");
  static_assert(std::is_copy_constructible_v<T>, "components are cloned by copy construction");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  Handle h = Registry::Allocate();
  Registry::Place(h, std::move(owned));
  AttachComponent(
      raw, CallbacksOf<T>(), [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); },
      MessageTableOf<T>());
  return *raw;
}

template <class T>
T* SceneObject::Get() const {
  for (const Ref<Component>& c : components_)
    if (Component* p = c.Get(); p && !p->IsDestroyPending())
      if (T* t = dynamic_cast<T*>(p)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<T*> out;
  for (const Ref<Component>& c : components_)
    if (Component* p = c.Get(); p && !p->IsDestroyPending())
      if (T* t = dynamic_cast<T*>(p)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = Get<T>()) return t;
  for (const Ref<SceneObject>& child : children_)
    if (SceneObject* c = child.Get())
      if (T* t = c->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetAll<T>()) out.push_back(t);
  for (const Ref<SceneObject>& child : children_)
    if (SceneObject* c = child.Get())
      for (T* t : c->GetAllInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetInParent() const {
  for (const SceneObject* o = this; o; o = o->ParentPtr())
    if (o->activeInHierarchy_)
      if (T* t = o->Get<T>()) return t;
  return nullptr;
}

}  // namespace kb
