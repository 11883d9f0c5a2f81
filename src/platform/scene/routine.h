// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     while (true) {
//       co_await Wait::Seconds(0.3f);  // game time: stands still while paused
//       Toggle();
//     }
//   }
//   ...  StartRoutine(Blink());
//
// A routine runs at once up to its first wait and resumes at most once a frame. It ends when it
// returns, when StopRoutine is called, when its component is destroyed or its object deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace kb {

enum class WaitKind : uint8_t { NextFrame, Seconds, RealSeconds, PhysicsStep, EndOfFrame, Finished };

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    double resumeAt = 0;  // game or real time at which a timed wait ends
    uint64_t lastFrame = UINT64_MAX;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      wait.kind = WaitKind::Finished;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a routine can wait for: `co_await Wait::Seconds(1)`.
struct Wait {
  WaitRequest request;

  static Wait NextFrame() { return {{WaitKind::NextFrame, 0}}; }
  static Wait Seconds(double s) { return {{WaitKind::Seconds, s}}; }          // game (scaled) time
  static Wait RealSeconds(double s) { return {{WaitKind::RealSeconds, s}}; }  // unscaled time
  static Wait PhysicsStep() { return {{WaitKind::PhysicsStep, 0}}; }
  static Wait EndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};

}  // namespace kb
