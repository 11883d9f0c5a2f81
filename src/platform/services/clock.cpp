/*
 * Reads the local date and time from the system clock or from one pinned moment, and turns it into
 * text with strftime. Now is the one reader of the time that looks at the pin, so Today and
 * NowText follow it too. SetOverride checks a moment before storing it, so the calendar arithmetic
 * behind NowText works on real dates.
 */
#include "platform/services/clock.h"

#include <algorithm>
#include <ctime>

#include "platform/scene/log.h"

namespace kb {

namespace {

std::optional<LocalDateTime>& OverrideSlot() {
  static std::optional<LocalDateTime> slot;
  return slot;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1..12, since it indexes the table; IsValid tests the month before calling this.
// February 2024 gives 29, February 1900 gives 28.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Years strftime and struct tm handle everywhere without surprises.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool IsValid(const LocalDateTime& m) {
  if (m.year < kMinYear || m.year > kMaxYear || m.month < 1 || m.month > 12) return false;
  if (m.day < 1 || m.day > DaysInMonth(m.year, m.month)) return false;
  return m.hour >= 0 && m.hour < 24 && m.minute >= 0 && m.minute < 60 && m.second >= 0 && m.second < 60;
}

std::tm ToTm(const LocalDateTime& m) {
  std::tm tm{};
  tm.tm_year = m.year - 1900;
  tm.tm_mon = m.month - 1;
  tm.tm_mday = m.day;
  tm.tm_hour = m.hour;
  tm.tm_min = m.minute;
  tm.tm_sec = m.second;
  // Negative means daylight saving is unknown: a LocalDateTime does not carry it.
  tm.tm_isdst = -1;
  // Weekday and day of the year, for %a, %j and the like; timegm leaves the fields as they are.
  std::tm copy = tm;
  if (timegm(&copy) != -1) {
    tm.tm_wday = copy.tm_wday;
    tm.tm_yday = copy.tm_yday;
  }
  return tm;
}

std::string Format(const std::tm& tm, std::string_view format) {
  std::string fmt(format);
  char buffer[Clock::kMaxTextLength + 1];
  // strftime returns 0 when the text and its terminator do not fit, so an overlong result becomes
  // an empty string, which NowText replaces with the default format.
  size_t length = std::strftime(buffer, sizeof buffer, fmt.c_str(), &tm);
  return std::string(buffer, length);
}

}  // namespace

LocalDateTime Clock::Now() {
  if (OverrideSlot()) return *OverrideSlot();
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  // If the conversion fails, the caller gets the defaults of LocalDateTime, 2000-01-01 00:00:00.
  if (!localtime_r(&now, &tm)) return {};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

LocalDate Clock::Today() {
  LocalDateTime now = Now();
  return {now.year, now.month, now.day};
}

std::string Clock::NowText(std::string_view format) {
  std::tm tm = ToTm(Now());
  std::string text = format.empty() ? std::string() : Format(tm, format);
  if (text.empty()) {
    Log::Warning("Clock: the date format gives no text (empty, or too long); using the default");
    text = Format(tm, kFileNameFormat);
  }
  return text;
}

bool Clock::SetOverride(const LocalDateTime& moment) {
  if (!IsValid(moment)) {
    Log::Warningf("Clock: {}-{}-{} {}:{}:{} is no date and time; the clock is unchanged", moment.year,
                  moment.month, moment.day, moment.hour, moment.minute, moment.second);
    return false;
  }
  OverrideSlot() = moment;
  return true;
}

void Clock::ClearOverride() {
  OverrideSlot().reset();
}

std::optional<LocalDateTime> Clock::Override() {
  return OverrideSlot();
}

}  // namespace kb
