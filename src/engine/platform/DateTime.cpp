/*
 * Date arithmetic goes through a day serial: DaysFromCivil turns a date into days since
 * 1970-01-01, the sum or difference is taken there, and CivilFromDays turns a result back into
 * fields. Seconds are added to that serial times 86400 and split again with a floor division.
 * Parse checks the shape of the text first and the calendar last, through IsValid.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counting January and February with the previous year puts the leap day at the end of the
  // counted year, where it shifts no later month.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 gives the days before each month: 0, 31, 61, 92
  // for March to June.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 era is 4 and doe 135080; 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Taking out the leap days first keeps the last day of an era in its year: doe 146096 becomes
  // 145999, and / 365 gives 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division truncates toward zero: -1 / 86400 is 0, and this step makes it -1, so AddSeconds
  // gets a rest of 86399, which is 23:59:59 of the day before.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t SecondsOfDay(const DateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // Written only once every digit has been read; a sign or a space fails above and leaves out as
  // it was.
  out = value;
  return true;
}

}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  if (m == 2 && IsLeapYear(y)) return 29;
  return kDays[m - 1];
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::Date() const { return DateTime{year, month, day, 0, 0, 0}; }

DayOfWeek DateTime::GetDayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const std::int64_t index = (DaySerial() % 7 + 7 + 4) % 7;
  // The cast relies on DayOfWeek starting with Sunday as 0: serial 0 gives 4, Thursday, and serial
  // -1 gives 3, Wednesday.
  return static_cast<DayOfWeek>(index);
}

std::int64_t DateTime::DaySerial() const { return DaysFromCivil(year, month, day); }

DateTime DateTime::FromDaySerial(std::int64_t days) {
  DateTime result;
  CivilFromDays(days, result.year, result.month, result.day);
  return result;
}

DateTime DateTime::AddDays(std::int64_t days) const {
  DateTime result = FromDaySerial(DaySerial() + days);
  result.hour = hour;
  result.minute = minute;
  result.second = second;
  return result;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
  const std::int64_t total = DaySerial() * kSecondsPerDay + SecondsOfDay(*this) + seconds;
  const std::int64_t days = FloorDiv(total, kSecondsPerDay);
  const std::int64_t rest = total - days * kSecondsPerDay;
  DateTime result = FromDaySerial(days);
  result.hour = static_cast<int>(rest / 3600);
  result.minute = static_cast<int>(rest / 60 % 60);
  result.second = static_cast<int>(rest % 60);
  return result;
}

std::int64_t DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
  return to.DaySerial() - from.DaySerial();
}

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  return DaysBetween(from, to) * kSecondsPerDay + SecondsOfDay(to) - SecondsOfDay(from);
}

std::string DateTime::ToString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime result;
  // Beyond picking the three accepted forms, this keeps the direct reads of text[4] and text[7] in
  // range.
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return std::nullopt;
  if (!ReadNumber(text, 0, 4, result.year) || text[4] != '-' ||
      !ReadNumber(text, 5, 2, result.month) || text[7] != '-' ||
      !ReadNumber(text, 8, 2, result.day)) {
    return std::nullopt;
  }
  // A part the text leaves out keeps its default of 0.
  if (text.size() >= 16) {
    if (text[10] != ' ' || !ReadNumber(text, 11, 2, result.hour) || text[13] != ':' ||
        !ReadNumber(text, 14, 2, result.minute)) {
      return std::nullopt;
    }
  }
  if (text.size() == 19) {
    if (text[16] != ':' || !ReadNumber(text, 17, 2, result.second)) return std::nullopt;
  }
  if (!result.IsValid()) return std::nullopt;
  return result;
}

}  // namespace engine
