/*
 * Gives the preference tests scratch folders and whole-file access to bytes. A TempFolder makes
 * its directory when constructed and deletes it when destroyed, and the free functions fill, read
 * and name files inside it. Reading and writing are binary, so planted damage can be compared byte
 * for byte.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace prefs_test {

// A folder of one test's own under the system's temporary folder, removed
// with everything in it when the test ends.
class TempFolder {
 public:
  // The process id keeps parallel runs apart, the counter keeps folders within one run apart, and
  // the random number avoids a folder left by an earlier process with the same id.
  TempFolder() {
    static int counter = 0;
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("seafeast-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" +
             std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The calls report into this code and do not throw, since an exception leaving a destructor
    // would end the program.
    std::error_code error;
    // A test may have made a folder read-only; removal needs it writable.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    // Goes one level deep, which covers the folders that tests make directly inside this one.
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
      if (entry.is_directory(error)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
      }
    }
    std::filesystem::remove_all(path_, error);
  }
  // A copy would delete the folder while the original still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file that is missing or cannot be opened gives an empty string, not an error.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, so nothing of a longer old file remains.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  // += adds no separator, unlike /: "prefs.sqlite3" and "-wal" give "prefs.sqlite3-wal".
  path += suffix;
  return path;
}

}  // namespace prefs_test
