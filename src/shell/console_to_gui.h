// The log's two keepers beside standard error: ConsoleToGUI writes every message of the process
// to a log file in the data folder and keeps its last 700 characters for a hidden on-screen
// console; ConsoleToUI (optional) turns each message into a rising on-screen message.
//
// The console has no visible control. It opens (or closes) at the end of a 15 s window of real
// time, started by the first counted volume-key press, in which at least eight presses alternated
// up, down, up, down, ...; a two-finger touch closes it at once.
//
// Log file: `YOUR_LOGS/log-<local date and time>.txt`, named at the console's first message, one
// line per message: the type, " :: ", the message. A message with line breaks stays one line
// (each break becomes the two characters "\n"), so one line is always one message.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/log.h"
#include "platform/scene/routine.h"

namespace kb {

class Text;
enum class VolumeButtonsEventType : int32_t;

class ConsoleToGUI : public Component {
 public:
  static constexpr const char* kLogFolder = "YOUR_LOGS";
  static constexpr const char* kFirstText = "*begin log";
  // An engine complaint about this very component's timer; it would only echo itself.
  static constexpr std::string_view kIgnoredMessage =
      "Trying to Invoke method: ConsoleToGUI.LogTicker couldn't be called.";
  static constexpr int kOpeningPresses = 8;    // counted presses a window needs to flip the console
  static constexpr float kWindowSeconds = 15;  // real seconds from the first counted press

  std::string myLog = kFirstText;
  std::string filename;  // the log file's full path; "" until the first message
  bool doShow = false;
  int kChars = 700;  // the most characters myLog keeps: the newest
  int flag = 0;      // alternating presses counted in the current window
  bool isRoutineStarted = false;

  // The console's look, set by the scene: shown while doShow, its text is myLog.
  Ref<SceneObject> panel;
  Ref<Text> text;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void OnFrame() override;
  void OnLateFrame() override;

  void Log(std::string_view logString, std::string_view stackTrace, LogType type);
  void HandleVolumeButton(VolumeButtonsEventType e);
  void Toggle() { doShow = !doShow; }

 private:
  Routine ResetFlag();
  void StartFile();
  int sink_ = 0;
};

class ConsoleToUI : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void Log(std::string_view logString, std::string_view stackTrace, LogType type);

 private:
  int sink_ = 0;
  bool logging_ = false;  // a message raised while showing one is not shown again
};

// `message` with every line break ("\r\n", "\n" or "\r") written as the two characters "\n".
std::string OneLine(std::string_view message);

}  // namespace kb
