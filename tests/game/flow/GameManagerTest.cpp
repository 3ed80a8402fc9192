/*
 * Launches a GameManager with its common canvas and services, then checks the start-up sequence,
 * back key routing, daily access counters and static helpers. Tests put saved preferences, the
 * clock and static action listeners in place before calling Launch, since the manager reads or
 * fires them as it starts. Frames and Seconds then advance the runtime, while a scripted input
 * source, a fake ad manager and a notification recorder stand at the edges to feed events in and
 * count calls coming out.
 */
#include "game/flow/GameManager.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/headless/ScriptedInputSource.h"
#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/CreationBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/RectTransform.h"
#include "services/AdManager.h"
#include "support/FakeAdManager.h"
#include "services/NotificationManager.h"
#include "services/SoundManager.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/CautionScreen.h"
#include "ui/menus/LogoScreen.h"
#include "ui/menus/RateAppScreen.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::PlayerPrefs;
using PPM = PlayerPrefsManager;
using ::testing::ElementsAre;

constexpr float kFrame = 0.1f;

class RecordingNotifications : public NotificationService {
 public:
  void CancelAllDisplayedNotifications() override { ++cancelDisplayed; }
  void CancelAllScheduledNotifications() override { ++cancelScheduled; }
  int cancelDisplayed = 0;
  int cancelScheduled = 0;
};

// The persistent launch tree of the game: the manager with the common canvas
// (logo and dialogs) below it, and the services it calls.
class GameManagerTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    engine::Input::ResetForTests();
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    notifications = std::make_shared<RecordingNotifications>();
    NotificationManager::SetService(notifications);
    // Tests that do not set their own time launch at this moment, so a last access on 14 March
    // counts as the day before.
    SetNow({2024, 3, 15, 20, 0, 0});
  }

  void TearDown() override {
    // The input source is global state, so it is reset here to keep a key still held by one test
    // out of the next.
    engine::Input::ResetForTests();
    SavedStateTest::TearDown();
  }

  void Launch() {
    // The batch spans the whole function because the manager is added before its canvas and logo
    // exist. Added outside a batch, a manager without a logo screen logs an error straight away.
    engine::CreationBatch batch;
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<PlayerPrefsManager>();
    services->AddComponent<SoundManager>();
    services->AddComponent<NotificationManager>();
    ads = services->AddComponent<adtest::FakeAdManager>();
    network = ads;

    root = GameObject::Create("GameManager");
    manager = root->AddComponent<GameManager>();
    GameObject* canvas = GameObject::Create<engine::RectTransform>("CommonUI", root->GetTransform());
    common = canvas->AddComponent<CommonUI>();
    logoObject = GameObject::Create<engine::RectTransform>("LogoScreen", canvas->GetTransform());
    logoObject->SetActive(false);
    common->logoScreen = logoObject->AddComponent<LogoScreen>();
    // The dialogs start inactive so that an open one in a test is one the test opened. All three
    // share a name; the CommonUI fields below tell them apart.
    for (GameObject** dialog : {&internetCaution, &caution, &rateApp}) {
      *dialog = GameObject::Create<engine::RectTransform>("Dialog", canvas->GetTransform());
      (*dialog)->SetActive(false);
    }
    common->internetCautionScreen = internetCaution->AddComponent<CautionScreen>();
    common->cautionScreen = caution->AddComponent<CautionScreen>();
    common->rateAppScreen = rateApp->AddComponent<RateAppScreen>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient such as 18.99 for 1.9 s still gives 19
  // frames instead of being cut to 18.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // The release gets a frame of its own, so the next call is seen as a fresh press and not as the
  // same key still held.
  void PressBack() {
    input->PressKey(engine::KeyCode::Escape);
    Frames(1);
    input->ReleaseKey(engine::KeyCode::Escape);
    Frames(1);
  }

  std::shared_ptr<backend::headless::ScriptedInputSource> input;
  std::shared_ptr<RecordingNotifications> notifications;
  adtest::FakeAdManager* ads = nullptr;
  adtest::FakeAdManager* network = nullptr;
  GameObject* root = nullptr;
  GameManager* manager = nullptr;
  CommonUI* common = nullptr;
  GameObject* logoObject = nullptr;
  GameObject* internetCaution = nullptr;
  GameObject* caution = nullptr;
  GameObject* rateApp = nullptr;
};

