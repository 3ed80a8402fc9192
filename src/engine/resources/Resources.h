#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/SpriteAtlas.h"

namespace engine {

// The game's read-only assets by relative path ("Data/country_names") under
// one asset root, with in-memory resources and sprite atlases registered in
// code. Main thread only.
//
// A path is tried as given, then with ".txt", ".json", ".bytes", ".csv" and
// ".xml" appended, first among the registered resources, then as files under
// the root. Absolute paths, "\\" separators and ".." segments are refused.
class Resources {
 public:
  // Default: the folder the build names in SEAFEAST_ASSET_DIR.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // None when no such resource exists; an empty text when the resource is empty.
  // A UTF-8 byte order mark at the start is dropped.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

  // An in-memory resource that hides a file of the same path.
  static void Register(std::string_view path, std::string content);

  // Replaces an atlas of the same name; a null atlas is logged and ignored.
  static void RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas);
  static std::shared_ptr<SpriteAtlas> FindAtlas(std::string_view name);

  // Forgets registered resources and atlases and restores the default root.
  static void ResetForTests();

  // Whether a path may be looked up (relative, no "..", no empty segment).
  static bool IsAcceptablePath(std::string_view path);

 private:
  static std::optional<std::string> Find(std::string_view path);
};

}  // namespace engine
