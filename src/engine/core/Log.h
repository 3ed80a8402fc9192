#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines follow what the code does for its developers; the terminal
// shows them only when asked to.
enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log: every line the game reports goes through here, so tests can
// capture the exact text and the program can send it to the terminal.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Outside text for a log line: in double quotes, with quotes, backslashes,
  // spaces other than ' ' and control bytes written as escapes, so it can
  // neither break the line nor pass for another one.
  static std::string Quoted(std::string_view text);
  // Writes the line only the first time this source place asks (until the
  // next reset), for warnings a caller may hit every frame.
  static void Once(LogLevel level, std::string_view text,
                   std::source_location where = std::source_location::current());

  // Replaces the sink; an empty sink restores the default (stderr).
  static void SetSink(Sink sink);
  // Silences the default sink (the headless runner keeps its own output clean).
  static void SetQuiet(bool quiet);
  // Lets the default sink show debug lines too (a sink set by hand gets them always).
  static void SetShowDebug(bool show);
  static void ResetForTests();
};

// Captures every log line while it lives and restores the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