// ---- Launch.

TEST_F(GameManagerTest, TheLaunchWaitsForTheLogoThenRestoresSoundShowsTheBannerAndHandsOver) {
  struct Seen {
    bool mute;
    int bannerShows;
    bool logoActive;
  };
  std::vector<Seen> handOvers;
  // The state is sampled inside the callback, which proves the order: sound restored, banner shown
  // and logo hidden before the hand-over, not merely some time after it.
  GameManager::EndLogoScreenAction += [&] {
    handOvers.push_back({SoundManager::Mute(), network->BannerShows(), logoObject->ActiveSelf()});
  };
  Launch();
  network->SetBannerReady(true);

  // The two checks bracket the logo's length: still up after 1.9 s, gone by 2.1 s.
  Seconds(1.9f);
  EXPECT_TRUE(logoObject->ActiveSelf());
  EXPECT_TRUE(SoundManager::Mute());
  EXPECT_EQ(network->BannerShows(), 0);
  EXPECT_TRUE(handOvers.empty());

  Seconds(0.2f);
  ASSERT_EQ(handOvers.size(), 1u);
  EXPECT_FALSE(handOvers[0].mute);
  EXPECT_EQ(handOvers[0].bannerShows, 1);
  EXPECT_FALSE(handOvers[0].logoActive);

  Seconds(5.0f);
  EXPECT_EQ(handOvers.size(), 1u);
}

TEST_F(GameManagerTest, TheLogoEndsOnRealTimeWhileTheGameIsPaused) {
  int handOvers = 0;
  GameManager::EndLogoScreenAction += [&] { ++handOvers; };
  Launch();
  // Pausing sets the time scale to 0, so a logo timed on game time would never end.
  GameManager::SetPause(true);
  Seconds(2.1f);
  EXPECT_EQ(handOvers, 1);
  EXPECT_FALSE(SoundManager::Mute());
}

TEST_F(GameManagerTest, ASavedSoundOffStaysOffAfterTheLogo) {
  PPM::SetSoundState(false);
  Launch();
  Seconds(2.1f);
  EXPECT_TRUE(SoundManager::Mute());
  // The default of -1 tells a missing key from a stored 0, so this shows the launch left the saved
  // choice in place.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 0);
}

TEST_F(GameManagerTest, TheBannerIsRequestedUntilTheNetworkHasOne) {
  Launch();
  Seconds(2.1f);
  EXPECT_EQ(network->BannerShows(), 0);
  network->SetBannerReady(true);
  // The first request found no banner. This wait is long enough for a later one to succeed, and
  // the count of 1 shows that requests stop there.
  Seconds(1.2f);
  EXPECT_EQ(network->BannerShows(), 1);
}

TEST_F(GameManagerTest, RunningInTheBackgroundIsSwitchedOffAndTheManagerOutlivesScenes) {
  engine::Application::SetRunInBackground(true);
  Launch();
  EXPECT_FALSE(engine::Application::RunInBackground());
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_NE(root->GetScene(), &engine::SceneManager::ActiveScene());
}

TEST_F(GameManagerTest, ASecondManagerDeactivatesItselfAndRunsNothing) {
  SetLastAccess({2024, 3, 14, 12, 0});
  Launch();
  Frames(1);
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<GameManager>();
  // The clock moves to a new day before the second manager gets a frame. If it ran the access
  // counters, the day count would be 2 and not 1.
  SetNow({2024, 3, 16, 9, 0, 0});
  Frames(2);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(PPM::AccessDayNum(), 1);
}

TEST_F(GameManagerTest, WithoutALogoScreenTheManagerSaysSo) {
  engine::LogCapture log;
  GameObject::Create("Bare")->AddComponent<GameManager>();
  EXPECT_TRUE(log.Contains("GameManager: no logo screen under the common canvas; the game will not start"));
}

// ---- Back key.

