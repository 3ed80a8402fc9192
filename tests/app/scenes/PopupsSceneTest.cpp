#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsRecovery.h"
#include "support/SceneTestSupport.h"

namespace {

// The popups scene played as a person would: a short match, then the chosen
// popup, its buttons pressed from an input script at their window pixels on
// a 540 x 960 window; the headless adverts are ready and pay after 1 s.
struct OutcomeCase {
  const char* name;
  const char* popup;
  const char* script;
  const char* result;
  int gold;
};

class PopupsSceneTest : public scenetest::EngineTest, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  void TearDown() override {
    std::filesystem::remove(prefs);
    std::filesystem::remove(script);
    EngineTest::TearDown();
  }

  static std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
  }

  std::filesystem::path prefs;
  std::filesystem::path script;
};

TEST_P(PopupsSceneTest, ReachesTheOutcomeAndSavesTheGoldPaid) {
  const OutcomeCase& c = GetParam();
  const std::string stem = std::string("seafeast-popups-") + c.name + "-" + std::to_string(::getpid());
  prefs = std::filesystem::temp_directory_path() / (stem + ".sqlite3");
  script = std::filesystem::temp_directory_path() / (stem + ".txt");
  std::filesystem::remove(prefs);
  std::ofstream(script) << c.script;
  std::ostringstream out;
  std::ostringstream err;
  const std::string prefsPath = prefs.string();
  const std::string scriptPath = script.string();
  ASSERT_EQ(Program::Run({"--headless", "--scene", "popups", "--popup", c.popup, "--seconds", "22", "--seed", "5",
                          "--prefs", prefsPath, "--input-script", scriptPath},
                         out, err),
            0)
      << err.str();
  const std::string summary = LastLine(out.str());
  EXPECT_NE(summary.find(std::string(" popup=") + c.popup), std::string::npos) << summary;
  EXPECT_NE(summary.find(std::string(" result=") + c.result), std::string::npos) << summary;
  EXPECT_NE(summary.find(" gold=" + std::to_string(c.gold)), std::string::npos) << summary;
  scenetest::ResetEngine();
  engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(prefs));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Gold", 0), c.gold);
  engine::PlayerPrefs::SetStore(nullptr);
}

// Results open 14 s in (the countdown, then 12 s of play); a fresh save has
// no gold, no kills in so short a match pay 10, the bonus three times that.
// Paid gold flies to the counter before a popup closes: the bonus's three
// flights end about 4 s after its advert, and the new shark offer opens
// about 3.5 s after collect, once the coins have landed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PopupsSceneTest,
    ::testing::Values(
        OutcomeCase{"ContinuePaid", "continue", "15 down 270 611\n15.05 up\n", "continued", 0},
        OutcomeCase{"ContinueRefused", "continue", "15 down 270 682\n15.05 up\n", "gave-up", 10},
        OutcomeCase{"DeadWithBonus", "dead", "15 down 270 664\n15.05 up\n", "bonus", 30},
        OutcomeCase{"SurvivedWithBonus", "score", "15 down 270 795\n15.05 up\n", "bonus", 30},
        OutcomeCase{"SurvivedAndCollected", "score", "15 down 270 851\n15.05 up\n", "collected", 10},
        OutcomeCase{"NewSharkPaid", "newshark", "15 down 270 851\n15.05 up\n19.5 down 270 742\n19.55 up\n", "unlocked",
                    10},
        OutcomeCase{"NewWorldClosed", "newworld", "15 down 270 649\n15.05 up\n", "closed", 0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
