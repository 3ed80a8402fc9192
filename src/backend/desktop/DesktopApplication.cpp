/*
 * Hands web and mail addresses to an external opener program and keeps track of the processes this
 * starts. Open checks the address, spawns the opener and stores its process id; ReapOpeners later
 * collects the ended ones, at the next Open, on destruction or whenever the owner calls it.
 */
#include "backend/desktop/DesktopApplication.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"

extern char** environ;

namespace backend::desktop {
namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    // The cast is needed because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return true;
}

}  // namespace

DesktopApplication::DesktopApplication(std::string productName) : productName_(std::move(productName)) {}

DesktopApplication::~DesktopApplication() { ReapOpeners(false); }

std::string DesktopApplication::TemporaryCachePath() const {
  const std::filesystem::path base = engine::UserFolders::CacheHome();
  return base.empty() ? std::string() : (base / "seafeast").string();
}

bool DesktopApplication::IsDesktopOpenable(std::string_view url) {
  return engine::ApplicationService::IsOpenableUrl(url) &&
         (HasScheme(url, "http://") || HasScheme(url, "https://") || HasScheme(url, "mailto:"));
}

void DesktopApplication::Open(std::string_view url) {
  ReapOpeners(false);
  if (!IsDesktopOpenable(url)) {
    engine::Log::Error("OpenURL refused on the desktop: " + engine::Log::Quoted(url));
    return;
  }
  // A string_view need not end in a zero, which argv requires, so the address is copied.
  const std::string address(url);
  std::string program = opener_;
  // argv for the opener itself: its name and the address, nothing else.
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  // A name with a slash is run as a path; a bare name is searched for on PATH.
  const bool isPath = program.find('/') != std::string::npos;
  const int result = isPath ? posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ)
                            : posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  // The spawn functions return the error number instead of setting errno.
  if (result != 0) {
    engine::Log::Error("OpenURL: could not start " + program + ": " + std::strerror(result));
    return;
  }
  children_.push_back(child);
}

void DesktopApplication::ReapOpeners(bool wait) {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t done = waitpid(*it, &status, wait ? 0 : WNOHANG);
    // A running opener yields 0 and stays listed; one that can no longer be waited for is dropped.
    if (done == *it || (done < 0 && errno != EINTR)) {
      // 127 is the customary exit status when a program could not be executed.
      if (done == *it && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        engine::Log::Error("OpenURL: " + opener_ + " could not be run");
      }
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace backend::desktop