TEST_F(GameManagerTest, TheBackKeyGoesToTheCommonDialogsFirst) {
  int backActions = 0;
  GameManager::BackButtonAction += [&] { ++backActions; };
  Launch();
  Seconds(2.1f);
  // The first press closes the open dialog and goes no further; with no dialog left, the second
  // reaches BackButtonAction.
  rateApp->SetActive(true);

  PressBack();
  EXPECT_FALSE(rateApp->ActiveSelf());
  EXPECT_EQ(backActions, 0);

  PressBack();
  EXPECT_EQ(backActions, 1);
}

TEST_F(GameManagerTest, TheInternetCautionTakesTheBackKeyBeforeTheCaution) {
  int backActions = 0;
  GameManager::BackButtonAction += [&] { ++backActions; };
  Launch();
  internetCaution->SetActive(true);
  caution->SetActive(true);
  PressBack();
  EXPECT_FALSE(internetCaution->ActiveSelf());
  EXPECT_TRUE(caution->ActiveSelf());
  PressBack();
  EXPECT_FALSE(caution->ActiveSelf());
  EXPECT_EQ(backActions, 0);
}

TEST_F(GameManagerTest, AHeldBackKeyActsOnceAndNoActionIsHarmless) {
  int backActions = 0;
  Launch();
  // This press comes before any listener is attached, so it exercises firing the empty action.
  PressBack();
  GameManager::BackButtonAction += [&] { ++backActions; };
  input->PressKey(engine::KeyCode::Escape);
  Frames(5);
  EXPECT_EQ(backActions, 1);
}

// ---- Daily access counters.

struct AccessCase {
  const char* name;
  DateTime last;
  DateTime now;
  int dayInRow;
  int dayNum;
  bool newDay;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.name; }

class AccessCountersTest : public GameManagerTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessCountersTest, CountOnTheFirstLaunchOfADay) {
  const AccessCase& c = GetParam();
  SetLastAccess(c.last);
  // Seeds of 4 and 10 keep the outcomes apart: a run of 4 means the same day, 5 the next day and 1
  // a broken run, while the day count stays at 10 or becomes 11.
  PPM::SetAccessDayInRowNum(4);
  PPM::SetAccessDayNum(10);
  PPM::SetTodayRateApp(true);
  SetNow(c.now);
  Launch();
  Frames(1);

  EXPECT_EQ(PPM::AccessDayInRowNum(), c.dayInRow);
  EXPECT_EQ(PPM::AccessDayNum(), c.dayNum);
  EXPECT_EQ(PlayerPrefs::GetInt("TodayRateApp", -1), c.newDay ? 0 : 1);
  // The last access is kept to the minute, so 7:45:30 is stored as 7:45:00. A second launch on the
  // same day does not move it at all.
  const DateTime expectedLast = c.newDay ? DateTime{c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute, 0}
                                         : DateTime{c.last.year, c.last.month, c.last.day, c.last.hour, c.last.minute, 0};
  EXPECT_EQ(PPM::LastAccessDateTime(), expectedLast);
  // Taken from the access saved before the launch.
  EXPECT_EQ(PPM::OfflineTime(), std::chrono::seconds(DateTime::SecondsBetween(c.last, c.now)));
}

// Days are compared by calendar date, not by elapsed hours. Two minutes across the year end
// continue the run, while 24 hours and 2 minutes from 13 March 23:59 to 15 March 00:01 skip a day
// and restart it at 1.
INSTANTIATE_TEST_SUITE_P(
    Launches, AccessCountersTest,
    ::testing::Values(AccessCase{"SameDay", {2024, 3, 15, 8, 0}, {2024, 3, 15, 20, 0, 30}, 4, 10, false},
                      AccessCase{"NextDay", {2024, 3, 14, 22, 10}, {2024, 3, 15, 7, 45, 30}, 5, 11, true},
                      AccessCase{"NextDayAfterAMidnightVisit", {2024, 3, 14, 0, 0}, {2024, 3, 15, 0, 0}, 5, 11, true},
                      AccessCase{"TwoDaysLater", {2024, 3, 13, 23, 59}, {2024, 3, 15, 0, 1}, 1, 11, true},
                      AccessCase{"AcrossAMonthEnd", {2024, 4, 30, 12, 0}, {2024, 5, 1, 12, 0}, 5, 11, true},
                      AccessCase{"AcrossAYearEnd", {2023, 12, 31, 23, 59}, {2024, 1, 1, 0, 1}, 5, 11, true},
                      AccessCase{"AWeekLater", {2024, 3, 8, 12, 0}, {2024, 3, 15, 12, 0}, 1, 11, true}));

