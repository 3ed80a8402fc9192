#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include "app/Program.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsRecovery.h"
#include "engine/resources/Resources.h"
#include "support/SceneTestSupport.h"

namespace {

class ProgramTest : public scenetest::EngineTest {
 protected:
  int Run(std::vector<std::string_view> arguments) { return Program::Run(arguments, out, err); }

  static std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
  }

  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ProgramTest, HeadlessDemoPrintsTheSummaryLast) {
  ASSERT_EQ(Run({"--headless", "--scene", "demo", "--seconds", "2", "--seed", "7", "--prefs", ":memory:"}), 0)
      << err.str();
  const std::string line = LastLine(out.str());
  EXPECT_EQ(line.rfind("summary frames=120 fixed_steps=100 sim_seconds=2.000 wall_ms=", 0), 0u) << line;
  EXPECT_NE(line.find(" spinner_turns=0.50"), std::string::npos) << line;
  EXPECT_NE(line.find(" blinks=4"), std::string::npos) << line;
}

// The logo screen shows for two real seconds before the game manager hands over.
TEST_F(ProgramTest, HeadlessGameLaunchesThroughTheGameManager) {
  ASSERT_EQ(Run({"--headless", "--seconds", "1", "--prefs", ":memory:"}), 0) << err.str();
  EXPECT_NE(LastLine(out.str()).find(" launched=0"), std::string::npos) << out.str();
  out.str("");
  ASSERT_EQ(Run({"--headless", "--seconds", "3", "--prefs", ":memory:"}), 0) << err.str();
  EXPECT_NE(LastLine(out.str()).find(" launched=1"), std::string::npos) << out.str();
}

// The tests run with SDL's offscreen video driver, so the window needs no display.
TEST_F(ProgramTest, WithoutHeadlessTheWindowRunsAndPrintsTheSummary) {
  ASSERT_EQ(Run({"--scene", "demo", "--seconds", "0.3", "--prefs", ":memory:"}), 0) << err.str();
  EXPECT_EQ(LastLine(out.str()).rfind("summary frames=", 0), 0u) << out.str();
}

TEST_F(ProgramTest, BadArgumentsExitWithTwo) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "seafeast: unknown argument '--bogus'"},
      {{"--fps", "fast"}, "seafeast: --fps needs"},
      {{"--headless", "--scene", "match", "--stage", "16"}, "seafeast: --stage needs a stage number from 1 to 15"},
      {{"--headless", "--scene", "nowhere"}, "seafeast: unknown scene 'nowhere'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    err.str("");
    out.str("");
    EXPECT_EQ(Run(c.arguments), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
    scenetest::ResetEngine();
  }
}

// A broken stage file must not pass as a played match.
TEST_F(ProgramTest, AMatchOnAStageThatDidNotLoadExitsWithOne) {
  engine::Resources::Register("Stages/Stage2", "{\"name\": \"Stage2\"}");
  EXPECT_EQ(Run({"--headless", "--scene", "match", "--stage", "2", "--seconds", "5", "--prefs", ":memory:"}), 1);
  EXPECT_NE(err.str().find("seafeast: the stage to play could not be loaded"), std::string::npos) << err.str();
  EXPECT_EQ(out.str().find("summary"), std::string::npos) << out.str();
  engine::Resources::ResetForTests();
}

// The user's own file named by mistake is never renamed or written.
TEST_F(ProgramTest, PrefsNamingAFileThatIsNotADatabaseRefusesToStart) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("seafeast-notes-" + std::to_string(::getpid()) + ".txt");
  { std::ofstream(file) << "my notes\n"; }
  EXPECT_EQ(Run({"--headless", "--scene", "demo", "--seconds", "0.1", "--prefs", file.string()}), 2);
  EXPECT_NE(err.str().find("is not a preferences file"), std::string::npos) << err.str();
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "my notes");
  std::vector<std::filesystem::path> beside;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().rfind(file.filename().string(), 0) == 0) beside.push_back(entry.path());
  }
  EXPECT_EQ(beside, std::vector<std::filesystem::path>{file});
  std::filesystem::remove(file);
}

