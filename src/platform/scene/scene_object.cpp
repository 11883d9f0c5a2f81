/*
 * Implements the transform tree, activation, hierarchy edits, component attachment and message
 * sending of scene objects. Local position, rotation and scale are the stored truth; the world
 * pose and matrix are caches that setters mark dirty down the subtree and that are recomputed from
 * the parent's pose. World-space setters convert into the parent's space and store local values.
 * Changes to parent or activity end in World::SetActiveTree, which is given the activity from
 * before the change.
 */
#include "platform/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {
// An axis of zero scale yields 0 instead of infinity, so converting into a flattened parent gives
// a finite local value.
float SafeInverse(float v) {
  return v != 0 ? 1.0f / v : 0.0f;
}
Vec3 SafeDivide(Vec3 a, Vec3 b) {
  return {a.x * SafeInverse(b.x), a.y * SafeInverse(b.y), a.z * SafeInverse(b.z)};
}
float SignOf(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

// Conjugating a rotation by the reflection diag(signs) keeps it a rotation: its axis is reflected and,
// when the reflection flips handedness, its angle changes sign. Applying the map twice is identity.
Quat SceneObject::MirrorRotation(Quat q, Vec3 parentScale) {
  Vec3 d(SignOf(parentScale.x), SignOf(parentScale.y), SignOf(parentScale.z));
  float det = d.x * d.y * d.z;
  if (d == Vec3(1)) return q;
  // For a parent scale of (-1, 1, 1), det is -1 and the result is (w, x, -y, -z): a turn of 30
  // degrees about z becomes -30.
  return Quat(q.w, det * d.x * q.x, det * d.y * q.y, det * d.z * q.z);
}

void SceneObject::UpdateWorld() const {
  if (const SceneObject* p = parent_.Get()) {
    const WorldPose& pw = p->Pose();
    // Scale applies first, then rotation, then translation. With the parent at (10, 0, 0), turned
    // 90 degrees about z and scaled by 2, local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then
    // (10, 2, 0).
    world_.position = pw.position + pw.rotation * (pw.scale * localPosition_);
    world_.rotation = pw.rotation * MirrorRotation(localRotation_, pw.scale);
    // Scales multiply axis by axis without regard to rotation, so the world pose carries no shear.
    world_.scale = pw.scale * localScale_;
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  dirty_ = false;
  // The matrix is left stale here and rebuilt by WorldMatrix on demand.
  matrixDirty_ = true;
}

// Invariant: a clean object has clean ancestors, so an object already dirty has a dirty subtree.
void SceneObject::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  matrixDirty_ = true;
  for (const Ref<SceneObject>& c : children_)
    if (SceneObject* child = c.Get()) child->MarkDirty();
}

const Mat4& SceneObject::WorldMatrix() const {
  const WorldPose& w = Pose();
  if (matrixDirty_) {
    matrix_ = glm::translate(Mat4(1), w.position) * glm::mat4_cast(w.rotation) * glm::scale(Mat4(1), w.scale);
    matrixDirty_ = false;
  }
  return matrix_;
}

void SceneObject::SetLocalPosition(Vec3 p) {
  NoteSceneChange();
  localPosition_ = p;
  MarkDirty();
}
void SceneObject::SetLocalRotation(Quat q) {
  NoteSceneChange();
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void SceneObject::SetLocalScale(Vec3 s) {
  NoteSceneChange();
  localScale_ = s;
  MarkDirty();
}

void SceneObject::SetPosition(Vec3 p) {
  if (const SceneObject* parent = parent_.Get()) {
    const WorldPose& pw = parent->Pose();
    // Undoes the steps of UpdateWorld in reverse order. On an axis where the parent's scale is
    // zero the local coordinate becomes 0, and the requested position is not reached.
    SetLocalPosition(SafeDivide(glm::inverse(pw.rotation) * (p - pw.position), pw.scale));
  } else {
    SetLocalPosition(p);
  }
}

void SceneObject::SetRotation(Quat q) {
  if (const SceneObject* parent = parent_.Get()) {
    const WorldPose& pw = parent->Pose();
    // MirrorRotation is its own inverse for a given scale, so the same call that UpdateWorld makes
    // also removes the parent's mirroring.
    SetLocalRotation(MirrorRotation(glm::inverse(pw.rotation) * q, pw.scale));
  } else {
    SetLocalRotation(q);
  }
}

void SceneObject::SetWorldScale(Vec3 s) {
  if (const SceneObject* parent = parent_.Get())
    SetLocalScale(SafeDivide(s, parent->Pose().scale));
  else
    SetLocalScale(s);
}

void SceneObject::SetWorldPose2D(Vec2 position, float degrees) {
  NoteSceneChange();
  // The object keeps its world z; it has to be read before the local fields below change.
  Vec3 p(position, Position().z);
  if (const SceneObject* parent = parent_.Get()) {
    const WorldPose& pw = parent->Pose();
    localPosition_ = SafeDivide(glm::inverse(pw.rotation) * (p - pw.position), pw.scale);
    localRotation_ = glm::normalize(MirrorRotation(glm::inverse(pw.rotation) * RotationZ(degrees), pw.scale));
  } else {
    localPosition_ = p;
    localRotation_ = RotationZ(degrees);
  }
  // Both fields are written directly so that one pass over the subtree covers them.
  MarkDirty();
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const WorldPose& w = Pose();
  return w.position + w.rotation * (w.scale * local);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const WorldPose& w = Pose();
  return SafeDivide(glm::inverse(w.rotation) * (world - w.position), w.scale);
}

void SceneObject::SetLayer(int layer) {
  NoteSceneChange();
  layer_ = std::clamp(layer, 0, kLayerCount - 1);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  NoteSceneChange();
  World::Get().SetActiveTree(*this, was);
}

void SceneObject::UpdateActiveInHierarchy() {
  const SceneObject* p = parent_.Get();
  // Reads the parent's cached flag, so a parent must be updated before its children.
  activeInHierarchy_ = activeSelf_ && !dormant_ && (!p || p->activeInHierarchy_);
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPose) {
  // An empty or dead ref gives null here, which makes the object a root.
  SceneObject* newParent = parent.Get();
  if (newParent == parent_.Get()) return;
  // Starting at the new parent itself also rejects parenting an object to itself.
  for (SceneObject* a = newParent; a; a = a->ParentPtr())
    if (a == this) {
      Log::Warning("SetParent: an object cannot become its own descendant; ignored");
      return;
    }
  // The world pose has to be captured before relinking, since afterwards it would be computed from
  // the new parent. Without keepWorldPose the local values stay and the object may move in the
  // world.
  Vec3 position = Position(), scale = WorldScale();
  Quat rotation = Rotation();
  bool wasActive = activeInHierarchy_;
  World& world = World::Get();
  NoteSceneChange();
  if (SceneObject* old = parent_.Get())
    std::erase(old->children_, Self());
  else
    world.RemoveRoot(*this);
  parent_ = parent;
  world.hierarchyVersion_++;
  if (newParent)
    newParent->children_.push_back(Self());
  else
    world.AddRoot(*this);
  MarkDirty();
  if (keepWorldPose) {
    SetWorldScale(scale);
    SetRotation(rotation);
    SetPosition(position);
  }
  // Becoming a root leaves the dormant flag as it was.
  if (newParent && newParent->dormant_ != dormant_) {
    // Dormancy follows the tree: a live object moved into a template becomes part of the template.
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
      o.dormant_ = newParent->dormant_;
      for (auto& c : o.children_)
        if (c) mark(*c);
    };
    mark(*this);
  }
  // Comes last because activity depends on both the parent link and the dormant flag.
  world.SetActiveTree(*this, wasActive);
}

int SceneObject::SiblingIndex() const {
  const SceneObject* p = parent_.Get();
  // Objects without a parent count the scene's roots as their siblings.
  auto list = p ? std::span<const Ref<SceneObject>>(p->children_) : World::Get().Roots();
  for (size_t i = 0; i < list.size(); i++)
    if (list[i].Get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  SceneObject* p = parent_.Get();
  std::vector<Ref<SceneObject>>& list = p ? p->children_ : World::Get().roots_;
  auto it = std::find(list.begin(), list.end(), Self());
  if (it == list.end()) return;
  list.erase(it);
  // The index is clamped against the list without this object. Moving A to 2 in A, B, C leaves B,
  // C and inserts at the end, giving B, C, A; an index of 10 does the same.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, Self());
  World::Get().hierarchyVersion_++;
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (SceneObject* p = o->ParentPtr()) o = p;
  return *o;
}

// An object counts as a child of itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->ParentPtr())
    if (o == &ancestor) return true;
  return false;
}

// Looks at direct children only; among equal names the first in sibling order wins.
SceneObject* SceneObject::FindChild(std::string_view childName) const {
  for (const Ref<SceneObject>& c : children_)
    if (SceneObject* child = c.Get(); child && child->name == childName) return child;
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* o = this;
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    // For "arm/hand" this finds "arm" and leaves "hand" for the next round. Without a slash,
    // substr takes the whole rest. A missing step ends the loop with null, and an empty path
    // returns this object.
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

void SceneObject::AttachComponent(Component* c, uint32_t callbacks, Component::CloneFn clone,
                                  const MessageTable* messages) {
  c->object_ = Self();
  c->callbacks_ = callbacks;
  c->clone_ = clone;
  c->messages_ = messages;
  // The ref copies the component's handle, so the component must already have been given one by
  // the registry.
  components_.push_back(Ref<Component>(c));
  NoteSceneChange();
  // The fields above are set first because creation may run the component's callbacks. On an
  // inactive object, Create is not called here.
  if (activeInHierarchy_) World::Get().Create(*c);
}

int SceneObject::Send(std::string_view message, const MessageArg& arg, bool requireReceiver) {
  int received = 0;
  if (activeInHierarchy_) {
    auto components = components_;  // a handler may add components
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      // An earlier handler may have destroyed this component, so each ref is checked again just
      // before its call.
      if (!c || c->IsDestroyPending() || !c->messages_) continue;
      if (const MessageTable::Handler* h = c->messages_->Find(message, arg.index())) {
        World::Get().Guard(*c, "a message", [&] { h->call(*c, arg); });
        received++;
      }
    }
  }
  // An inactive object receives nothing, so requiring a receiver logs an error for it even if a
  // component declares the message.
  if (received == 0 && requireReceiver)
    Log::Error(fmt::format("Message \"{}\" sent to {} has no receiver", message, name));
  return received;
}

}  // namespace kb
