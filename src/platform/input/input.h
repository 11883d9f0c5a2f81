// Input: touches, keys and typed text, gathered between frames and published once a frame.
//
// Touches are in screen pixels with the origin at the bottom-left corner. Everything goes through one
// queue: SDL events (real fingers, the mouse standing in for fingers, the keyboard) and injected
// events from the playtest driver and tests alike. The Input system runs first in every frame and
// turns the queue into this frame's touches, so a touch that begins and ends between two frames still
// shows Began in one frame and Ended in the next: no tap is lost.
//
// The mouse supplies fingers: the left button is finger 0; holding the right button as well pins
// finger 0 where it is and the pointer moves finger 1; the wheel makes a short two-finger pinch about
// the pointer. Page Up / Page Down are the volume keys.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/vec.h"

union SDL_Event;

namespace kb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;       // small and stable: 0, 1, 2, ... in order of arrival, freed ids reused
  Vec2 position{0};       // pixels from the bottom-left; held still by the jitter filter
  Vec2 deltaPosition{0};  // change of `position` since the previous frame
  Vec2 rawPosition{0};    // the latest unfiltered position
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0;  // real seconds since the touch last moved (or began)
  int tapCount = 1;     // 2 for the second of two quick taps at one place, and so on
};

// The keys a text field and the game need; anything else is ignored.
enum class Key {
  Backspace,
  Delete,
  Enter,
  Escape,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Shift,
  Control,
  A,
  C,
  V,
  X,
  Z,
  Count
};

// The key's name as the playtest driver spells it ("PageUp", "Enter", ...); nullptr for Count.
const char* KeyName(Key key);
// Parses a key name; false for an unknown one.
bool ParseKeyName(std::string_view name, Key* key);

class Input {
 public:
  // A finger that has moved less than this from where it last counted as moving reports Stationary and
  // keeps its position exactly, so that a long press shows zero drift.
  static constexpr float kJitterPixels = 2;
  // A touch that begins within this time and distance of the previous tap's end counts as a repeat tap.
  static constexpr float kMultiTapSeconds = 0.3f;
  static constexpr float kMultiTapPixels = 30;
  // The wheel's pinch: two fingers this far either side of the pointer, spreading (wheel up) or closing
  // (wheel down) by kPinchStepPixels a frame over kPinchMoveFrames frames for each notch.
  static constexpr float kPinchStartPixels = 60;
  static constexpr float kPinchStepPixels = 8;
  static constexpr int kPinchMoveFrames = 3;
  static constexpr int kMaxPendingNotches = 10;
  static constexpr int kMaxFingerId = 31;

  // The one input of the process; the first call installs its system in the world's Input phase.
  static Input& Get();

  // ---- this frame ----
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th touch of this frame, in order of finger id; an out-of-range index gives a default touch
  // and a warning.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  // Where the mouse pointer is, in pixels from the bottom-left, whether a button is held or not.
  Vec2 MousePointer() const { return mouse_.pointer; }
  bool GetKeyDown(Key key) const;    // pressed this frame
  bool GetKey(Key key) const;        // held
  bool GetKeyRepeat(Key key) const;  // pressed or auto-repeated this frame (text fields use it)
  const std::string& TextThisFrame() const { return text_; }  // UTF-8 typed this frame
  // +1 for Page Up, -1 for Page Down pressed this frame (net; 0 when none or both).
  int VolumeKey() const { return volume_; }
  // Net notches of the mouse wheel this frame, away from the user positive. The wheel also pinches
  // (above); a mouse-only camera reads this instead.
  int WheelThisFrame() const { return wheel_; }

  // The screen in pixels: SDL's top-left coordinates are flipped with its height. On a high-density
  // display the mouse reports points, not pixels: `pixelsPerPoint` scales them.
  void SetScreenSize(glm::ivec2 size, Vec2 pixelsPerPoint = Vec2(1));
  glm::ivec2 ScreenSize() const { return screen_; }

  // ---- injection: applied at the start of the next frame, in order ----
  enum class Injected { Down, Move, Up, Cancel };
  void InjectTouch(int finger, Injected phase, Vec2 position);
  void InjectText(std::string_view utf8);
  // Wheel notches as the mouse gives them: counted for WheelThisFrame and pinching.
  void InjectWheel(int notches);
  void InjectKey(Key key, bool down, bool repeat = false);
  // Real fingers, the mouse and the keyboard; anything else is ignored.
  void HandleSdlEvent(const SDL_Event& event);

  // Forgets every touch, key and queued event (a fresh start for tests and the driver).
  void Reset();
  // Publishes this frame: the world calls it first in every frame.
  void Update();

 private:
  struct TouchEvent {
    int finger;
    Injected phase;
    Vec2 position;
  };
  struct KeyEvent {
    Key key;
    bool down;
    bool repeat;
  };
  struct Finger {
    Touch touch;
    Vec2 anchor{0};             // where it last counted as moving
    Vec2 previous{0};           // `position` in the previous frame
    double lastChange = 0;      // unscaled time of the last movement
    bool changedPhase = false;  // began or ended this frame: a second change waits a frame
  };
  struct Mouse {
    bool left = false, right = false;
    int leftFinger = -1, rightFinger = -1;
    Vec2 pointer{0};
    Vec2 leftPosition{0};  // where finger 0 was last sent
    Vec2 leftOffset{0};    // finger 0 minus the pointer: kept while pinned so releasing it does not jump
  };
  struct Pinch {
    int fingers[2] = {-1, -1};
    Vec2 center{0};
    float halfSpread = 0;
    float step = 0;  // change of halfSpread a frame
    int frame = 0;   // 0 not running
    int pendingNotches = 0;
  };

  Input();
  void ApplyTouchEvents();
  bool ApplyTouchEvent(const TouchEvent& e);  // false when it must wait for the next frame
  void ApplyKeyEvents();
  void AdvancePinch();
  void StartPinch(int notches);
  Finger* FindFinger(int id);
  int AllocateFinger();
  bool FingerInUse(int id) const;
  Vec2 FromSdl(float x, float y) const;   // SDL pixels, top-left origin, to ours
  Vec2 FromSdlMouse(int x, int y) const;  // SDL mouse points, top-left origin, to our pixels
  void HandleMouseButton(const SDL_Event& event);
  void HandleMouseMotion(Vec2 pointer);
  void HandleMouseWheel(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void ReleaseMouse();  // the window lost focus: lift the mouse's fingers

  std::vector<Finger> fingers_;  // live ones, sorted by id
  std::vector<Touch> touches_;   // this frame's view of fingers_
  std::deque<TouchEvent> touchQueue_;
  std::vector<KeyEvent> keyQueue_;
  std::string textQueue_;
  std::string text_;
  bool held_[static_cast<int>(Key::Count)] = {};
  bool down_[static_cast<int>(Key::Count)] = {};
  bool repeated_[static_cast<int>(Key::Count)] = {};
  int volume_ = 0;
  int wheel_ = 0;         // published this frame
  int pendingWheel_ = 0;  // since the last frame
  glm::ivec2 screen_{1280, 720};
  Vec2 pixelsPerPoint_{1};
  Mouse mouse_;
  Pinch pinch_;
  struct SdlFinger {
    int64_t device, finger;  // SDL's ids, arbitrary numbers
    int id;                  // ours
  };
  std::vector<SdlFinger> sdlFingers_;
  double lastTapEnd_ = -1e9;
  Vec2 lastTapPosition_{0};
  int lastTapCount_ = 0;
};

}  // namespace kb
