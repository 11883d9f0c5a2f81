// Events: delegate fields that components raise. A subscriber may name an owner component; the
// event drops it once that owner is gone. Subscribing and unsubscribing while the event is being
// raised is safe: new subscribers are called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace kb {

template <class... Args>
class Event {
 public:
  using Id = uint64_t;

  Id Subscribe(std::function<void(Args...)> fn) { return Add({}, false, std::move(fn)); }
  Id Subscribe(Ref<Component> owner, std::function<void(Args...)> fn) {
    return Add(owner, true, std::move(fn));
  }
  void Unsubscribe(Id id) {
    for (Sub& s : subs_)
      if (s.id == id) s.removed = true;
    Compact();
  }
  void Clear() {
    for (Sub& s : subs_) s.removed = true;
    Compact();
  }
  bool Empty() const {
    for (const Sub& s : subs_)
      if (!s.removed) return false;
    return true;
  }

  void Raise(Args... args) {
    depth_++;
    size_t count = subs_.size();
    for (size_t i = 0; i < count && i < subs_.size(); i++) {
      if (subs_[i].removed) continue;
      if (subs_[i].hasOwner && !subs_[i].owner) {
        subs_[i].removed = true;
        continue;
      }
      auto fn = subs_[i].fn;  // the vector may grow while it runs
      fn(args...);
    }
    depth_--;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Sub {
    Id id;
    Ref<Component> owner;
    bool hasOwner;
    bool removed = false;
    std::function<void(Args...)> fn;
  };
  Id Add(Ref<Component> owner, bool hasOwner, std::function<void(Args...)> fn) {
    subs_.push_back({nextId_, owner, hasOwner, false, std::move(fn)});
    return nextId_++;
  }
  void Compact() {
    if (depth_ == 0) std::erase_if(subs_, [](const Sub& s) { return s.removed; });
  }
  std::vector<Sub> subs_;
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace kb
