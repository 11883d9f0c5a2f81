/*
 * Drives the shared Input object with injected touches and keys and with hand-made SDL events,
 * then checks what a game would read from it. Events are sent first, a world frame is run, and
 * only then are touches, keys and text read, because phases advance with the frame. SDL counts y
 * from the top of the screen and Input from the bottom, so expected positions are flipped. The
 * fixture resets both the world and Input around a test, as they outlive it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kScreenHeight = 720;
using Injected = Input::Injected;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset(3);
    input().Reset();
    // Finger and mouse positions are converted with this size, so the expected numbers in the
    // tests depend on it.
    input().SetScreenSize({1280, kScreenHeight});
  }
  void TearDown() override {
    input().Reset();
    World::Get().Reset();
  }
  static Input& input() { return Input::Get(); }
  static void Frame() { World::Get().Frame(kFrame); }
  // Searches by finger id, where GetTouch() goes by place in the list. Null means that no touch of
  // this frame has the id.
  static const Touch* Finger(int id) {
    for (const Touch& t : input().Touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }

  // Synthetic SDL events, in SDL's own pixels (origin top-left).
  static void Button(uint8_t button, bool down, int x, int y) {
    // Zeroing the event leaves `which` at 0, so it passes for a real mouse and not for one that
    // SDL made from a touch.
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    input().HandleSdlEvent(e);
  }
  static void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    input().HandleSdlEvent(e);
  }
  static void Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    input().HandleSdlEvent(e);
  }
  // SDL gives finger positions as fractions of the window: x = 0.25 is pixel 320 of 1280. The
  // default device is arbitrary, as long as it is not SDL_MOUSE_TOUCHID.
  static void SdlFinger(uint32_t type, int64_t fingerId, float x, float y, int64_t device = 5) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input().HandleSdlEvent(e);
  }
  // Our coordinates of the centre of SDL's pixel (x, y).
  static Vec2 At(int x, int y) { return {x + 0.5f, kScreenHeight - (y + 0.5f)}; }
};

TEST_F(InputTest, TouchPhasesAdvanceOncePerFrame) {
  input().InjectTouch(0, Injected::Down, {100, 100});
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  input().InjectTouch(0, Injected::Move, {150, 90});
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  // From (100, 100) to (150, 90).
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(50, -10));
  input().InjectTouch(0, Injected::Up, {150, 90});
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame, so that its end can be seen, and is gone in the
  // next.
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
}

// A tap that begins and ends between two frames, and a second tap right after, are each seen whole.
TEST_F(InputTest, QuickTapsAreNotLost) {
  input().InjectTouch(0, Injected::Down, {10, 10});
  input().InjectTouch(0, Injected::Up, {10, 10});
  input().InjectTouch(0, Injected::Down, {11, 10});
  input().InjectTouch(0, Injected::Up, {11, 10});
  std::vector<TouchPhase> seen;
  std::vector<int> taps;
  // Four phases need four frames at one phase a frame; the two spare frames would show any extra
  // touch.
  for (int i = 0; i < 6; i++) {
    Frame();
    for (const Touch& t : input().Touches()) {
      seen.push_back(t.phase);
      taps.push_back(t.tapCount);
    }
  }
  EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                           TouchPhase::Ended}));
  EXPECT_EQ(taps, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(InputTest, JitterFilterHoldsALongPressStill) {
  Vec2 start(200, 300);
  input().InjectTouch(0, Injected::Down, start);
  Frame();
  // Wobbles under the threshold, around the start, for a second: zero drift.
  for (int i = 0; i < 60; i++) {
    // The offset is 0.7 of the threshold on both axes, about 0.99 of it along the diagonal.
    // Successive points lie almost two thresholds apart, so this passes only if movement is
    // measured from the held position, not from the last raw one.
    float wobble = (i % 2 ? 1 : -1) * Input::kJitterPixels * 0.7f;
    input().InjectTouch(0, Injected::Move, start + Vec2(wobble, -wobble));
    Frame();
    Touch t = input().GetTouch(0);
    ASSERT_EQ(t.phase, TouchPhase::Stationary) << i;
    ASSERT_EQ(t.position, start);
    ASSERT_EQ(t.deltaPosition, Vec2(0));
  }
  EXPECT_NE(input().GetTouch(0).rawPosition, start);
  // Slow creep: each step is under the threshold but the sum is not, so it moves once it adds up.
  for (float x = 0.5f; x <= 3; x += 0.5f) {
    input().InjectTouch(0, Injected::Move, start + Vec2(x, 0));
    Frame();
  }
  // The creep ends 3 pixels from the start, so this check needs kJitterPixels to be 3 or less.
  EXPECT_GE(input().GetTouch(0).position.x - start.x, Input::kJitterPixels);
}

TEST_F(InputTest, BadInjectionsAreRefused) {
  int warnings = 0;
  int sink = Log::AddSink([&](LogType type, std::string_view) { warnings += type == LogType::Warning; });
  input().InjectTouch(0, Injected::Down, {NAN, 1});
  input().InjectTouch(-1, Injected::Down, {1, 1});
  input().InjectTouch(Input::kMaxFingerId + 1, Injected::Down, {1, 1});
  input().InjectTouch(3, Injected::Move, {1, 1});  // not down: ignored quietly
  input().SetScreenSize({0, -5});
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);  // out of range: a default touch
  EXPECT_EQ(input().ScreenSize(), glm::ivec2(1280, kScreenHeight));
  // The three bad touches, the bad screen size and the GetTouch(0) on an empty list warn once
  // each; the move of a finger that is not down does not.
  EXPECT_EQ(warnings, 5);
  // The sink refers to the local `warnings`, so it must go before the test returns.
  Log::RemoveSink(sink);
}

// Left button is finger 0; the right one as well pins it and moves finger 1; releasing the right one
// lets finger 0 follow the pointer again from where it was pinned.
TEST_F(InputTest, MouseButtonsAreFingers) {
  Button(SDL_BUTTON_LEFT, true, 100, 100);
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  // At(100, 100) is (100.5, 619.5).
  EXPECT_EQ(Finger(0)->position, At(100, 100));
  Motion(120, 100);
  Frame();
  EXPECT_EQ(Finger(0)->position, At(120, 100));

  Button(SDL_BUTTON_RIGHT, true, 120, 100);
  Motion(300, 50);
  // Press and motion fall in the same frame, so finger 1 begins where the pointer ended up, not
  // where the button went down.
  Frame();
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_EQ(Finger(0)->position, At(120, 100));
  EXPECT_EQ(Finger(1)->position, At(300, 50));
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);

  Button(SDL_BUTTON_RIGHT, false, 300, 50);
  Frame();
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
  Motion(310, 50);
  Frame();
  // Finger 0 follows the pointer's movement, not its place: the pointer went from 300 to 310, so
  // the pinned 120 becomes 130.
  EXPECT_EQ(Finger(0)->position, At(130, 100));
  EXPECT_EQ(Finger(1), nullptr);

  Button(SDL_BUTTON_LEFT, false, 310, 50);
  Frame();
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
}

// On a high-density display the mouse reports points; touches are in pixels all the same.
TEST_F(InputTest, MousePointsScaleToPixels) {
  input().SetScreenSize({2560, 1440}, {2, 2});
  Button(SDL_BUTTON_LEFT, true, 100, 100);
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  // The pixel centre is scaled too: (100 + 0.5) * 2 = 201. At() is no use here, as it assumes a
  // height of 720 and a scale of 1.
  EXPECT_EQ(input().GetTouch(0).position, Vec2(201, 1440 - 201));
}

TEST_F(InputTest, RightButtonAloneAndTouchMadeEventsAreIgnored) {
  Button(SDL_BUTTON_RIGHT, true, 50, 50);
  Motion(60, 60);
  SDL_Event fromTouch{};
  fromTouch.type = SDL_MOUSEBUTTONDOWN;
  // SDL can report one touch both as a finger and as a mouse, and the reverse, marking the copy
  // with these ids. Counting copies would make two fingers of one.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_LEFT;
  input().HandleSdlEvent(fromTouch);
  SdlFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
}

// Wheel up spreads two fingers about the pointer, wheel down closes them, and both lift after.
TEST_F(InputTest, WheelMakesAPinchAboutThePointer) {
  for (int notches : {1, -1}) {
    Motion(640, 360);
    Wheel(notches);
    std::vector<float> spreads;
    // One frame to begin, kPinchMoveFrames to move, one to end and one to find the list empty. The
    // spread is recorded in all but the last two, hence the count checked below.
    for (int i = 0; i < Input::kPinchMoveFrames + 3; i++) {
      Frame();
      if (input().TouchCount() == 2 && input().GetTouch(0).phase != TouchPhase::Ended) {
        Touch a = input().GetTouch(0), b = input().GetTouch(1);
        EXPECT_FLOAT_EQ((a.position.x + b.position.x) / 2, At(640, 360).x);
        spreads.push_back(b.position.x - a.position.x);
      }
    }
    ASSERT_EQ(spreads.size(), size_t(Input::kPinchMoveFrames + 1)) << notches;
    // Multiplying by -1 turns the comparison round, so the same line checks that wheel down brings
    // the fingers closer.
    EXPECT_GT(spreads.back() * notches, spreads.front() * notches) << notches;
    EXPECT_GT(spreads.back(), 0);
    EXPECT_EQ(input().TouchCount(), 0);
  }
}

// SDL's finger ids are arbitrary; ours are small, in order of arrival, and freed ids are reused.
TEST_F(InputTest, RealFingersGetSmallStableIds) {
  SdlFinger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
  SdlFinger(SDL_FINGERDOWN, 42, 0.75f, 0.25f);
  Frame();
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_EQ(Finger(0)->position, Vec2(320, 360));
  // y is flipped: 0.25 from the top is 0.75 * 720 = 540 from the bottom.
  EXPECT_EQ(Finger(1)->position, Vec2(960, 540));
  SdlFinger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
  Frame();
  // The first frame shows finger 0 as ended and the second drops it, which frees its id for the
  // next finger.
  Frame();
  SdlFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  SdlFinger(SDL_FINGERMOTION, 42, 0.8f, 0.25f);
  Frame();
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
  EXPECT_EQ(Finger(0)->position, Vec2(640, 360));
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Moved);
}

TEST_F(InputTest, KeysTextAndVolume) {
  input().InjectKey(Key::PageUp, true);
  input().InjectText("hé");
  Frame();
  EXPECT_TRUE(input().GetKeyDown(Key::PageUp));
  EXPECT_TRUE(input().GetKey(Key::PageUp));
  EXPECT_EQ(input().VolumeKey(), 1);
  EXPECT_EQ(input().TextThisFrame(), "hé");
  // A repeat shows in GetKeyRepeat() but is not a new press, and the text of the frame before is
  // gone.
  input().InjectKey(Key::PageUp, true, /*repeat=*/true);
  Frame();
  EXPECT_FALSE(input().GetKeyDown(Key::PageUp));
  EXPECT_TRUE(input().GetKeyRepeat(Key::PageUp));
  EXPECT_EQ(input().TextThisFrame(), "");
  input().InjectKey(Key::PageUp, false);
  input().InjectKey(Key::PageDown, true);
  // Pressed and released within one frame: GetKeyDown() still reports the press, though GetKey()
  // already finds the key up.
  input().InjectKey(Key::PageDown, false);
  Frame();
  EXPECT_FALSE(input().GetKey(Key::PageUp));
  EXPECT_TRUE(input().GetKeyDown(Key::PageDown));
  EXPECT_FALSE(input().GetKey(Key::PageDown));
  EXPECT_EQ(input().VolumeKey(), -1);

  Key parsed;
  EXPECT_TRUE(ParseKeyName("Backspace", &parsed));
  EXPECT_EQ(parsed, Key::Backspace);
  EXPECT_FALSE(ParseKeyName("Hyper", &parsed));
}

}  // namespace
}  // namespace kb
