// Usage analytics, as the game's two analytics services receive it: a design-event service (design
// events with optional fields, and progression events) and a tracker (named events with optional
// parameters). A local stand-in that uses no network: each event is kept in a bounded ring in
// memory (for tests and a debug view) and appended as one JSON line to `analytics.jsonl` in the
// data folder. No key reaches it, so none is ever recorded.
//
//   {"seq":3,"time":"2026-12-29T08:44:25","service":"design","kind":"progression","status":"Start","level":"Park"}
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* ProgressionStatusName(ProgressionStatus status);

// Texts by text, in the order the caller gave them (JSON keeps that order).
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsRecord {
  enum class Kind { Design, Progression, Tracker };
  uint64_t sequence = 0;  // 1 for the first event of the process, rising by one
  Kind kind = Kind::Design;
  std::string name;  // the event, or the level of a progression
  ProgressionStatus status = ProgressionStatus::Undefined;
  AnalyticsParams params;
};

class AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kRingCapacity = 256;
  // Caps on what one event carries; longer texts are cut and extra parameters dropped, with a warning.
  static constexpr size_t kMaxTextBytes = 256;
  static constexpr size_t kMaxParams = 32;
  // When the file grows past this it is moved to `analytics.jsonl.old` (replacing the older one)
  // and a new one begun, so the data folder stays small.
  static constexpr uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

  static AnalyticsService& Get();

  // Starts the design-event service (once per process; the stand-in only marks it). Events sent
  // before are kept all the same.
  void Start() { started_ = true; }
  bool IsStarted() const { return started_; }

  // Design-event service.
  void DesignEvent(std::string_view name, const AnalyticsParams& fields = {});
  void ProgressionEvent(ProgressionStatus status, std::string_view level);
  // Tracker.
  void TrackerEvent(std::string_view name, const AnalyticsParams& params = {});

  // The most recent events, oldest first, at most kRingCapacity.
  const std::deque<AnalyticsRecord>& Recent() const { return recent_; }

  // Where events are appended: DataDir()/kFileName unless set; an empty path keeps them in memory
  // only (tests).
  void SetFilePath(std::string path);
  std::string FilePath() const;
  // Forgets the recent events, the file path and the start, and restarts the numbering (tests).
  void Reset();

 private:
  AnalyticsService() = default;
  void Record(AnalyticsRecord record);
  void Append(const AnalyticsRecord& record);

  std::deque<AnalyticsRecord> recent_;
  uint64_t nextSequence_ = 1;
  std::string filePath_;
  bool filePathSet_ = false;
  bool warnedWrite_ = false;
  bool started_ = false;
};

}  // namespace kb
