#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/platform/ApplicationService.h"

namespace backend::desktop {

// The application on a Linux desktop: addresses go to the desktop's opener
// (xdg-open), started directly with the address as its one argument, never
// through a shell, so no character of an address can become a command.
// Only http, https and mailto addresses are opened; others (store links
// among them) are refused with a log line. Finished openers are reaped
// without waiting.
class DesktopApplication : public engine::ApplicationService {
 public:
  static constexpr const char* kDefaultOpener = "xdg-open";

  explicit DesktopApplication(std::string productName = {});
  ~DesktopApplication() override;

  std::string ProductName() const override { return productName_; }
  // The user's own cache folder, $XDG_CACHE_HOME/seafeast or
  // ~/.cache/seafeast, never the shared temporary folder; empty when the
  // user has no home folder, so nothing is cached.
  std::string TemporaryCachePath() const override;

  // A program name looked up on PATH, or a path; tests put a fake opener here.
  void SetOpenerProgram(std::string program) { opener_ = std::move(program); }
  const std::string& OpenerProgram() const { return opener_; }

  // Collects the openers that have ended; with wait, waits for all of them.
  void ReapOpeners(bool wait = false);
  int RunningOpeners() const { return static_cast<int>(children_.size()); }

  // Whether the desktop opener is given this address (http, https or mailto).
  static bool IsDesktopOpenable(std::string_view url);

 protected:
  void Open(std::string_view url) override;

 private:
  std::string productName_;
  std::string opener_ = kDefaultOpener;
  std::vector<pid_t> children_;
};

}  // namespace backend::desktop
