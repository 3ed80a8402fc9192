// A copy of the game's preferences writer for the process tests: it opens
// the store at a path as the game does and writes one key, reporting each
// write on stdout only once the write has returned.
//
//   prefs_writer PATH KEY COUNT   waits for one byte on stdin (so several
//                                 copies start together), then sets KEY to
//                                 the value it holds + 1, COUNT times,
//                                 printing "ack VALUE" after each write.
// Exits 3 when the store fell back to memory, 2 on bad arguments.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsRecovery.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

void Say(const std::string& line) {
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (written <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: prefs_writer PATH KEY COUNT\n");
    return 2;
  }
  const std::string_view countText = argv[3];
  long count = 0;
  if (std::from_chars(countText.data(), countText.data() + countText.size(), count).ec != std::errc{}) return 2;
  char go = 0;
  if (::read(STDIN_FILENO, &go, 1) < 0) return 2;

  auto store = engine::OpenPrefsStoreOrRecover(argv[1]);
  if (dynamic_cast<engine::SqlitePrefsStore*>(store.get()) == nullptr) {
    Say("memory\n");
    return 3;
  }
  engine::PlayerPrefs::SetStore(std::move(store));
  const std::string key = argv[2];
  for (long i = 0; i < count; ++i) {
    const std::int32_t value = engine::PlayerPrefs::GetInt(key) + 1;
    engine::PlayerPrefs::SetInt(key, value);
    Say("ack " + std::to_string(value) + "\n");
  }
  engine::PlayerPrefs::SetStore(nullptr);
  return 0;
}
