/*
 * Turns each analytics event into one JSON line and appends it to a file on disk. Record makes the
 * folder, has Line build the text, then opens, writes and closes the file for that one event, so
 * nothing stays open or buffered between events. The first open or write that fails ends recording
 * for the rest of the object's life.
 */
#include "services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"

namespace {

std::string IsoTime(const engine::DateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return text;
}

}  // namespace

std::filesystem::path JsonLinesAnalytics::DefaultPath() {
  const std::filesystem::path data = engine::UserFolders::DataHome();
  return data.empty() ? std::filesystem::path() : data / "seafeast" / "analytics.jsonl";
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path path) : path_(std::move(path)) {}

std::string JsonLinesAnalytics::Line(const AnalyticsEvent& event) {
  // The ordered type keeps keys as inserted; the plain json type sorts them, which would put event
  // before time.
  nlohmann::ordered_json line;
  line["time"] = IsoTime(event.time);
  line["event"] = event.event;
  if (!event.name.empty()) line["name"] = event.name;
  if (event.status != 0) line["status"] = event.status;
  // Names are the game's own, but a broken byte must not stop the line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalytics::Record(const AnalyticsEvent& event) {
  if (path_.empty() || failed_) return;
  // The result is not looked at: if the folder is still missing, the open below fails and that is
  // reported.
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  const std::string line = Line(event) + "\n";
  // One write of a whole line in append mode: two runs side by side never
  // interleave inside a line.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  const bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // Taken before close, which can overwrite errno.
  const std::string why = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  if (!written) {
    failed_ = true;
    engine::Log::Error("Analytics: cannot write " + path_.string() + " (" + why + "); events are not kept");
  }
}
