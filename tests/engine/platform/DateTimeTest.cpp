/*
 * Checks calendar arithmetic, ordering, validity and text conversion on date-times with fixed
 * expected values, so no clock or time zone is read. The first three suites are driven by tables:
 * each row becomes one test, and each body checks an operation together with its reverse. The
 * plain tests after them cover weekdays, comparison, the calendar's limits and parsing. No state
 * is shared between tests, so they can run in any order.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DayOfWeek;

// The name becomes part of the test's name, so GoogleTest needs it to be unique within the suite
// and free of spaces and punctuation.
struct DaysCase {
  const char* name;
  DateTime from;
  DateTime to;
  std::int64_t days;
};

class DaysBetweenTest : public ::testing::TestWithParam<DaysCase> {};

// Midnights crossed are counted, not elapsed time: 23:59 to 00:01 is one day, while 00:00:00 to
// 23:59:59 on one date is none. Swapping the ends must only flip the sign.
TEST_P(DaysBetweenTest, CountsCalendarDaysIgnoringTheTime) {
  const auto& c = GetParam();
  EXPECT_EQ(DateTime::DaysBetween(c.from, c.to), c.days);
  EXPECT_EQ(DateTime::DaysBetween(c.to, c.from), -c.days);
}

// From 28 February to 1 March is two days in 2024 and 2000 but one in 2023 and 2100, since a
// century year is leap only when 400 divides it.
INSTANTIATE_TEST_SUITE_P(
    Dates, DaysBetweenTest,
    ::testing::Values(
        DaysCase{"SameDay", {2024, 5, 1, 0, 0, 0}, {2024, 5, 1, 23, 59, 59}, 0},
        DaysCase{"LateEveningToEarlyMorning", {2024, 5, 1, 23, 59, 0}, {2024, 5, 2, 0, 1, 0}, 1},
        DaysCase{"MonthEnd", {2023, 4, 30, 12, 0, 0}, {2023, 5, 1, 12, 0, 0}, 1},
        DaysCase{"YearEnd", {2023, 12, 31, 22, 0, 0}, {2024, 1, 1, 1, 0, 0}, 1},
        DaysCase{"LeapFebruary", {2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2},
        DaysCase{"CommonFebruary", {2023, 2, 28, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}, 1},
        DaysCase{"Century2100IsNotLeap", {2100, 2, 28, 0, 0, 0}, {2100, 3, 1, 0, 0, 0}, 1},
        DaysCase{"Century2000IsLeap", {2000, 2, 28, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}, 2},
        DaysCase{"WholeLeapYear", {2024, 1, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}, 366}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddCase {
  const char* name;
  DateTime start;
  std::int64_t days;
  DateTime expected;
};

class AddDaysTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddDaysTest, KeepsTheTimeAndRollsTheCalendar) {
  const auto& c = GetParam();
  EXPECT_EQ(c.start.AddDays(c.days), c.expected);
  // Going back relies on negative counts: 1 March 2024 less two days must land on 28 February,
  // across the leap day.
  EXPECT_EQ(c.expected.AddDays(-c.days), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, AddDaysTest,
    ::testing::Values(
        AddCase{"IntoNextMonth", {2023, 1, 31, 8, 30, 5}, 1, {2023, 2, 1, 8, 30, 5}},
        AddCase{"IntoLeapDay", {2024, 2, 28, 10, 0, 0}, 1, {2024, 2, 29, 10, 0, 0}},
        AddCase{"OverLeapDay", {2024, 2, 28, 10, 0, 0}, 2, {2024, 3, 1, 10, 0, 0}},
        AddCase{"IntoNextYear", {2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 23, 59, 59}},
        AddCase{"AYearAndADay", {2023, 3, 1, 0, 0, 0}, 366, {2024, 3, 1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SecondsCase {
  const char* name;
  DateTime start;
  std::int64_t seconds;
  DateTime expected;
};

class AddSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

// 86460 seconds is one day of 86400 plus 60, so noon on the 10th becomes 12:01 on the 11th.
TEST_P(AddSecondsTest, CarriesIntoMinutesHoursAndDays) {
  const auto& c = GetParam();
  EXPECT_EQ(c.start.AddSeconds(c.seconds), c.expected);
  EXPECT_EQ(DateTime::SecondsBetween(c.start, c.expected), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Times, AddSecondsTest,
    ::testing::Values(
        SecondsCase{"ToMidnight", {2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
        SecondsCase{"BackOverMidnight", {2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
        SecondsCase{"ADayAndAMinute", {2024, 6, 10, 12, 0, 0}, 86460, {2024, 6, 11, 12, 1, 0}},
        SecondsCase{"Zero", {2024, 6, 10, 12, 0, 0}, 0, {2024, 6, 10, 12, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTest, DayOfWeekOfKnownDates) {
  struct Case {
    DateTime date;
    DayOfWeek day;
  };
  // The 1969 date lies before 1970, where a day count from that year is negative and C++'s % would
  // give a negative remainder.
  const Case cases[] = {
      {{1970, 1, 1}, DayOfWeek::Thursday}, {{2000, 1, 1}, DayOfWeek::Saturday},
      {{2024, 2, 29}, DayOfWeek::Thursday}, {{2023, 12, 31}, DayOfWeek::Sunday},
      {{1969, 12, 31}, DayOfWeek::Wednesday}, {{2021, 3, 5}, DayOfWeek::Friday},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.GetDayOfWeek(), c.day) << c.date.ToString();
  }
}

TEST(DateTimeTest, ComparesChronologically) {
  const DateTime early{2023, 12, 31, 23, 59, 59};
  const DateTime late{2024, 1, 1, 0, 0, 0};
  EXPECT_LT(early, late);
  EXPECT_GT(late, early);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(late, (DateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_LT((DateTime{2024, 1, 1, 0, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 1}));
  EXPECT_EQ(early.Date(), (DateTime{2023, 12, 31, 0, 0, 0}));
}

TEST(DateTimeTest, ValidityFollowsTheCalendar) {
  EXPECT_TRUE((DateTime{2024, 2, 29, 23, 59, 59}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 2, 29}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 4, 31}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 13, 1}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 0, 1}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 1, 1, 24, 0, 0}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 1, 1, 0, 60, 0}.IsValid()));
  // A month outside the year yields zero days, so no day number from 1 up can fit it.
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, FormatsAndParsesBack) {
  const DateTime value{2024, 3, 7, 9, 5, 2};
  EXPECT_EQ(value.ToString(), "2024-03-07 09:05:02");
  // Parse gives an optional, which equals a plain value only when it holds one, so a refused text
  // fails here too.
  EXPECT_EQ(DateTime::Parse(value.ToString()), value);
  EXPECT_EQ(DateTime::Parse("2024-03-07 09:05"), (DateTime{2024, 3, 7, 9, 5, 0}));
  EXPECT_EQ(DateTime::Parse("2024-03-07"), (DateTime{2024, 3, 7, 0, 0, 0}));
}

TEST(DateTimeTest, ParseRefusesMalformedOrImpossibleText) {
  // Some entries have the right shape and fail on range alone, such as 29 February 2023 and hour
  // 24. "-024-03-07" has the right length, but a sign stands where a digit must.
  for (const char* text : {"", "2024-3-7", "2024-03-07T09:05:02", "2024-03-07 9:05:02",
                           "2023-02-29", "2024-03-07 24:00", "2024-03-07 09:05:02 ", "abcd-ef-gh",
                           "2024/03/07", "-024-03-07"}) {
    EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
