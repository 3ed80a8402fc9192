/*
 * Routes log lines through Write, which hands them to the sink set by SetSink or, without one,
 * prints them to stderr. The sink and the flags are function-local statics, built on first use, so
 * logging works even during static initialization. Once filters by source place before it calls
 * Write, and LogCapture swaps in a sink of its own while it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/StaticResets.h"

namespace engine {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

bool& Quiet() {
  static bool quiet = false;
  return quiet;
}

bool& ShowDebug() {
  static bool show = false;
  return show;
}

using Place = std::tuple<std::string, std::uint_least32_t, std::uint_least32_t>;

std::set<Place>& PlacesLogged() {
  static std::set<Place> places;
  // Registers on first use and only once; after StaticResets::ResetAll each place may log again.
  static const bool registered = (StaticResets::Register([] { places.clear(); }), true);
  (void)registered;
  return places;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::string Log::Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    // Unsigned, because a signed char above 0x7f would be negative and pass for a control byte.
    // Such bytes go out unchanged, which keeps UTF-8 text readable, while 0x1b is written as \x1b.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void Log::Write(LogLevel level, std::string_view text) {
  // A sink gets every level; the quiet and debug flags count only for stderr.
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  if (Quiet() || (level == LogLevel::Debug && !ShowDebug())) return;
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::Once(LogLevel level, std::string_view text, std::source_location where) {
  // The text is not part of the key, so a second message from the same place is dropped even if it
  // differs. The place is used up even when Write then prints nothing.
  if (!PlacesLogged().emplace(where.file_name(), where.line(), where.column()).second) return;
  Write(level, text);
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { Quiet() = quiet; }
void Log::SetShowDebug(bool show) { ShowDebug() = show; }

void Log::ResetForTests() {
  CurrentSink() = nullptr;
  Quiet() = false;
  ShowDebug() = false;
}

LogCapture::LogCapture() : previous_(CurrentSink()) {
  Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back(Line{level, std::string(text)});
  });
}

// Captures that overlap must end in reverse order of creation, or an ended capture's sink, which
// points at that object, would be put back.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_) {
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