// A script in a file of its own, removed with the test.
class ScriptFile {
 public:
  explicit ScriptFile(const std::string& text)
      : path_((std::filesystem::temp_directory_path() /
               ("seafeast-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                FileSafe(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                std::to_string(counter_++) + ".txt"))
                  .string()) {
    std::ofstream(path_) << text;
  }
  ~ScriptFile() { std::filesystem::remove(path_); }
  const std::string& Path() const { return path_; }

 private:
  // A parameterised test's name holds a '/'.
  static std::string FileSafe(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }

  static inline int counter_ = 0;
  std::string path_;
};

// A preferences file a new player leaves once the intro was seen: the
// launch lands on the title. Removed with the test.
class PastIntroPrefs {
 public:
  PastIntroPrefs()
      : path_((std::filesystem::temp_directory_path() /
               ("seafeast-pastintro-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3"))
                  .string()) {
    Remove();
    engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(path_));
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetStore(nullptr);
  }
  ~PastIntroPrefs() { Remove(); }
  const std::string& Path() const { return path_; }

 private:
  void Remove() const {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }
  std::string path_;
};

// The launch as a player sees it: the logo, the title, back asks to quit,
// back again leaves the question up, and yes ends the run.
TEST_F(ProgramTest, AScriptedRunQuitsThroughTheExitDialog) {
  const ScriptFile script(
      "2.5 print\n3.0 back\n3.2 print\n3.5 back\n3.7 print\n"
      "# the YES button of the exit dialog, in window pixels\n4.0 down 370 555\n4.1 up\n");
  const PastIntroPrefs prefs;
  ASSERT_EQ(Run({"--headless", "--scene", "game", "--input-script", script.Path(), "--seconds", "10", "--prefs",
                 prefs.Path()}),
            0)
      << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("state t=2.50 screen=TitleScreen gold="), std::string::npos) << text;
  EXPECT_NE(text.find("state t=3.20 screen=ExitScreen"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=3.70 screen=ExitScreen"), std::string::npos) << text;
  const std::string summary = LastLine(text);
  // Ended by the dialog, long before the ten seconds.
  EXPECT_NE(summary.find("sim_seconds=4.1"), std::string::npos) << summary;
  EXPECT_NE(summary.find(" screen="), std::string::npos) << summary;
}

class ProgramDragTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

// The joystick as a player uses it: press, drag one way and hold for ten
// seconds; the creature ends up further that way than after the opposite drag,
// in the match scene and in the in-game scene alike.
TEST_P(ProgramDragTest, AScriptedDragSteersTheLocalCreatureInAMatch) {
  const auto finalX = [this](int towards) {
    std::string text = "3.0 down 270 480\n";
    for (int step = 1; step <= 10; ++step) {
      text += std::to_string(3.0 + 0.05 * step) + " move " + std::to_string(270 + towards * 20 * step) + " 480\n";
    }
    text += "13.0 up\n";
    const ScriptFile script(text);
    out.str("");
    err.str("");
    EXPECT_EQ(Run({"--headless", "--scene", GetParam(), "--seed", "3", "--seconds", "13", "--prefs", ":memory:",
                   "--input-script", script.Path()}),
              0)
        << err.str();
    const std::string summary = LastLine(out.str());
    const auto at = summary.find("player_x=");
    EXPECT_NE(at, std::string::npos) << summary;
    return at == std::string::npos ? 0 : std::stoi(summary.substr(at + 9));
  };
  const int right = finalX(1);
  scenetest::ResetEngine();
  const int left = finalX(-1);
  EXPECT_GT(right, left + 10);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ProgramDragTest, ::testing::Values("match", "ingame"));

// A first run on the character screen: a tap on the buy button draws with
// the starting 500 gold, and the saved file keeps the draw.
TEST_F(ProgramTest, AScriptedDrawOnTheCharacterScreenIsSavedInThePreferencesFile) {
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / ("seafeast-draw-" + std::to_string(::getpid()) + ".sqlite3");
  std::filesystem::remove(prefs);
  const ScriptFile script("1.0 down 142 814\n1.05 up\n1.1 print\n");
  ASSERT_EQ(Run({"--headless", "--scene", "characters", "--seed", "5", "--seconds", "8", "--prefs", prefs.string(),
                 "--input-script", script.Path()}),
            0)
      << err.str();
  EXPECT_NE(out.str().find("state t=1.10 screen=Gacha gold=0"), std::string::npos) << out.str();
  const std::string summary = LastLine(out.str());
  EXPECT_NE(summary.find("screen=CharacterScreen gold=0"), std::string::npos) << summary;
  EXPECT_NE(summary.find("owned_characters=2"), std::string::npos) << summary;

  engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(prefs));
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  const int drawn = PlayerPrefsManager::SelectedCharacter();
  EXPECT_NE(drawn, 0);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(drawn), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(drawn), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), drawn);
  EXPECT_EQ(PlayerPrefsManager::BuyNum(), 1);
  engine::PlayerPrefs::SetStore(nullptr);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + suffix);
}

