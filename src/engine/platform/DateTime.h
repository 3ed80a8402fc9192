#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local calendar date and time of day to the second, without a time zone:
// what the device's clock shows, and what day counters compare.
// Arithmetic expects a value that IsValid(); years run from 1 to 9999.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static bool IsLeapYear(int year);
  // 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  bool IsValid() const;

  // Midnight at the start of this value's day.
  DateTime Date() const;
  DayOfWeek GetDayOfWeek() const;

  DateTime AddDays(std::int64_t days) const;
  DateTime AddSeconds(std::int64_t seconds) const;

  // Calendar days from the date of `from` to the date of `to`, ignoring the
  // time of day: 23:59 to 00:01 of the next day is 1; negative when to is earlier.
  static std::int64_t DaysBetween(const DateTime& from, const DateTime& to);
  // Exact seconds from `from` to `to`; negative when to is earlier.
  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

  // Days since 1970-01-01 of this value's date, and back.
  std::int64_t DaySerial() const;
  static DateTime FromDaySerial(std::int64_t days);

  // "yyyy-MM-dd HH:mm:ss", zero-padded.
  std::string ToString() const;
  // Reads "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd"; none for
  // any other text or an impossible date (2023-02-29, 24:00).
  static std::optional<DateTime> Parse(std::string_view text);

  // Field order makes the member-wise comparison chronological.
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
