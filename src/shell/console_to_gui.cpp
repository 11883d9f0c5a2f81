#include "shell/console_to_gui.h"

#include <filesystem>
#include <system_error>

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/services/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/ui/text.h"
#include "shell/volume_buttons.h"

namespace kb {

namespace {

constexpr int kClosingFingers = 2;
constexpr int kMaxSameSecondFiles = 100;  // consoles started within one second get -2, -3, ...

// A file name no other console has used: two scenes may start within one second.
std::string UnusedLogPath(const std::string& folder) {
  const std::string stem = JoinPath(folder, "log-" + Clock::NowText(Clock::kFileNameFormat));
  std::string path = stem + ".txt";
  std::error_code error;
  for (int n = 2; n <= kMaxSameSecondFiles && std::filesystem::exists(path, error); n++)
    path = stem + "-" + std::to_string(n) + ".txt";
  return path;
}

}  // namespace

std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (size_t i = 0; i < message.size(); i++) {
    const char c = message[i];
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    line += "\\n";
    if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') i++;
  }
  return line;
}

void ConsoleToGUI::OnEnable() {
  if (sink_) return;
  Ref<ConsoleToGUI> self = this;
  sink_ = Log::AddSink([self](LogType type, std::string_view message) {
    if (ConsoleToGUI* console = self.Get()) console->Log(message, {}, type);
  });
}

void ConsoleToGUI::OnDisable() {
  if (sink_) Log::RemoveSink(sink_);
  sink_ = 0;
}

void ConsoleToGUI::Log(std::string_view logString, std::string_view, LogType type) {
  if (logString == kIgnoredMessage) return;
  const std::string line = std::string(LogTypeName(type)) + " :: " + OneLine(logString);
  myLog += "\n" + line;
  if (kChars >= 0 && myLog.size() > size_t(kChars)) {
    size_t cut = myLog.size() - size_t(kChars);
    // Never begin inside a UTF-8 sequence: the console would draw a broken character.
    while (cut < myLog.size() && (static_cast<unsigned char>(myLog[cut]) & 0xC0) == 0x80) cut++;
    myLog.erase(0, cut);
  }
  if (filename.empty()) StartFile();
  // Logging never fails on the file: a failed append (full disk, no folder) is dropped, and the
  // message stays on screen. Reporting it would log, and come back here.
  if (!filename.empty()) (void)AppendFile(filename, line + "\n");
}

void ConsoleToGUI::StartFile() {
  const std::filesystem::path& data = DataDir();
  if (data.empty()) return;
  const std::string folder = JoinPath(data.string(), kLogFolder);
  (void)EnsureFolder(folder);  // when it fails, the appends fail and are dropped
  filename = UnusedLogPath(folder);
}

void ConsoleToGUI::HandleVolumeButton(VolumeButtonsEventType e) {
  const bool upTurn = flag % 2 == 0;
  if ((e == VolumeButtonsEventType::VolumeUp && upTurn) ||
      (e == VolumeButtonsEventType::VolumeDown && !upTurn))
    flag++;
}

void ConsoleToGUI::OnFrame() {
  if (Input::Get().TouchCount() == kClosingFingers) doShow = false;
  if (flag > 0 && !isRoutineStarted) {
    isRoutineStarted = true;
    StartRoutine(ResetFlag());
  }
}

Routine ConsoleToGUI::ResetFlag() {
  co_await Wait::RealSeconds(kWindowSeconds);
  if (flag >= kOpeningPresses) doShow = !doShow;
  flag = 0;
  isRoutineStarted = false;
}

void ConsoleToGUI::OnLateFrame() {
  if (SceneObject* p = panel.Get(); p && p->ActiveSelf() != doShow) {
    p->SetActive(doShow);
    if (doShow) p->SetAsLastSibling();  // over every window
  }
  if (Text* t = text.Get(); t && doShow && t->text != myLog) t->text = myLog;
}

void ConsoleToUI::OnEnable() {
  if (sink_) return;
  Ref<ConsoleToUI> self = this;
  sink_ = Log::AddSink([self](LogType type, std::string_view message) {
    if (ConsoleToUI* console = self.Get()) console->Log(message, {}, type);
  });
}

void ConsoleToUI::OnDisable() {
  if (sink_) Log::RemoveSink(sink_);
  sink_ = 0;
}

void ConsoleToUI::Log(std::string_view logString, std::string_view, LogType type) {
  if (logString == ConsoleToGUI::kIgnoredMessage || logging_) return;
  Logger* logger = GlobalSetting::logger.Get();
  if (!logger) return;
  logging_ = true;
  logger->Object().SetAsLastSibling();  // over the console panel that shows the same log
  logger->Log(std::string(LogTypeName(type)) + ": " + OneLine(logString));
  logging_ = false;
}

}  // namespace kb