// A player's round of the title: the settings open from the gear and close
// with back, a tap on the gold upgrade buys it with the starting gold, then
// the counter's plus opens the shop, whose advert pays 100, and back closes
// it; the saved file keeps what was bought and earned.
TEST_F(ProgramTest, AScriptedVisitOfTheTitleSavesTheSoundSwitchTheUpgradeBoughtAndTheShopsReward) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("seafeast-title-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const PastIntroPrefs pastIntro;
  std::filesystem::copy_file(pastIntro.Path(), folder / "prefs.sqlite3");
  const std::string prefs = (folder / "prefs.sqlite3").string();
  // Window pixels of the 540 x 960 screen: the gear at the top left, the
  // settings' sound switch above the middle, the first upgrade card at the
  // bottom left, the counter's plus at the top right, the shop's advert offer
  // under its packs.
  const ScriptFile script(
      "2.5 print\n2.6 down 51 117\n2.7 up\n2.9 print\n2.94 down 270 375\n2.96 up\n3.0 back\n3.2 print\n"
      "3.4 down 99 742\n3.5 up\n3.7 print\n"
      "3.8 down 493 45\n3.9 up\n4.1 down 270 727\n4.2 up\n4.3 print\n5.6 print\n5.7 back\n6.4 print\n");
  ASSERT_EQ(Run({"--headless", "--input-script", script.Path(), "--seconds", "6.5", "--prefs", prefs}), 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("state t=2.50 screen=TitleScreen gold=500"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=2.90 screen=SettingsScreen"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=3.20 screen=TitleScreen"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=3.70 screen=TitleScreen gold=400"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=4.30 screen=ShopPopup gold=400"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=5.60 screen=ShopPopup gold=500"), std::string::npos) << text;
  EXPECT_NE(text.find("state t=6.40 screen=TitleScreen gold=500"), std::string::npos) << text;
  {
    auto store = engine::SqlitePrefsStore::Open(prefs).store;
    ASSERT_NE(store, nullptr);
    const engine::PrefsValue* level = store->Find("GoldUpgrade");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(*level), 2);
    const engine::PrefsValue* gold = store->Find("Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(*gold), 500);
    // Turned off in the settings on the way.
    const engine::PrefsValue* sound = store->Find("SoundState");
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(std::get<std::int32_t>(*sound), 1);
  }
  std::filesystem::remove_all(folder);
}

// A new player past the intro starts on the title with the new player's gold.
TEST_F(ProgramTest, WithoutAScriptTheGameRunsToItsTimeOnTheTitle) {
  const PastIntroPrefs prefs;
  ASSERT_EQ(Run({"--headless", "--seconds", "3", "--prefs", prefs.Path()}), 0) << err.str();
  EXPECT_NE(LastLine(out.str()).find(" screen=TitleScreen gold=500"), std::string::npos) << out.str();
}

TEST_F(ProgramTest, AMalformedScriptLineEndsTheRunWithTwo) {
  const ScriptFile input("1.0 back\n2.0 jump 3 4\n");
  EXPECT_EQ(Run({"--headless", "--input-script", input.Path()}), 2);
  EXPECT_NE(err.str().find(input.Path() + ": line 2: \"jump\" is not"), std::string::npos) << err.str();
  err.str("");
  const ScriptFile ads("rewarded sometimes\n");
  EXPECT_EQ(Run({"--headless", "--ads", ads.Path()}), 2);
  EXPECT_NE(err.str().find(ads.Path() + ": line 1:"), std::string::npos) << err.str();
  err.str("");
  EXPECT_EQ(Run({"--headless", "--input-script", "/nonexistent/seafeast-script"}), 2);
  EXPECT_NE(err.str().find("cannot read the input script"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, HelpPrintsUsage) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("usage: seafeast"), std::string::npos);
}

}  // namespace
