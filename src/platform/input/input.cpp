/*
 * Turns device events and injected events into one steady view of touches, keys, text and wheel
 * per frame. HandleSdlEvent and the handlers behind it keep the device state, such as pressed
 * buttons and SDL's finger ids, and translate it into Inject calls, which check and queue but
 * publish nothing. Update then works in a fixed order: ended fingers leave, the wheel's pinch
 * queues its own events, touch events are applied, and the results are copied out together with
 * keys and text. An event that cannot apply yet stays queued for the next Update.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// Indexed by the value of Key, so the order must follow the enum. The assertion below compares
// only the lengths: two swapped names would still compile.
constexpr const char* kKeyNames[] = {"Backspace", "Delete",  "Enter", "Escape", "Tab", "Space",  "Left",
                                     "Right",     "Up",      "Down",  "Home",   "End", "PageUp", "PageDown",
                                     "Shift",     "Control", "A",     "C",      "V",   "X",      "Z"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

// Leaves *key unset when it returns false, so the caller must test the result first. SDL keycodes
// follow the keyboard layout, so letters are matched by what the key stands for, not by where it
// sits.
bool KeyFromSdl(SDL_Keycode code, Key* key) {
  switch (code) {
    case SDLK_BACKSPACE:
      *key = Key::Backspace;
      return true;
    case SDLK_DELETE:
      *key = Key::Delete;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      *key = Key::Enter;
      return true;
    case SDLK_ESCAPE:
      *key = Key::Escape;
      return true;
    case SDLK_TAB:
      *key = Key::Tab;
      return true;
    case SDLK_SPACE:
      *key = Key::Space;
      return true;
    case SDLK_LEFT:
      *key = Key::Left;
      return true;
    case SDLK_RIGHT:
      *key = Key::Right;
      return true;
    case SDLK_UP:
      *key = Key::Up;
      return true;
    case SDLK_DOWN:
      *key = Key::Down;
      return true;
    case SDLK_HOME:
      *key = Key::Home;
      return true;
    case SDLK_END:
      *key = Key::End;
      return true;
    case SDLK_PAGEUP:
      *key = Key::PageUp;
      return true;
    case SDLK_PAGEDOWN:
      *key = Key::PageDown;
      return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      *key = Key::Shift;
      return true;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      *key = Key::Control;
      return true;
    case SDLK_a:
      *key = Key::A;
      return true;
    case SDLK_c:
      *key = Key::C;
      return true;
    case SDLK_v:
      *key = Key::V;
      return true;
    case SDLK_x:
      *key = Key::X;
      return true;
    case SDLK_z:
      *key = Key::Z;
      return true;
    default:
      return false;
  }
}

float Distance(Vec2 a, Vec2 b) {
  return glm::length(a - b);
}

}  // namespace

const char* KeyName(Key key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kKeyNames[i] : nullptr;
}

// The match is exact, case included: "pageup" is not found. On failure *key keeps its old value.
bool ParseKeyName(std::string_view name, Key* key) {
  for (int i = 0; i < static_cast<int>(Key::Count); i++)
    if (name == kKeyNames[i]) {
      *key = static_cast<Key>(i);
      return true;
    }
  return false;
}

Input& Input::Get() {
  static Input input;
  return input;
}

Input::Input() {
  World::Get().AddSystem(Phase::Input, [this] { Update(); });
}

// The fallback touch reads as finger 0 in phase Began, so compare the index with TouchCount before
// acting on the result.
Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    Log::Warningf("GetTouch({}) with {} touches", index, TouchCount());
    return {};
  }
  return touches_[index];
}

bool Input::GetKeyDown(Key key) const {
  int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) && down_[i];
}
bool Input::GetKey(Key key) const {
  int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) && held_[i];
}
bool Input::GetKeyRepeat(Key key) const {
  int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) && repeated_[i];
}

// A bad size drops the whole call, scale included. A bad scale does not: the new size is taken and
// the scale becomes 1 rather than keeping its earlier value.
void Input::SetScreenSize(glm::ivec2 size, Vec2 pixelsPerPoint) {
  if (size.x <= 0 || size.y <= 0) {
    Log::Warningf("Ignoring a screen size of {}x{}", size.x, size.y);
    return;
  }
  screen_ = size;
  bool scaleOk = IsFinite(pixelsPerPoint) && pixelsPerPoint.x > 0 && pixelsPerPoint.y > 0;
  if (!scaleOk) Log::Warning("Ignoring a pixels-per-point scale that is not finite and above 0");
  pixelsPerPoint_ = scaleOk ? pixelsPerPoint : Vec2(1);
}

// ---------------------------------------------------------------- injection

void Input::InjectTouch(int finger, Injected phase, Vec2 position) {
  if (finger < 0 || finger > kMaxFingerId) {
    Log::Warningf("Ignoring a touch of finger {}: ids run from 0 to {}", finger, kMaxFingerId);
    return;
  }
  // A Down stores its position as it comes. A NaN let in here would be published, and the jitter
  // test, a >= comparison, would stay false from then on.
  if (!IsFinite(position)) {
    Log::Warningf("Ignoring a touch of finger {} at a non-finite position", finger);
    return;
  }
  touchQueue_.push_back({finger, phase, position});
}

void Input::InjectText(std::string_view utf8) {
  textQueue_ += utf8;
}

void Input::InjectKey(Key key, bool down, bool repeat) {
  // ApplyKeyEvents uses the key as an array index without a check of its own, so the range must
  // hold before the event is queued.
  if (static_cast<int>(key) < 0 || key >= Key::Count) {
    Log::Warning("Ignoring an unknown key");
    return;
  }
  keyQueue_.push_back({key, down, repeat});
}

// Screen size and scale survive. A real finger that is still down is forgotten too: its later
// motion and release match no entry in sdlFingers_ and are ignored until it goes down anew.
void Input::Reset() {
  fingers_.clear();
  touches_.clear();
  touchQueue_.clear();
  keyQueue_.clear();
  textQueue_.clear();
  text_.clear();
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(repeated_), std::end(repeated_), false);
  volume_ = 0;
  wheel_ = pendingWheel_ = 0;
  mouse_ = {};
  pinch_ = {};
  sdlFingers_.clear();
  // Far enough in the past that the next touch cannot fall within kMultiTapSeconds, so it counts
  // as tap 1.
  lastTapEnd_ = -1e9;
  lastTapCount_ = 0;
}

// ---------------------------------------------------------------- the frame

void Input::Update() {
  // Touches that ended last frame go; the rest start the frame still, until an event moves them.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  // The old position must be saved before any event moves the finger, as deltaPosition is measured
  // from it. Clearing changedPhase lets an event held over from the last frame apply now.
  for (Finger& f : fingers_) {
    f.previous = f.touch.position;
    f.touch.phase = TouchPhase::Stationary;
    f.changedPhase = false;
  }
  // Runs before the queue is applied, so the gesture's events take effect in this same frame.
  // Ended fingers are already erased, so their ids can be given out again.
  AdvancePinch();
  ApplyTouchEvents();
  wheel_ = pendingWheel_;
  pendingWheel_ = 0;

  double now = World::Get().time.unscaledTime;
  touches_.clear();
  for (Finger& f : fingers_) {
    // A move in the same frame as the Down can shift the position; reporting 0 for Began keeps
    // that from looking like a drag.
    f.touch.deltaPosition = f.touch.phase == TouchPhase::Began ? Vec2(0) : f.touch.position - f.previous;
    // For a moving touch ApplyTouchEvent has set the time already. For a still one it grows frame
    // by frame, because lastChange stays put.
    if (f.touch.phase == TouchPhase::Stationary) f.touch.deltaTime = static_cast<float>(now - f.lastChange);
    touches_.push_back(f.touch);
  }

  ApplyKeyEvents();
  text_ = std::move(textQueue_);
  // A moved-from string has an unspecified value, so it is emptied before new text is appended.
  textQueue_.clear();
}

// Applies the queue in order. A finger changes phase at most once a frame (it cannot begin and end in
// one), so an event that would change it again waits for the next frame, and so does every later event
// of that finger, keeping their order.
void Input::ApplyTouchEvents() {
  std::deque<TouchEvent> waiting;
  std::vector<int> blocked;
  // With Down, Move and Up of finger 0 queued together, Down and Move apply now, and Up waits and
  // shows as Ended next frame. Events of finger 1 queued behind that Up still apply at once.
  for (const TouchEvent& e : touchQueue_) {
    bool isBlocked = std::find(blocked.begin(), blocked.end(), e.finger) != blocked.end();
    if (isBlocked || !ApplyTouchEvent(e)) {
      if (!isBlocked) blocked.push_back(e.finger);
      waiting.push_back(e);
    }
  }
  touchQueue_ = std::move(waiting);
}

// True means the event is dealt with, which includes being dropped; false keeps it queued. The
// pointer f points into fingers_, so it must not be used after an insert there.
bool Input::ApplyTouchEvent(const TouchEvent& e) {
  double now = World::Get().time.unscaledTime;
  Finger* f = FindFinger(e.finger);
  bool ended = f && (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled);
  switch (e.phase) {
    case Injected::Down: {
      // If the finger was lifted this frame, waiting lets the next Update erase it, so this Down
      // starts a new touch instead of being taken as a move of the old one.
      if (f && f->changedPhase) return false;
      if (f) {
        Log::Warningf("Finger {} went down twice; taking it as a move", e.finger);
        return ApplyTouchEvent({e.finger, Injected::Move, e.position});
      }
      Finger added;
      added.touch.fingerId = e.finger;
      added.touch.position = added.touch.rawPosition = e.position;
      added.touch.phase = TouchPhase::Began;
      bool repeatTap =
          now - lastTapEnd_ <= kMultiTapSeconds && Distance(e.position, lastTapPosition_) <= kMultiTapPixels;
      // After a tap that ended at 10.0 s, a Down at 10.2 s and 12 pixels away gets tapCount 2; at
      // 10.4 s it would get 1. The tap history is shared by all fingers, so the second tap may
      // have another id.
      added.touch.tapCount = repeatTap ? lastTapCount_ + 1 : 1;
      added.anchor = added.previous = e.position;
      added.lastChange = now;
      added.changedPhase = true;
      auto at = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const Finger& other) { return other.touch.fingerId > e.finger; });
      // Inserting before the first larger id keeps fingers_ sorted, and touches_ with it.
      fingers_.insert(at, added);
      return true;
    }
    case Injected::Move: {
      if (!f) return true;  // a stray move of a finger that is not down
      if (ended) return false;
      f->touch.rawPosition = e.position;
      // A touch that began this frame takes moves unfiltered and stays Began. The anchor goes
      // along, so later jitter is measured from the place first shown.
      if (f->touch.phase == TouchPhase::Began) {
        f->touch.position = f->anchor = e.position;
      } else if (Distance(e.position, f->anchor) >= kJitterPixels) {
        // Measuring from the anchor, not from the last event, lets slow movement add up: from x =
        // 100 a move to 101 is held back, while 102 is 2 pixels away and becomes the new position.
        f->touch.position = f->anchor = e.position;
        f->touch.phase = TouchPhase::Moved;
        f->touch.deltaTime = static_cast<float>(now - f->lastChange);
        f->lastChange = now;
      }
      return true;
    }
    case Injected::Up:
    case Injected::Cancel: {
      if (!f) return true;
      if (f->changedPhase) return false;
      f->touch.rawPosition = e.position;
      // The last position passes the same filter, so a twitch of 1 pixel on lifting shifts neither
      // the touch nor the recorded tap position.
      if (Distance(e.position, f->anchor) >= kJitterPixels) f->touch.position = f->anchor = e.position;
      f->touch.phase = e.phase == Injected::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      f->changedPhase = true;
      // A cancelled touch leaves the tap history alone, so it cannot itself count as the first of
      // two taps.
      if (e.phase == Injected::Up) {
        lastTapEnd_ = now;
        lastTapPosition_ = f->touch.position;
        lastTapCount_ = f->touch.tapCount;
      }
      return true;
    }
  }
  return true;
}

void Input::ApplyKeyEvents() {
  // These two flags last one frame, while held_ carries over until a release arrives.
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(repeated_), std::end(repeated_), false);
  int volume = 0;
  for (const KeyEvent& e : keyQueue_) {
    int i = static_cast<int>(e.key);
    if (e.down) {
      // A press and release within one frame leave down_ true and held_ false, so GetKeyDown
      // reports a quick tap that GetKey does not.
      if (!held_[i]) down_[i] = true;  // a repeat whose press was lost still counts as a press
      repeated_[i] = true;
      held_[i] = true;
      if (e.key == Key::PageUp) volume++;
      if (e.key == Key::PageDown) volume--;
    } else {
      held_[i] = false;
    }
  }
  keyQueue_.clear();
  // Auto-repeats count too: three downs of Page Up and one of Page Down sum to 2, published as 1.
  volume_ = std::clamp(volume, -1, 1);
}

// ---------------------------------------------------------------- fingers

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

// An id stays taken while its events are still queued or its end is still being shown; reusing it
// sooner would mix two gestures under one id. Idle slots hold -1, which matches no valid id.
bool Input::FingerInUse(int id) const {
  for (const Finger& f : fingers_)
    if (f.touch.fingerId == id) return true;
  for (const TouchEvent& e : touchQueue_)
    if (e.finger == id) return true;
  for (const SdlFinger& s : sdlFingers_)
    if (s.id == id) return true;
  return id == mouse_.leftFinger || id == mouse_.rightFinger || id == pinch_.fingers[0] ||
         id == pinch_.fingers[1];
}

// The lowest id that no touch, queued event or device holds; -1 when all are taken.
int Input::AllocateFinger() {
  for (int id = 0; id <= kMaxFingerId; id++)
    if (!FingerInUse(id)) return id;
  return -1;
}

// ---------------------------------------------------------------- the wheel's pinch

void Input::StartPinch(int notches) {
  // Once stored, the first id counts as in use, so the second allocation yields a different one.
  pinch_.fingers[0] = AllocateFinger();
  pinch_.fingers[1] = AllocateFinger();
  if (pinch_.fingers[0] < 0 || pinch_.fingers[1] < 0) {
    // AdvancePinch has already taken these notches from pendingNotches, so the gesture is dropped,
    // not retried.
    pinch_ = {};
    return;
  }
  pinch_.center = mouse_.pointer;
  // One notch up gives step 8 and half spreads of 60, 68, 76, 84. One notch down gives step -8,
  // starting at 84 and closing to 60.
  pinch_.step = kPinchStepPixels * static_cast<float>(notches);
  // Spreading starts at the rest spread; closing starts wider and ends there, so fingers never cross.
  pinch_.halfSpread = kPinchStartPixels + std::max(0.0f, -pinch_.step * kPinchMoveFrames);
  pinch_.frame = 1;
  for (int side = 0; side < 2; side++) {
    Vec2 offset(side == 0 ? -pinch_.halfSpread : pinch_.halfSpread, 0);
    touchQueue_.push_back({pinch_.fingers[side], Injected::Down, pinch_.center + offset});
  }
}

// One frame of the gesture: down, kPinchMoveFrames moves, up.
void Input::AdvancePinch() {
  if (pinch_.frame == 0) {
    // While the left button is held the notches pile up, within their limit, and become a single
    // gesture after its release.
    if (pinch_.pendingNotches != 0 && !mouse_.left) {
      int notches = pinch_.pendingNotches;
      pinch_.pendingNotches = 0;
      StartPinch(notches);
    }
    return;
  }
  // The calls that find frame at 1, 2 and 3 send moves; the one that finds 4 lifts both fingers at
  // the final spread. With the Down that makes five frames.
  bool lifting = pinch_.frame > kPinchMoveFrames;
  if (!lifting) pinch_.halfSpread += pinch_.step;
  for (int side = 0; side < 2; side++) {
    Vec2 offset(side == 0 ? -pinch_.halfSpread : pinch_.halfSpread, 0);
    touchQueue_.push_back(
        {pinch_.fingers[side], lifting ? Injected::Up : Injected::Move, pinch_.center + offset});
  }
  if (lifting) {
    // Notches turned during the gesture outlive the reset and can start the next pinch on the
    // following Update.
    int pending = pinch_.pendingNotches;
    pinch_ = {};
    pinch_.pendingNotches = pending;
  } else {
    pinch_.frame++;
  }
}

// ---------------------------------------------------------------- SDL

Vec2 Input::FromSdl(float x, float y) const {
  return {x, static_cast<float>(screen_.y) - y};
}

// Integer points from the top-left: the centre of the point, in pixels.
Vec2 Input::FromSdlMouse(int x, int y) const {
  // At 2 pixels per point on a screen 720 pixels high, point (0, 0) becomes pixel (1, 719).
  return FromSdl((static_cast<float>(x) + 0.5f) * pixelsPerPoint_.x,
                 (static_cast<float>(y) + 0.5f) * pixelsPerPoint_.y);
}

void Input::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // made from a finger: counted already
      HandleMouseMotion(FromSdlMouse(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      HandleMouseWheel(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    case SDL_TEXTINPUT:
      InjectText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // Size changes are the app's to pass on: only it knows the window's pixels.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseMouse();
      break;
    default:
      break;
  }
}

void Input::HandleMouseButton(const SDL_Event& event) {
  const SDL_MouseButtonEvent& b = event.button;
  if (b.which == SDL_TOUCH_MOUSEID) return;
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  mouse_.pointer = FromSdlMouse(b.x, b.y);
  if (b.button == SDL_BUTTON_LEFT) {
    if (down && !mouse_.left) {
      mouse_.left = true;
      // The lowest free id, which is 0 only if nothing else holds it. When none is free, the
      // button still counts as held but sends no touch.
      mouse_.leftFinger = AllocateFinger();
      mouse_.leftOffset = Vec2(0);
      mouse_.leftPosition = mouse_.pointer;
      if (mouse_.leftFinger >= 0) InjectTouch(mouse_.leftFinger, Injected::Down, mouse_.pointer);
    } else if (!down && mouse_.left) {
      mouse_.left = false;
      // Releasing the left button ends both fingers: the second where the pointer is, the first
      // where it was last sent.
      if (mouse_.rightFinger >= 0) InjectTouch(mouse_.rightFinger, Injected::Up, mouse_.pointer);
      if (mouse_.leftFinger >= 0) InjectTouch(mouse_.leftFinger, Injected::Up, mouse_.leftPosition);
      mouse_.leftFinger = mouse_.rightFinger = -1;
    }
  } else if (b.button == SDL_BUTTON_RIGHT) {
    mouse_.right = down;
    // The second finger needs the left button to be down already; a right button pressed earlier
    // has to be pressed again.
    if (down && mouse_.left && mouse_.rightFinger < 0) {
      mouse_.rightFinger = AllocateFinger();
      if (mouse_.rightFinger >= 0) InjectTouch(mouse_.rightFinger, Injected::Down, mouse_.pointer);
    } else if (!down && mouse_.rightFinger >= 0) {
      InjectTouch(mouse_.rightFinger, Injected::Up, mouse_.pointer);
      mouse_.rightFinger = -1;
      // Finger 0 follows the pointer again from where it was pinned, without a jump.
      mouse_.leftOffset = mouse_.leftPosition - mouse_.pointer;
    }
  }
}

void Input::HandleMouseMotion(Vec2 pointer) {
  mouse_.pointer = pointer;
  // The first finger gets no events while the second exists, so it reports Stationary.
  if (mouse_.rightFinger >= 0) {
    InjectTouch(mouse_.rightFinger, Injected::Move, pointer);
  } else if (mouse_.leftFinger >= 0) {
    mouse_.leftPosition = pointer + mouse_.leftOffset;
    InjectTouch(mouse_.leftFinger, Injected::Move, mouse_.leftPosition);
  }
}

void Input::HandleMouseWheel(const SDL_Event& event) {
  const SDL_MouseWheelEvent& w = event.wheel;
  if (w.which == SDL_TOUCH_MOUSEID) return;
  // In flipped mode SDL reports the values with the opposite sign, and negating them restores the
  // usual direction.
  InjectWheel(w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y);
}

void Input::InjectWheel(int notches) {
  // Two separate tallies of the same notches: this one is handed over at each Update, the pinch's
  // waits until a gesture can start.
  pendingWheel_ = std::clamp(pendingWheel_ + notches, -kMaxPendingNotches, kMaxPendingNotches);
  pinch_.pendingNotches =
      std::clamp(pinch_.pendingNotches + notches, -kMaxPendingNotches, kMaxPendingNotches);
}

void Input::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& t = event.tfinger;
  if (t.touchId == SDL_MOUSE_TOUCHID) return;  // made from the mouse: counted already
  if (!std::isfinite(t.x) || !std::isfinite(t.y)) return;
  // SDL gives finger positions as fractions of the window, so they scale by the screen size and
  // pixelsPerPoint_ plays no part.
  Vec2 position = FromSdl(t.x * static_cast<float>(screen_.x), t.y * static_cast<float>(screen_.y));
  auto known = std::find_if(sdlFingers_.begin(), sdlFingers_.end(), [&](const SdlFinger& s) {
    return s.device == static_cast<int64_t>(t.touchId) && s.finger == static_cast<int64_t>(t.fingerId);
  });
  if (event.type == SDL_FINGERDOWN) {
    if (known != sdlFingers_.end()) return;
    int id = AllocateFinger();
    if (id < 0) return;  // more fingers than we track
    sdlFingers_.push_back({static_cast<int64_t>(t.touchId), static_cast<int64_t>(t.fingerId), id});
    InjectTouch(id, Injected::Down, position);
    return;
  }
  if (known == sdlFingers_.end()) return;
  int id = known->id;
  if (event.type == SDL_FINGERMOTION) {
    InjectTouch(id, Injected::Move, position);
  } else {
    // The id was copied out first because erasing invalidates the iterator. The queued Up, and
    // then the finger itself, keep the id reserved until the end has been shown.
    sdlFingers_.erase(known);
    InjectTouch(id, Injected::Up, position);
  }
}

void Input::HandleKey(const SDL_Event& event) {
  Key key;
  if (!KeyFromSdl(event.key.keysym.sym, &key)) return;
  InjectKey(key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
}

void Input::ReleaseMouse() {
  // The cancels read their ids and positions from mouse_, so they must be queued before it is
  // reset.
  if (mouse_.rightFinger >= 0) InjectTouch(mouse_.rightFinger, Injected::Cancel, mouse_.pointer);
  if (mouse_.leftFinger >= 0) InjectTouch(mouse_.leftFinger, Injected::Cancel, mouse_.leftPosition);
  int pending = pinch_.pendingNotches;
  mouse_ = {};
  pinch_.pendingNotches = pending;
  // InjectKey only queues, so held_ does not change during the loop; GetKey turns false at the
  // next Update.
  for (int i = 0; i < static_cast<int>(Key::Count); i++)
    if (held_[i]) InjectKey(static_cast<Key>(i), false);
}

}  // namespace kb
