/*
 * Checks how DataManager turns text tables into lists of rows, from single lines up to the shipped
 * files. The first suite passes text straight to the two readers; the second registers tables in
 * memory and lets the creation of a DataManager load them; the third does the same with nothing
 * registered, so the shipped tables are read. Loaded lists are reached through static accessors,
 * and tables must be registered before the manager is created, because creation is when they are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using Rows = std::vector<std::string>;

// One text is read both ways. The country list keeps each row whole, blank ones and tabs included;
// the name list takes what stands before the first tab and ends at the first empty name.
struct LineCase {
  const char* name;
  const char* text;
  Rows countryRows;
  Rows nameRows;
  // Part of the log line a broken row writes; empty: no log line.
  const char* brokenLog;
};

class DataTableLineTest : public scenetest::EngineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DataTableLineTest, CountryAndNameListsFollowTheirLineRules) {
  const LineCase& c = GetParam();
  engine::LogCapture log;
  EXPECT_EQ(DataManager::ReadCountryList("table", c.text), c.countryRows);
  EXPECT_EQ(DataManager::ReadNameList("table", c.text), c.nameRows);
  if (std::string(c.brokenLog).empty()) {
    // The streamed message is evaluated only when the check fails, and then there is a line for
    // front() to return. In the other branch a failure can come with an empty log, hence the extra
    // test there.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  } else {
    EXPECT_TRUE(log.Contains(c.brokenLog)) << (log.Lines().empty() ? "no log" : log.Lines().front().text);
  }
}

// A closing line break leaves a last empty row: "Korea\r\nJapan\r\n" gives three country rows but
// two names. "\t7" has an empty name, so the name list stops at Ann and Bob is lost. Broken
// characters are dropped, the rest of the row is kept, and the log gives the line counted from 1.
// The literal "Ba\xFF" is split before "d" because d is a hex digit and would be read as part of
// the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataTableLineTest,
    ::testing::Values(
        LineCase{"CrLfEndedLines", "Korea\r\nJapan\r\n", {"Korea", "Japan", ""}, {"Korea", "Japan"}, ""},
        LineCase{"LfLines", "Korea\nJapan", {"Korea", "Japan"}, {"Korea", "Japan"}, ""},
        LineCase{"MixedBreaks", "A\r\nB\nC", {"A", "B", "C"}, {"A", "B", "C"}, ""},
        LineCase{"OneLine", "Korea", {"Korea"}, {"Korea"}, ""}, LineCase{"EmptyText", "", {""}, {}, ""},
        LineCase{"BlankLineInTheMiddle", "Ann\nBob\n\nCid", {"Ann", "Bob", "", "Cid"}, {"Ann", "Bob"}, ""},
        LineCase{"NameAndNumber", "Ann\t12\nBob\t3", {"Ann\t12", "Bob\t3"}, {"Ann", "Bob"}, ""},
        LineCase{"LineStartingWithATab", "Ann\n\t7\nBob", {"Ann", "\t7", "Bob"}, {"Ann"}, ""},
        LineCase{"StrayCarriageReturn", "A\r\r\nB", {"A", "B"}, {"A", "B"}, "table : line 1"},
        LineCase{"BrokenUtf8",
                 "Good\nBa\xFF"
                 "d\nNext",
                 {"Good", "Bad", "Next"},
                 {"Good", "Bad", "Next"},
                 "table : line 2"},
        LineCase{"ControlCharacter", "A\x01nn\nBob", {"Ann", "Bob"}, {"Ann", "Bob"}, "table : line 1"},
        LineCase{"Accents",
                 "C\xC3\xB4te d\xE2\x80\x99Ivoire\nR\xC3\xA9union",
                 {"C\xC3\xB4te d\xE2\x80\x99Ivoire", "R\xC3\xA9union"},
                 {"C\xC3\xB4te d\xE2\x80\x99Ivoire", "R\xC3\xA9union"},
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Tables registered in memory under "Data/", loaded by a DataManager's creation step.
class DataManagerLoadTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registered tables are shared by the whole process, so they are dropped before and after a
    // test to keep one test's rows out of the next.
    engine::Resources::ResetForTests();
  }
  void TearDown() override {
    engine::Resources::ResetForTests();
    EngineTest::TearDown();
  }

  static DataManager* Create(const char* name = "DataManager") {
    // Adding the component runs the creation step that reads the tables, so whatever is registered
    // after this call comes too late for that manager.
    return engine::GameObject::Create(name)->AddComponent<DataManager>();
  }
};

TEST_F(DataManagerLoadTest, CreationReadsTheFourTables) {
  engine::Resources::Register("Data/country_names", "Korea\r\nJapan\r\nChad");
  engine::Resources::Register("Data/country_names_high", "Korea\r\nJapan");
  engine::Resources::Register("Data/english_names_make", "Ann\t1\nBob\t2\n");
  // The blank line ends the name list, so "Lost" must not appear. In the table above, the closing
  // line break adds no name either.
  engine::Resources::Register("Data/english_names_generated", "Zorv\nKrel\n\nLost");
  engine::LogCapture log;
  DataManager* manager = Create();

  EXPECT_EQ(DataManager::Instance(), manager);
  EXPECT_EQ(DataManager::CountryNames(), (Rows{"Korea", "Japan", "Chad"}));
  EXPECT_EQ(DataManager::CountryNamesHigh(), (Rows{"Korea", "Japan"}));
  EXPECT_EQ(DataManager::EnglishNamesMake(), (Rows{"Ann", "Bob"}));
  EXPECT_EQ(DataManager::EnglishNamesGenerated(), (Rows{"Zorv", "Krel"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataManagerLoadTest, AMissingTableIsLoggedOnceAndLeftEmpty) {
  // An unregistered table is otherwise looked up among the asset files, where the shipped one
  // would be found. Pointing the root at a folder that does not exist makes the fourth table
  // really missing.
  engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "no-such-seafeast-assets");
  engine::Resources::Register("Data/country_names", "Korea");
  engine::Resources::Register("Data/country_names_high", "Korea");
  engine::Resources::Register("Data/english_names_make", "Ann");
  engine::LogCapture log;
  Create();

  EXPECT_EQ(log.Count("english_names_generated : 파일 없음."), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(DataManager::EnglishNamesGenerated().empty());
  EXPECT_EQ(DataManager::EnglishNamesMake(), (Rows{"Ann"}));
}

TEST_F(DataManagerLoadTest, AnEmptyTableIsLoggedAndReadsAsTheEmptyText) {
  engine::Resources::Register("Data/country_names", "");
  engine::LogCapture log;
  EXPECT_EQ(DataManager::GetStringFromLocalText("country_names"), "");
  // An empty table gets a different message from a missing one, and its text still reads as one
  // empty row.
  EXPECT_TRUE(log.Contains("country_names : 내용 없음."));
  EXPECT_EQ(DataManager::ReadCountryList("country_names", ""), (Rows{""}));
}

TEST_F(DataManagerLoadTest, ASecondManagerDeactivatesItselfAndReadsNothingAgain) {
  engine::Resources::Register("Data/country_names", "Korea");
  DataManager* first = Create();
  // The text changes between the two creations, so a second read would show up as "Japan" in the
  // list.
  engine::Resources::Register("Data/country_names", "Japan");
  DataManager* second = Create("SecondDataManager");

  EXPECT_EQ(DataManager::Instance(), first);
  EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
  EXPECT_EQ(DataManager::CountryNames(), (Rows{"Korea"}));
}

// The tables shipped under assets/Data.
class ShippedTablesTest : public DataManagerLoadTest {
 protected:
  void SetUp() override {
    DataManagerLoadTest::SetUp();
    // This capture ends with SetUp, so its lines are copied into loadLog for the tests to look at.
    engine::LogCapture log;
    Create();
    loadLog = log.Lines();
  }
  std::vector<engine::LogCapture::Line> loadLog;
};

TEST_F(ShippedTablesTest, LoadWithoutALogLine) { EXPECT_TRUE(loadLog.empty()) << loadLog.front().text; }

TEST_F(ShippedTablesTest, CountryListsHaveNoEmptyRowAndTheHighListIsAProperSubset) {
  const Rows& all = DataManager::CountryNames();
  const Rows& high = DataManager::CountryNamesHigh();
  ASSERT_GT(all.size(), 200u);
  ASSERT_GT(high.size(), 20u);
  const std::set<std::string> allSet(all.begin(), all.end());
  // A set drops repeats, so equal sizes mean that no country is listed twice.
  EXPECT_EQ(allSet.size(), all.size()) << "duplicate country";
  EXPECT_EQ(allSet.count(""), 0u);
  for (const std::string& name : high) EXPECT_EQ(allSet.count(name), 1u) << name;
  EXPECT_LT(high.size(), all.size()) << "opponents drawn from the rest need a rest to draw from";
  // The accented names are spelled as UTF-8 bytes and have to match the table byte for byte.
  for (const char* name : {"South Korea", "United States", "Japan", "Germany", "Brazil",
                           "C\xC3\xB4te d\xE2\x80\x99Ivoire", "R\xC3\xA9union"}) {
    EXPECT_EQ(allSet.count(name), 1u) << name;
  }
}

TEST_F(ShippedTablesTest, NameListsAreFullOfDistinctNames) {
  for (const Rows* names : {&DataManager::EnglishNamesMake(), &DataManager::EnglishNamesGenerated()}) {
    ASSERT_GE(names->size(), 100u);
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()).size(), names->size());
    for (const std::string& name : *names) {
      // The cast is needed because isalpha is undefined for negative values, which a plain char
      // can hold for bytes above 127. Spaces, digits and hyphens fail the check. An empty name
      // would pass it, but the reader ends the list before one.
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
      })) << name;
    }
  }
}

}  // namespace
