// On-screen messages: rising texts of the logger, the slide-in notice and tutorial pop-ups. All run
// on real time, so they work while the world is paused.
#pragma once

#include <string>

#include "core/ui/scaling_window.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class RectTransform;
class Text;
class UISmoothSlide;

// Shows short texts low on the screen that drift up and fade; newer ones push older ones up by
// their own height. It keeps no list of messages: only its event reaches them.
class Logger : public Component {
 public:
  using LogDelegate = Event<float>;          // the newest message's height, canvas units
  static constexpr float kFirstHeight = 50;  // above the anchor, below the first message's slot
  static constexpr float kSlotHeight = 145;  // between messages logged in one frame

  LogDelegate OnLog;
  Template logMessage;  // one message: a LogMessage, a rectangle and a text label
  int a = 1;            // the stacking counter, back to 1 every frame

  void OnFrame() override;
  void Log(const std::string& logText);
};

// One rising message: every 0.02 s of real time it rises 0.3 units and loses 0.005 of alpha, and it
// removes itself once its alpha has run out (at least 4 s for an opaque one).
class LogMessage : public Component {
 public:
  static constexpr double kStepSeconds = 0.02;
  static constexpr float kRisePerStep = 0.3f;
  static constexpr float kFadePerStep = 0.005f;
  Ref<RectTransform> rectTransform;  // its own, found (or set by the logger)
  Ref<Text> text;                    // its label, found (or set by the logger)
  Ref<Logger> logger;                // whose event it listens to, set by the logger
  Logger::LogDelegate::Id subscription = 0;

  void OnStart() override;
  void OnDestroy() override;
  // Adds to its anchored y; nothing once its rectangle is gone.
  void AddPosition(float addition);
  // Fills the two refs from its own object when they are empty.
  void FindParts();

 private:
  Routine Life();
};

// The one notice panel of a scene: slides in with a text and out again 4 s of real time later.
// Each call closes on its own timer, none is cancelled: a second notice replaces the text at once
// but the panel still closes 4 s after the first.
class ShowDebugText : public Component {
 public:
  static constexpr double kShowSeconds = 4;
  Ref<UISmoothSlide> uiSmoothSlide;  // on its own object, found
  Ref<Text> textLabel;               // scene
  Color defaultColor;                // the label's colour before the first frame

  void OnStart() override;
  void Log(const std::string& text);
  void Log(const std::string& text, Color color);

 private:
  Routine CloseLater();
};

// A tutorial pop-up: scales in from nothing when it begins, and scales out and removes itself when
// closed (with the UI click). Closing while still opening shrinks from the scale it has reached.
// A new pop-up closes any other still open beside it, so only the newest tip shows.
class Tutorial : public ScalingWindow {
 public:
  void OnStart() override;
  void OnFrame() override;
  // Ignored while already closing: a second close plays no second click.
  void Close();
};

}  // namespace kb
