// Base of everything the registry owns: scene objects and components.
#pragma once

#include "platform/scene/ref.h"

namespace kb {

class Entity {
 public:
  Entity() = default;
  virtual ~Entity() = default;
  Handle GetHandle() const { return handle_; }
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  // A copy takes its handle from the active clone remap: its slot was allocated before copying.
  Entity(const Entity& other) : handle_(RemapForCopy(other.handle_)) {}
  Entity& operator=(const Entity&) = delete;

 private:
  friend class Registry;
  friend class World;
  Handle handle_;
  bool destroyPending_ = false;
};

template <class T>
Ref<T>::Ref(T* target) {
  if (target) handle_ = static_cast<const Entity*>(target)->GetHandle();
}

template <class T>
T* Ref<T>::Get() const {
  return static_cast<T*>(Registry::Get(handle_));
}

template <class T>
template <class U>
Ref<U> Ref<T>::As() const {
  return Ref<U>(dynamic_cast<U*>(Get()));
}

}  // namespace kb
