/*
 * Holds the one manager object and the global state that static callers reach. Awake claims the
 * instance, works out the time away and subscribes to the logo's end, which restores sound, shows
 * the banner and raises EndLogoScreenAction. Start counts the day, and Update passes the back key
 * on. The saved last access must be read before it is overwritten, which sets the order of the
 * steps in several methods.
 */
#include "game/flow/GameManager.h"

#include <chrono>
#include <utility>

#include "common/PersistentSequences.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/StartupHook.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Singleton.h"
#include "game/flow/CommonDialogs.h"
#include "services/AdManager.h"
#include "services/NotificationManager.h"
#include "services/SoundManager.h"

namespace {

struct GlobalFlags {
  bool pause = false;
  bool playing = false;
  bool matching = false;
  bool continued = false;
  bool playedTodayGame = false;
  // The pause's share of the time scale; a slow motion running at the same
  // time keeps its own.
  engine::TimeScaleRequest pauseTime;
};

// Built on first use, so a static initialiser in another source file can call it. The second
// static registers the reset once, on that first call.
GlobalFlags& Flags() {
  static GlobalFlags flags;
  static const bool registered = (engine::StaticResets::Register([] { GameManager::ResetForTests(); }), true);
  (void)registered;
  return flags;
}

const engine::StartupHook registerQuitHandler{[] { GameManager::RunOnStart(); }};

// Actors hand the sequences that must outlive them to the game manager.
const bool persistentSequencesInstalled = (PersistentSequences::SetStarter(&GameManager::StartStaticCoroutine), true);

}  // namespace

GameMode GameManager::gameMode = GameMode::Infinity;
engine::Action<> GameManager::EndLogoScreenAction;
engine::Action<> GameManager::BackButtonAction;

GameManager* GameManager::Instance() { return engine::Singleton<GameManager>::Instance(); }

bool GameManager::Pause() { return Flags().pause; }
void GameManager::SetPause(bool pause) {
  Flags().pause = pause;
  if (pause) {
    Flags().pauseTime.Set(0.0f);
  } else {
    Flags().pauseTime.Release();
  }
}
bool GameManager::Playing() { return Flags().playing; }
void GameManager::SetPlaying(bool playing) { Flags().playing = playing; }
bool GameManager::Matching() { return Flags().matching; }
void GameManager::SetMatching(bool matching) { Flags().matching = matching; }
bool GameManager::Continued() { return Flags().continued; }
void GameManager::SetContinued(bool continued) { Flags().continued = continued; }
bool GameManager::IsGameOver() { return false; }
bool GameManager::PlayedTodayGame() { return Flags().playedTodayGame; }

void GameManager::ResetForTests() {
  Flags() = GlobalFlags{};
  gameMode = GameMode::Infinity;
  EndLogoScreenAction.Clear();
  BackButtonAction.Clear();
}

engine::SequenceHandle GameManager::StartStaticCoroutine(engine::Sequence sequence) {
  GameManager* instance = Instance();
  if (instance == nullptr) {
    engine::Log::Error("GameManager.StartStaticCoroutine: no game manager; the sequence does not run");
    return {};
  }
  return instance->StartSequence(std::move(sequence));
}

void GameManager::QuitApplication() { engine::Application::Quit(); }

bool GameManager::OnWantsToQuit() { return true; }

void GameManager::RunOnStart() { engine::Application::SetWantsToQuit(&GameManager::OnWantsToQuit); }

// Counts the day before the last access moves, because the day checks need the saved one. Without
// a manager the counters are skipped but the rest still runs. Old notifications are cancelled
// first, so the cancel cannot take away new ones.
void GameManager::UpdateLastAccessAndSendNotification() {
  if (GameManager* instance = Instance()) instance->UpdateAccessDays();
  PlayerPrefsManager::UpdateLastAccess();
  NotificationManager::CancelAllNotification();
  NotificationManager::CheckAndSendNotification();
}

void GameManager::Awake() {
  // A second manager stops here, before it touches the saved offline time or listens for the logo.
  if (!engine::Singleton<GameManager>::ClaimInstance(this)) return;
  engine::SceneManager::DontDestroyOnLoad(GetGameObject());
  engine::Application::SetRunInBackground(false);

  // Taken before the access counters can move the last access to today.
  const engine::DateTime now = engine::Platform::Clock().Now();
  const engine::DateTime last = PlayerPrefsManager::LastAccessDateTime();
  // An invalid date on either side counts as no time away. A last access at 08:00 and a start at
  // 09:30 on the same day give 5400 seconds.
  PlayerPrefsManager::SetOfflineTime(last.IsValid() && now.IsValid()
                                         ? std::chrono::seconds(engine::DateTime::SecondsBetween(last, now))
                                         : std::chrono::seconds(0));
  Flags().playedTodayGame = false;

  commonUI_ = GetComponentInChildren<CommonDialogs>();
  // Without the wait nothing is subscribed, so this manager does not raise EndLogoScreenAction.
  if (!waitForLogoScreen) return;
  engine::Action<>* logoEnd = commonUI_ != nullptr ? commonUI_->LogoScreenDeactivateAction() : nullptr;
  if (logoEnd != nullptr) {
    Listen(*logoEnd, [this] { OnLogoScreenDeactivated(); });
  } else {
    engine::Log::Error("GameManager: no logo screen under the common canvas; the game will not start");
  }
}

void GameManager::Start() {
  if (Instance() != this) return;
  UpdateAccessDays();
}

void GameManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

void GameManager::UpdateAccessDays() {
  // Moving the last access below makes a second call on the same day return here, so a day is
  // counted once.
  if (!PlayerPrefsManager::CheckAfterDayAccess()) return;
  // Tested while the old last access is still saved.
  const bool dayInRow = PlayerPrefsManager::CheckVeryNextDayAccess();
  // With a run of 4 days and 9 days in all, a start on the very next day gives 5 and 10; after a
  // gap it gives 1 and 10.
  PlayerPrefsManager::SetAccessDayInRowNum(dayInRow ? PlayerPrefsManager::AccessDayInRowNum() + 1 : 1);
  PlayerPrefsManager::UpdateLastAccess();
  PlayerPrefsManager::SetAccessDayNum(PlayerPrefsManager::AccessDayNum() + 1);
  PlayerPrefsManager::SetTodayRateApp(false);
}

void GameManager::OnLogoScreenDeactivated() {
  // Sound and banner are dealt with before the listeners carry the launch on.
  SoundManager::RestoreSoundState();
  AdManager::ShowBannerAd();
  EndLogoScreenAction.Invoke();
}

void GameManager::OnBackKey() {
  // An open dialog uses up the key press, so one press does not also reach the game's listeners.
  if (commonUI_ != nullptr && commonUI_->OnClickBackButton()) return;
  BackButtonAction.Invoke();
}
