// Opaque owners of the solver's per-instance state. The components hold these in ResetOnCopy fields,
// so a cloned tree starts without solver objects and makes its own; the state types are defined
// only inside the physics module's sources.
#pragma once

#include <memory>

namespace kb::physics_detail {

struct BodyState;
struct ColliderState;
struct JointState;

struct StateDeleter {
  void operator()(BodyState* s) const;
  void operator()(ColliderState* s) const;
  void operator()(JointState* s) const;
};

template <class T>
using StatePtr = std::unique_ptr<T, StateDeleter>;

}  // namespace kb::physics_detail
