#pragma once

#include <functional>

// The social network's SDK as the game uses it: it is brought up once, told
// of every activation of the app, and may hide the game behind its own
// screens. This base stands for a platform without one: it never
// initialises.
class SocialService {
 public:
  // Called once the initialisation has ended, whether it worked or not.
  using InitComplete = std::function<void()>;
  // Called with false when the SDK covers the game, true when it shows it again.
  using GameVisibility = std::function<void(bool shown)>;

  virtual ~SocialService() = default;

  virtual bool IsInitialized() const { return false; }
  virtual void Init(InitComplete onInitComplete, GameVisibility /*onGameVisibility*/) {
    if (onInitComplete) onInitComplete();
  }
  virtual void ActivateApp() {}
};
