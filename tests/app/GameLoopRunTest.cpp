#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/Program.h"
#include "data/PlayerPrefsManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsRecovery.h"
#include "support/SceneTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Window pixels of the 540 x 960 screen: the title's start area, its battle
// button, the score popup's collect link and the new character offer's refusal.
constexpr const char* kTapStart = "down 270 412";
constexpr const char* kTapBattle = "down 270 585";
constexpr const char* kTapCollect = "down 270 851";
// The new character's offer after a full gauge: no thanks.
constexpr const char* kTapNoThanks = "down 270 814";
// The dead popup's collect link.
constexpr const char* kTapDeadCollect = "down 270 723";
// The gift box: three of its boxes (top left, middle, bottom right) and next.
constexpr const char* kTapBoxes[] = {"down 112 365", "down 270 520", "down 428 678"};
constexpr const char* kTapGiftNext = "down 145 815";

// Whole runs of the program through the game loop, headless, with a
// preferences file of their own; each reads the file back afterwards.
class GameLoopRunTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() /
             ("seafeast-loop-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    prefs = (folder / "prefs.sqlite3").string();
  }
  void TearDown() override {
    engine::PlayerPrefs::SetStore(nullptr);
    EngineTest::TearDown();
    fs::remove_all(folder);
  }

  // Saved state a player brings, written into the file before the run.
  void Prepare(const std::function<void()>& write) {
    engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(prefs));
    write();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetStore(nullptr);
  }
  // Opens the file the run left, for the PlayerPrefsManager reads.
  void ReadBack() { engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(prefs)); }

  int Run(const std::string& script, double seconds, int seed = 3) {
    const fs::path path = folder / "run.input";
    std::ofstream(path) << script;
    const std::string duration = std::to_string(seconds);
    return Program::Run({"--headless", "--seed", std::to_string(seed), "--seconds", duration, "--prefs", prefs, "--input-script",
                         path.string()},
                        out, err);
  }
  static std::string Tap(double at, const char* where) {
    std::ostringstream line;
    line << at << ' ' << where << '\n' << at + 0.05 << " up\n";
    return line.str();
  }
  static std::string Print(double at) { return std::to_string(at) + " print\n"; }
  // The state line printed at that time.
  std::string StateAt(const std::string& time) const {
    const std::string text = out.str();
    const std::size_t at = text.find("state t=" + time + " ");
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
  }
  static void Returning() {
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    PlayerPrefsManager::SetPlayNum(4);
    PlayerPrefsManager::SetRateApp(true);
    PlayerPrefsManager::SetSocial(true);
  }

  fs::path folder;
  std::string prefs;
  std::ostringstream out;
  std::ostringstream err;
};

// A new player's first three matches: the intro leads into the first, its
// score popup is collected and the character screen's tutorial follows; back
// shows the title, and two more matches start from it (the second's full
// gauge offers the new character, refused); the rate-the-app dialog comes on
// its turn. The file holds what the popups paid and counted.
TEST_F(GameLoopRunTest, AFreshPlayersThreeMatchesFromTheIntroThroughTheTitle) {
  std::string script = Print(3.0) + Print(10.0);
  // First match: straight from the intro, time over at about 68 s.
  script += Tap(72.0, kTapCollect) + Tap(74.0, kTapCollect) + Print(80.0) + "80.5 back\n" + Print(81.5);
  // Second and third, from the title.
  // The second fills the new character's gauge: its offer follows the score popup.
  script += Tap(82.0, kTapStart) + Print(90.0) + Tap(152.0, kTapCollect) + Tap(154.0, kTapCollect) +
            Tap(158.0, kTapNoThanks) + Print(162.0);
  script += Tap(163.0, kTapStart) + Tap(233.0, kTapCollect) + Tap(235.0, kTapCollect) + Print(240.0);
  // A seed whose three matches all end on the clock with the player alive, so
  // that every one closes through the score popup.
  ASSERT_EQ(Run(script, 241.0, 1), 0) << err.str();
  // The intro plays: no title on the way into the first match.
  EXPECT_EQ(StateAt("3.00").find("screen=TitleScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("10.00").find("match=stage"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("80.00").find("screen=CharacterScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("80.00").find("play_num=1"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("81.50").find("screen=TitleScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("90.00").find("match=stage"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("162.00").find("play_num=2"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("162.00").find("screen=TitleScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("240.00").find("play_num=3"), std::string::npos) << out.str();
  // The third finished match is the rate-the-app dialog's turn, over the title.
  EXPECT_NE(StateAt("240.00").find("screen=RateAppScreen"), std::string::npos) << out.str();
  // The first match had its interstitial (the first play of a cycle).
  EXPECT_NE(out.str().find("interstitial=shown"), std::string::npos) << out.str();

  ReadBack();
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 3);
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), 3);
  EXPECT_FALSE(PlayerPrefsManager::ShowIntro());
  // Three collected rewards, each at least 10, on the new player's 500; the
  // file holds what the last state line showed.
  EXPECT_GE(PlayerPrefsManager::Gold(), 530);
  EXPECT_NE(StateAt("240.00").find("gold=" + std::to_string(PlayerPrefsManager::Gold()) + " "), std::string::npos)
      << out.str();
  EXPECT_GT(PlayerPrefsManager::StageExp(), 0);
}

