// The log: every message of the process with its type. Sinks (the log file, the debug console, the
// playtest driver) subscribe; with none, warnings and worse go to standard error.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace kb {

enum class LogType { Log, Warning, Error, Exception, Assert };

const char* LogTypeName(LogType type);

class Log {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static void Write(LogType type, std::string_view message);
  static void Info(std::string_view message) { Write(LogType::Log, message); }
  static void Warning(std::string_view message) { Write(LogType::Warning, message); }
  static void Error(std::string_view message) { Write(LogType::Error, message); }
  static void Exception(std::string_view message) { Write(LogType::Exception, message); }

  template <class... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Info(fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Warning(fmt::format(f, std::forward<Args>(args)...));
  }

  // Returns an id for RemoveSink. Sinks are called on the main thread, in the order added.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Mirror everything to standard error (development tools turn this off to keep stdout clean).
  static void SetEcho(LogType minimum);
};

}  // namespace kb
