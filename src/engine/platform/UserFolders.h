#pragma once

#include <filesystem>

namespace engine {

// The per-user folders of a Linux desktop, by the XDG rules: a relative
// XDG_* variable is ignored, and each falls back to its place under home.
class UserFolders {
 public:
  // $HOME when absolute, else the password database's entry; empty when unknown.
  static std::filesystem::path Home();
  // $XDG_DATA_HOME, else ~/.local/share; empty without a home folder.
  static std::filesystem::path DataHome();
  // $XDG_CACHE_HOME, else ~/.cache; empty without a home folder.
  static std::filesystem::path CacheHome();
};

}  // namespace engine
