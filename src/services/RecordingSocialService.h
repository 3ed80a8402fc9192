#pragma once

#include "services/SocialService.h"

// The social SDK of a platform that has none (the desktop, headless runs):
// initialisation ends at once or when told, activations are counted, and a
// test can play the SDK covering and showing the game.
class RecordingSocialService : public SocialService {
 public:
  struct Options {
    // Whether the initialisation works.
    bool initSucceeds = true;
    // Ends the initialisation inside Init; otherwise only CompleteInit does.
    bool completeAtOnce = true;
    // Writes each request to the log as a debug line.
    bool log = false;
  };

  RecordingSocialService() = default;
  explicit RecordingSocialService(Options options) : options_(options) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(InitComplete onInitComplete, GameVisibility onGameVisibility) override;
  void ActivateApp() override;

  // Ends a pending initialisation as the options say.
  void CompleteInit();
  // Plays the SDK hiding (false) or showing (true) the game.
  void SetGameShown(bool shown);

  int InitCalls() const { return initCalls_; }
  int Activations() const { return activations_; }

 private:
  Options options_;
  bool initialized_ = false;
  int initCalls_ = 0;
  int activations_ = 0;
  InitComplete pending_;
  GameVisibility visibility_;
};
