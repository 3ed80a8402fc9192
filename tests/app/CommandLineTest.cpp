/*
 * Checks CommandLine::Parse from both sides: argument lists it must accept, compared with the
 * expected options field by field, and lists it must refuse, compared by error text. Each side has
 * its own case struct, fixture and table, and the test body runs once per table row. Several
 * limits are covered by a pair of rows, one in each table, so a changed bound usually means
 * editing both.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct GoodCase {
  // Used as the test's name suffix, so it must be unique within its table and limited to letters,
  // digits and underscores.
  const char* name;
  // Views do not own their text; the rows use string literals, which live for the whole run.
  std::vector<std::string_view> arguments;
  CommandLine::Options expected;
};

// Builds an expected value from default options, so a row spells out only the fields its arguments
// change. The parameter is a plain function pointer, which means the lambdas passed in cannot
// capture anything.
CommandLine::Options With(void (*change)(CommandLine::Options&)) {
  CommandLine::Options options;
  change(options);
  return options;
}

class CommandLineGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGoodTest, ParsesIntoOptions) {
  const auto result = CommandLine::Parse(GetParam().arguments);
  // An assertion rather than an expectation: after a failed parse the options are not worth
  // comparing, and the error text explains the failure.
  ASSERT_TRUE(result.ok) << result.error;
  const auto& got = result.options;
  const auto& want = GetParam().expected;
  EXPECT_EQ(got.headless, want.headless);
  EXPECT_EQ(got.scene, want.scene);
  // Allows for a few units of rounding, since the value is parsed from text into a double.
  EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
  EXPECT_EQ(got.seed, want.seed);
  EXPECT_EQ(got.prefs, want.prefs);
  EXPECT_DOUBLE_EQ(got.fps, want.fps);
  EXPECT_EQ(got.help, want.help);
  EXPECT_EQ(got.stage, want.stage);
  EXPECT_EQ(got.intro, want.intro);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineGoodTest,
    ::testing::Values(
        GoodCase{"Defaults", {}, CommandLine::Options{}},
        GoodCase{"Everything",
                 {"--headless", "--scene", "game", "--seconds", "2.5", "--seed", "42", "--prefs", ":memory:", "--fps",
                  "30"},
                 With([](CommandLine::Options& o) {
                   o.headless = true;
                   o.scene = "game";
                   o.seconds = 2.5;
                   o.seed = 42u;
                   o.prefs = ":memory:";
                   o.fps = 30.0;
                 })},
        GoodCase{"EqualsForm", {"--scene=title", "--seconds=0", "--seed=4294967295"},
                 With([](CommandLine::Options& o) {
                   o.scene = "title";
                   // Zero is accepted, whereas the other table refuses -1.
                   o.seconds = 0.0;
                   // The largest 32-bit unsigned value; one more, 4294967296, is the SeedTooBig
                   // row.
                   o.seed = 4294967295u;
                 })},
        GoodCase{"LastRepeatWins", {"--fps", "30", "--fps", "120"},
                 With([](CommandLine::Options& o) { o.fps = 120.0; })},
        GoodCase{"Help", {"--help"}, With([](CommandLine::Options& o) { o.help = true; })},
        GoodCase{"Intro", {"--scene", "intro", "--intro", "battle"},
                 With([](CommandLine::Options& o) {
                   o.scene = "intro";
                   o.intro = "battle";
                 })},
        GoodCase{"EdgesOfTheBounds", {"--seconds", "864000", "--fps", "1", "--stage", "6"},
                 With([](CommandLine::Options& o) {
                   // Ten days of 86400 seconds, still accepted; 864001 is refused in the other
                   // table.
                   o.seconds = 864000.0;
                   o.secondsGiven = true;
                   // The lowest rate accepted: 0.5 and 0 are both refused.
                   o.fps = 1.0;
                   o.stage = 6;
                 })}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string_view> arguments;
  // A fragment of the error, not the whole text, so a row can pin just the option's name or the
  // full range.
  const char* message;
};

class CommandLineBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBadTest, ReportsWhatIsWrong) {
  const auto result = CommandLine::Parse(GetParam().arguments);
  EXPECT_FALSE(result.ok);
  // Searching for a fragment lets the wording around it change without breaking the row.
  EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
}

// The rows separate cases that look alike: "--scene" with nothing after it lacks a value, while
// "--scene=" has an empty one, and each has its own message. The script and advert rows are well
// formed by themselves and fail because "--headless" is absent.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineBadTest,
    ::testing::Values(BadCase{"Unknown", {"--fast"}, "unknown argument '--fast'"},
                      BadCase{"Positional", {"demo"}, "unknown argument 'demo'"},
                      BadCase{"MissingValue", {"--scene"}, "--scene needs a value"},
                      BadCase{"EmptyScene", {"--scene="}, "--scene needs a scene name"},
                      BadCase{"NegativeSeconds", {"--seconds", "-1"}, "--seconds needs"},
                      BadCase{"WordSeconds", {"--seconds", "ten"}, "got 'ten'"},
                      BadCase{"InfiniteSeconds", {"--seconds", "inf"}, "--seconds needs"},
                      BadCase{"SeedTooBig", {"--seed", "4294967296"}, "--seed needs"},
                      BadCase{"NegativeSeed", {"--seed", "-3"}, "--seed needs"},
                      BadCase{"ZeroFps", {"--fps", "0"}, "--fps needs"},
                      BadCase{"FpsBelowOne", {"--fps", "0.5"}, "--fps needs frames per second from 1 to 10000"},
                      BadCase{"SecondsBeyondTenDays", {"--seconds", "864001"}, "--seconds needs"},
                      BadCase{"SecondsHuge", {"--seconds=1e300"}, "--seconds needs"},
                      BadCase{"StageBeyondTheStages", {"--stage", "16"}, "--stage needs a stage number from 1 to 15"},
                      BadCase{"StageZero", {"--stage", "0"}, "--stage needs"},
                      BadCase{"UnknownIntro", {"--intro", "boss"}, "--intro needs one of play, title, battle"},
                      BadCase{"FlagWithValue", {"--headless=yes"}, "--headless takes no value"},
                      BadCase{"EmptyPrefs", {"--prefs", ""}, "--prefs needs"},
                      BadCase{"ScriptInAWindow", {"--input-script", "a.txt"}, "--input-script plays in --headless"},
                      BadCase{"EmptyScript", {"--headless", "--input-script="}, "--input-script needs a file path"},
                      BadCase{"AdsInAWindow", {"--ads", "ads.txt"}, "--ads scripts the headless advert network"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