TEST_F(GameManagerTest, TheCountersRunOncePerLaunch) {
  SetLastAccess({2024, 3, 14, 12, 0});
  Launch();
  Frames(1);
  EXPECT_EQ(PPM::AccessDayNum(), 1);
  EXPECT_EQ(PPM::AccessDayInRowNum(), 2);

  // Playing on past midnight does not count another day.
  platform.clock->AdvanceDays(1);
  // Three seconds also run past the end of the logo, so the hand-over is shown not to count the
  // access again.
  Seconds(3.0f);
  EXPECT_EQ(PPM::AccessDayNum(), 1);
  EXPECT_EQ(PPM::AccessDayInRowNum(), 2);
}

TEST_F(GameManagerTest, RecordingAnAccessCountsTheDayAndRenewsTheNotifications) {
  SetLastAccess({2024, 3, 14, 12, 0});
  Launch();
  Frames(1);
  platform.clock->AdvanceDays(1);
  platform.clock->AdvanceSeconds(90);
  // The notification manager clears everything as it starts; count from there.
  const int displayed = notifications->cancelDisplayed;
  const int scheduled = notifications->cancelScheduled;

  GameManager::UpdateLastAccessAndSendNotification();
  EXPECT_EQ(PPM::AccessDayNum(), 2);
  EXPECT_EQ(PPM::AccessDayInRowNum(), 3);
  // The clock went from 15 March 20:00:00 to 16 March 20:01:30, and the stored access drops the 30
  // seconds.
  EXPECT_EQ(PPM::LastAccessDateTime(), (DateTime{2024, 3, 16, 20, 1, 0}));
  EXPECT_EQ(notifications->cancelDisplayed, displayed + 1);
  EXPECT_EQ(notifications->cancelScheduled, scheduled + 1);

  // Later the same day only the last access moves.
  platform.clock->AdvanceSeconds(600);
  GameManager::UpdateLastAccessAndSendNotification();
  EXPECT_EQ(PPM::AccessDayNum(), 2);
  EXPECT_EQ(PPM::LastAccessDateTime(), (DateTime{2024, 3, 16, 20, 11, 0}));
}

// ---- Global flags and helpers.

TEST_F(GameManagerTest, PauseStopsAndRestoresGameTime) {
  GameManager::SetPause(true);
  EXPECT_TRUE(GameManager::Pause());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  GameManager::SetPause(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(GameManager::IsGameOver());
}

// Never finishes by itself: it adds one after each frame until whatever runs it stops. The counter
// is written through the pointer, so it must outlive the sequence.
engine::Sequence CountFrames(int* frames) {
  for (;;) {
    co_await engine::NextFrame();
    ++*frames;
  }
}

TEST_F(GameManagerTest, StaticSequencesRunOnTheManagerWhateverHappensToTheCaller) {
  Launch();
  GameObject* caller = GameObject::Create("Caller");
  int frames = 0;
  const engine::SequenceHandle handle = GameManager::StartStaticCoroutine(CountFrames(&frames));
  // The sequence is tied to the manager's object, so switching the caller off must not stop it.
  caller->SetActive(false);
  Frames(3);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(handle.IsRunning());
}

TEST_F(GameManagerTest, StaticSequencesWithoutAManagerAreDroppedAndLogged) {
  engine::LogCapture log;
  int frames = 0;
  // No Launch has happened, so there is no object to run the sequence on and the returned handle
  // tests as false.
  const engine::SequenceHandle handle = GameManager::StartStaticCoroutine(CountFrames(&frames));
  Frames(2);
  EXPECT_FALSE(handle);
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(log.Contains("GameManager.StartStaticCoroutine: no game manager; the sequence does not run"));
}

TEST_F(GameManagerTest, QuittingIsNeverRefused) {
  // This handler on its own would refuse the quit. RunOnStart has to come after it, so that the
  // later request gets through regardless.
  engine::Application::SetWantsToQuit([] { return false; });
  GameManager::RunOnStart();
  GameManager::QuitApplication();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
