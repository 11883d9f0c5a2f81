/*
 * Turns each analytics call into a bounded record, numbers it, appends it to a file as a JSON line
 * and keeps it in a ring of recent events. The public event methods build the record through Make,
 * which trims oversized input, and pass it to Record, which writes before it stores. A failed
 * write does not lose the event from memory. The path is worked out afresh for each event, so a
 * change of path takes effect at the next one.
 */
#include "platform/services/analytics_service.h"

#include <filesystem>
#include <system_error>

#include "platform/scene/log.h"
#include "platform/services/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/json_value.h"
#include "platform/storage/paths.h"
#include "platform/storage/utf8.h"

namespace kb {

namespace {

// Whole seconds and no zone offset, so events within one second are told apart by their sequence
// number.
constexpr std::string_view kTimeFormat = "%Y-%m-%dT%H:%M:%S";

// Cuts `text` to kMaxTextBytes without splitting a UTF-8 sequence, and repairs ill-formed UTF-8.
std::string Bounded(std::string_view text, bool* cut) {
  if (text.size() > AnalyticsService::kMaxTextBytes) {
    *cut = true;
    // text[end] is the first byte dropped. If it continues a sequence, the cut moves back to that
    // sequence's lead byte: a three-byte character at 255 to 257 is dropped whole, leaving 255
    // bytes.
    size_t end = AnalyticsService::kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end--;
    text = text.substr(0, end);
  }
  return RepairUtf8(text);
}

AnalyticsRecord Make(AnalyticsRecord::Kind kind, std::string_view name, const AnalyticsParams& params) {
  AnalyticsRecord record;
  record.kind = kind;
  // One flag gathers the cuts of the name and all kept parameters, so an event logs at most one
  // warning however many texts were too long.
  bool cut = false;
  record.name = Bounded(name, &cut);
  size_t count = std::min(params.size(), AnalyticsService::kMaxParams);
  for (size_t i = 0; i < count; i++)
    record.params.emplace_back(Bounded(params[i].first, &cut), Bounded(params[i].second, &cut));
  if (cut || params.size() > count)
    Log::Warningf("Analytics: event '{}' was cut to {} bytes a text and {} parameters", record.name,
                  AnalyticsService::kMaxTextBytes, AnalyticsService::kMaxParams);
  return record;
}

// Progression events belong to the design service too; Append tells them apart with an extra
// "kind" key.
const char* ServiceName(AnalyticsRecord::Kind kind) {
  return kind == AnalyticsRecord::Kind::Tracker ? "tracker" : "design";
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined:
      return "Undefined";
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached when the value matches no enumerator, which a cast from an integer can produce.
  return "Undefined";
}

AnalyticsService& AnalyticsService::Get() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::DesignEvent(std::string_view name, const AnalyticsParams& fields) {
  Record(Make(AnalyticsRecord::Kind::Design, name, fields));
}

void AnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view level) {
  AnalyticsRecord record = Make(AnalyticsRecord::Kind::Progression, level, {});
  // An out-of-range status (a cast from a stored number) is recorded as Undefined.
  record.status =
      std::string_view(ProgressionStatusName(status)) == "Undefined" ? ProgressionStatus::Undefined : status;
  Record(std::move(record));
}

void AnalyticsService::TrackerEvent(std::string_view name, const AnalyticsParams& params) {
  Record(Make(AnalyticsRecord::Kind::Tracker, name, params));
}

void AnalyticsService::Record(AnalyticsRecord record) {
  // Numbering restarts at 1 in each process while the file is appended to across runs, so a number
  // identifies an event only within its run.
  record.sequence = nextSequence_++;
  // Must come before the move below, which empties the record.
  Append(record);
  recent_.push_back(std::move(record));
  while (recent_.size() > kRingCapacity) recent_.pop_front();
}

void AnalyticsService::Append(const AnalyticsRecord& record) {
  std::string path = FilePath();
  if (path.empty()) return;
  json::Writer writer;
  writer.StartObject();
  writer.Key("seq");
  writer.Uint(record.sequence);
  writer.Key("time");
  writer.String(Clock::NowText(kTimeFormat));
  writer.Key("service");
  writer.String(ServiceName(record.kind));
  if (record.kind == AnalyticsRecord::Kind::Progression) {
    writer.Key("kind");
    writer.String("progression");
    writer.Key("status");
    writer.String(ProgressionStatusName(record.status));
    writer.Key("level");
    writer.String(record.name);
  } else {
    writer.Key("event");
    writer.String(record.name);
    writer.Key("params");
    writer.StartObject();
    for (const auto& [key, value] : record.params) {
      writer.Key(key);
      writer.String(value);
    }
    writer.EndObject();
  }
  writer.EndObject();
  std::string line = writer.Take() + "\n";

  std::error_code error;
  // On failure, such as a file that does not exist yet, file_size returns the largest uintmax_t,
  // which would pass the size test; the error check stops that. The size is tested before
  // appending, so the last line may carry a file past the cap. If the rename fails, the line still
  // goes to the old file.
  if (std::filesystem::file_size(path, error) > kMaxFileBytes && !error)
    std::filesystem::rename(path, path + ".old", error);
  Status appended = AppendFile(path, line);
  // One warning per process: analytics must not flood the log when the data folder is read-only.
  if (!appended && !warnedWrite_) {
    warnedWrite_ = true;
    Log::Warningf("Analytics: {}; events stay in memory only", appended.ErrorMessage());
  }
}

void AnalyticsService::SetFilePath(std::string path) {
  filePath_ = std::move(path);
  filePathSet_ = true;
}

std::string AnalyticsService::FilePath() const {
  // The flag separates a path set to empty, which turns file output off, from one never set, which
  // falls back to the data folder.
  if (filePathSet_) return filePath_;
  const std::filesystem::path& dir = DataDir();
  return dir.empty() ? std::string() : JoinPath(dir.string(), kFileName);
}

void AnalyticsService::Reset() {
  recent_.clear();
  nextSequence_ = 1;
  filePath_.clear();
  filePathSet_ = false;
  warnedWrite_ = false;
  started_ = false;
}

}  // namespace kb
