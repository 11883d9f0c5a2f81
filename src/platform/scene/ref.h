// Handles to scene objects and components.
//
// A `Ref<T>` is an index + generation into the process-wide registry. Once its target is destroyed it
// tests false but keeps its identity: a dead ref never equals an empty one, and two refs to the same
// dead target stay equal. Dereferencing a dead or empty ref throws `DeadRefError`; the dispatcher
// catches that per callback and logs an "Exception" line, so a bug costs one callback, not the game.
//
// While a tree is being cloned, copying a ref remaps it into the clone (see CloneRemap), so components
// are cloned by their copy constructors with no list of fields.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kb {

struct Handle {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  bool IsEmpty() const { return index == 0; }
};

class DeadRefError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Entity;

// Owns every scene object and component of the process. Slots are reused with a new generation.
class Registry {
 public:
  static Handle Allocate();
  static void Place(Handle handle, std::unique_ptr<Entity> entity);
  static void Free(Handle handle);
  static Entity* Get(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.entity.get() : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    std::unique_ptr<Entity> entity;
    uint32_t generation = 1;
    bool reserved = false;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

// Active while a tree is cloned: maps each handle of the source tree to its clone's handle.
class CloneRemap {
 public:
  static const CloneRemap* Active() { return active_; }
  Handle Map(Handle h) const {
    auto it = map_.find(Key(h));
    return it == map_.end() ? h : it->second;
  }
  void Add(Handle from, Handle to) { map_[Key(from)] = to; }

  // Makes this remap the active one for the lifetime of the scope object.
  class Scope {
   public:
    explicit Scope(const CloneRemap& remap) : previous_(active_) { active_ = &remap; }
    ~Scope() { active_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const CloneRemap* previous_;
  };

 private:
  static uint64_t Key(Handle h) { return (uint64_t(h.index) << 32) | h.generation; }
  std::unordered_map<uint64_t, Handle> map_;
  static inline thread_local const CloneRemap* active_ = nullptr;
};

inline Handle RemapForCopy(Handle h) {
  const CloneRemap* remap = CloneRemap::Active();
  return remap ? remap->Map(h) : h;
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a live object; T must be the object's type or one of its bases.
  Ref(T* target);
  Ref(T& target) : Ref(&target) {}
  Ref(const Ref& other) : handle_(RemapForCopy(other.handle_)) {}
  Ref& operator=(const Ref& other) {
    handle_ = RemapForCopy(other.handle_);
    return *this;
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(RemapForCopy(other.GetHandle())) {}

  static Ref FromHandle(Handle handle) {
    Ref r;
    r.handle_ = handle;
    return r;
  }

  // The target, or nullptr when the ref is empty or its target is gone.
  T* Get() const;
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool IsEmpty() const { return handle_.IsEmpty(); }
  // Pointed at something once, which is gone now.
  bool IsDead() const { return !IsEmpty() && Get() == nullptr; }
  Handle GetHandle() const { return handle_; }

  // A ref of a derived type when the target is one, else an empty ref.
  template <class U>
  Ref<U> As() const;

  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(const T* other) const { return Get() == other && (other != nullptr || IsEmpty()); }

 private:
  T& Checked() const {
    T* target = Get();
    if (!target) throw DeadRefError(IsEmpty() ? "empty reference" : "reference to a destroyed object");
    return *target;
  }
  Handle handle_;
};

// A field that starts empty in every copy: solver bodies, GPU objects and other state that belongs to
// exactly one instance. Cloning an object therefore resets it.
template <class T>
class ResetOnCopy {
 public:
  ResetOnCopy() = default;
  ResetOnCopy(const ResetOnCopy&) : value() {}
  ResetOnCopy& operator=(const ResetOnCopy&) { return *this; }
  T value{};
};

}  // namespace kb

template <class T>
struct std::hash<kb::Ref<T>> {
  size_t operator()(const kb::Ref<T>& r) const {
    kb::Handle h = r.GetHandle();
    return std::hash<uint64_t>()((uint64_t(h.index) << 32) | h.generation);
  }
};
