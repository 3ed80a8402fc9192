#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

class CommonDialogs;

// How a match is played; the title screen's start button picks Infinity.
enum class GameMode {
  Infinity = 0,
};

// Lives from the first frame to the end of the application and leads the
// launch: one instance kept across scene loads, the time away and the daily
// access counters, the wait for the logo, then sound, banner and the scene
// driver's start. Every frame it turns the back key into a back action. It
// also holds the game's global flags and runs sequences for static code.
class GameManager : public engine::ComponentClone<GameManager> {
 public:
  static GameManager* Instance();

  // Setting it also stops (0) or restores (1) the game's time scale.
  static bool Pause();
  static void SetPause(bool pause);
  static bool Playing();
  static void SetPlaying(bool playing);
  static bool Matching();
  static void SetMatching(bool matching);
  static bool Continued();
  static void SetContinued(bool continued);
  // Nothing sets it: it stays false.
  static bool IsGameOver();
  static bool PlayedTodayGame();

  static GameMode gameMode;
  // Run once, when the logo screen has ended.
  static engine::Action<> EndLogoScreenAction;
  // Run on the back key when no common dialog takes it.
  static engine::Action<> BackButtonAction;

  // Runs the sequence on the manager, which outlives scenes and the caller's
  // own object. Without a manager the sequence is dropped (and logged).
  static engine::SequenceHandle StartStaticCoroutine(engine::Sequence sequence);
  static void QuitApplication();
  // The daily counters, then a new last access and fresh notifications.
  static void UpdateLastAccessAndSendNotification();
  // Run when the program loads: quitting is never refused.
  static void RunOnStart();

  // The launch goes on when the logo screen ends. A scene played without
  // menus (the headless match) has no logo screen and clears this before
  // the manager wakes.
  bool waitForLogoScreen = true;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void ResetForTests();

 private:
  static bool OnWantsToQuit();
  void UpdateAccessDays();
  void OnLogoScreenDeactivated();
  void OnBackKey();

  CommonDialogs* commonUI_ = nullptr;
};
