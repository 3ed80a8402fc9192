#pragma once

#include <string>
#include <string_view>

namespace engine {

// The running application as the system sees it: its name and cache folder,
// addresses it hands to other apps, frame rate, background running and quit.
// This base keeps the settings and opens nothing; back ends replace it.
class ApplicationService {
 public:
  virtual ~ApplicationService() = default;

  // Hands the address to the system (browser, store, mail). Only http, https,
  // mailto and market addresses are passed on; others are logged and dropped.
  void OpenURL(std::string_view url);
  virtual std::string ProductName() const;
  // A folder for files the system may delete; it need not exist yet.
  virtual std::string TemporaryCachePath() const;

  // Frames per second the loop aims at; -1 leaves it to the platform.
  virtual void SetTargetFrameRate(int framesPerSecond);
  virtual int TargetFrameRate() const;
  virtual void SetRunInBackground(bool run);
  virtual bool RunInBackground() const;
  // Asks the frame loop to end after the current frame.
  virtual void Quit();
  virtual bool IsQuitRequested() const;

  // Whether an address is one OpenURL may hand to the system.
  static bool IsOpenableUrl(std::string_view url);

 protected:
  // Receives only addresses that passed IsOpenableUrl; this base logs them.
  virtual void Open(std::string_view url);

 private:
  int targetFrameRate_ = -1;
  bool runInBackground_ = true;
  bool quitRequested_ = false;
};

}  // namespace engine