TEST_F(GameLoopRunTest, ThreeKeysInTheFileOpenTheGiftBoxAfterTheNextMatch) {
  Prepare([] {
    Returning();
    PlayerPrefsManager::SetKeyNum(3);
  });
  const std::string script = Tap(3.0, kTapStart) + Tap(72.0, kTapCollect) + Tap(74.0, kTapCollect) + Print(80.0);
  ASSERT_EQ(Run(script, 81.0), 0) << err.str();
  EXPECT_NE(StateAt("80.00").find("screen=GiftBoxScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("80.00").find("giftbox=open"), std::string::npos) << out.str();
  ReadBack();
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 0) << "spent on the bonus game";
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 4) << "raised when the gift box closes";
}

// Gold of a state line, or -1 without one.
int GoldOf(const std::string& state) {
  const std::size_t at = state.find(" gold=");
  return at == std::string::npos ? -1 : std::stoi(state.substr(at + 6));
}

// The gift box after the match: each of three keys opens a box, and what a
// box pays shows in the gold counter at once; next closes the bonus game and
// the title follows. The file keeps the gold the counter showed last.
TEST_F(GameLoopRunTest, TheGiftBoxsBoxesPayIntoTheGoldCounterAndNextLeadsToTheTitle) {
  Prepare([] {
    Returning();
    PlayerPrefsManager::SetKeyNum(3);
  });
  std::string script = Tap(3.0, kTapStart) + Tap(72.0, kTapCollect) + Tap(74.0, kTapCollect) + Print(79.0);
  script += Tap(80.0, kTapBoxes[0]) + Print(81.5) + Tap(82.0, kTapBoxes[1]) + Print(83.5) + Tap(84.0, kTapBoxes[2]) +
            Print(86.0) + Tap(87.0, kTapGiftNext) + Print(90.0);
  ASSERT_EQ(Run(script, 91.0), 0) << err.str();
  ASSERT_NE(StateAt("79.00").find("giftbox=open"), std::string::npos) << out.str();
  const std::vector<int> gold = {GoldOf(StateAt("79.00")), GoldOf(StateAt("81.50")), GoldOf(StateAt("83.50")),
                                 GoldOf(StateAt("86.00"))};
  for (std::size_t i = 1; i < gold.size(); ++i) {
    EXPECT_GE(gold[i], gold[i - 1]) << "box " << i << "\n" << out.str();
  }
  // A box holds gold or a character: three boxes pay some gold between them.
  EXPECT_GT(gold.back(), gold.front()) << out.str();
  EXPECT_NE(StateAt("86.00").find("giftbox=open"), std::string::npos) << "open until next\n" << out.str();
  EXPECT_NE(StateAt("90.00").find("giftbox=closed"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("90.00").find("screen=TitleScreen"), std::string::npos) << out.str();
  EXPECT_EQ(GoldOf(StateAt("90.00")), gold.back()) << out.str();
  ReadBack();
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 0);
  EXPECT_EQ(PlayerPrefsManager::Gold(), gold.back());
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 5) << "raised when the gift box closes";
}

// A battle on this seed, with no steering, ends in the player's third death
// about 80 s in: the dead popup pays its reward into the counter, and its
// collect link closes it; the title follows and the file keeps that gold.
TEST_F(GameLoopRunTest, ADeathInABattleEndsOnTheDeadPopupWhoseCollectLeadsToTheTitle) {
  Prepare([] {
    Returning();
    PlayerPrefsManager::SetMaxStageNum(6);
    PlayerPrefsManager::SetBattleModeOpen(false);
    // Not the first battle: no intro before it.
    PlayerPrefsManager::SetBattleModePlayNum(1);
  });
  const std::string script = Tap(3.0, kTapBattle) + Print(86.0) + Tap(88.0, kTapDeadCollect) + Print(92.0);
  ASSERT_EQ(Run(script, 93.0, 3), 0) << err.str();
  const std::string dead = StateAt("86.00");
  ASSERT_NE(dead.find("result=dead"), std::string::npos) << out.str();
  EXPECT_NE(dead.find("match=battle"), std::string::npos) << out.str();
  const int gold = GoldOf(dead);
  EXPECT_GT(gold, 500) << "the dead popup's reward";
  const std::string after = StateAt("92.00");
  EXPECT_NE(after.find("screen=TitleScreen"), std::string::npos) << out.str();
  EXPECT_EQ(GoldOf(after), gold) << out.str();
  ReadBack();
  EXPECT_EQ(PlayerPrefsManager::Gold(), gold);
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 2);
}

TEST_F(GameLoopRunTest, FromStageSixTheTitlesBattleButtonPlaysABattle) {
  Prepare([] {
    Returning();
    PlayerPrefsManager::SetMaxStageNum(6);
    PlayerPrefsManager::SetBattleModeOpen(false);
  });
  // The first battle has its intro, then the count.
  const std::string script = Tap(3.0, kTapBattle) + Print(4.0) + Print(16.0);
  ASSERT_EQ(Run(script, 16.5), 0) << err.str();
  EXPECT_EQ(StateAt("4.00").find("screen=TitleScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("16.00").find("screen=PlayScreen"), std::string::npos) << out.str();
  EXPECT_NE(StateAt("16.00").find("match=battle"), std::string::npos) << out.str();
  ReadBack();
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 1);
}

}  // namespace
