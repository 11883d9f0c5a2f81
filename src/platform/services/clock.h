// The local calendar date and time of day, as the player's computer keeps them (the game's own
// time is World::time). Tests and the playtest driver set an override, so that a check like
// "today is 1 April" runs on any day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kb {

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31, valid for the month
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;  // 0..59 (a leap second reads as 59)
  bool operator==(const LocalDateTime&) const = default;
};

struct LocalDate {
  int year = 2000;
  int month = 1;
  int day = 1;
  bool operator==(const LocalDate&) const = default;
};

class Clock {
 public:
  // strftime conversions; the default reads "2026-12-29_08-44-25": no character a file name
  // cannot hold, and names sort in time order.
  static constexpr std::string_view kFileNameFormat = "%Y-%m-%d_%H-%M-%S";
  // The longest text NowText makes; a format asking for more gives the default format's text.
  static constexpr size_t kMaxTextLength = 128;

  static LocalDateTime Now();
  static LocalDate Today();
  // Now() through a strftime format. An empty format, or one whose text is empty or too long, gives
  // the default format's text, with a warning.
  static std::string NowText(std::string_view format = kFileNameFormat);

  // Pins Now() to `moment` until ClearOverride. A moment that is no real date and time is refused
  // with a warning, and the clock stays as it was.
  static bool SetOverride(const LocalDateTime& moment);
  static void ClearOverride();
  static std::optional<LocalDateTime> Override();
};

}  // namespace kb
