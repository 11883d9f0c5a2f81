/*
 * Echoes a message to standard error when its type reaches a minimum, then passes it to the
 * registered sinks. The shared state is a function-local static built on first use, so static
 * initializers can log too.
 */
#include "platform/scene/log.h"

#include <cstdio>
#include <vector>

namespace kb {

namespace {
struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  LogType echoMinimum = LogType::Warning;
  bool writing = false;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
    case LogType::Assert:
      return "Assert";
  }
  return "Log";
}

void Log::Write(LogType type, std::string_view message) {
  LogState& s = State();
  // Declaration order of LogType ranks severity: at Warning, Log is skipped and Assert echoed.
  // Coming before the recursion check, this still echoes what a sink logs.
  if (type >= s.echoMinimum)
    std::fprintf(stderr, "%s :: %.*s\n", LogTypeName(type), int(message.size()), message.data());
  if (s.writing) return;  // a sink that logs would recurse forever
  s.writing = true;
  auto sinks = s.sinks;  // a sink may add or remove sinks
  // A sink removed during this loop still gets the current message.
  for (auto& [id, sink] : sinks) sink(type, message);
  s.writing = false;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks.emplace_back(s.nextId, std::move(sink));
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(LogType minimum) {
  State().echoMinimum = minimum;
}

}  // namespace kb
