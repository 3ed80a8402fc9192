#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The seafeast program's command line: which scene to run, how, and for how
// long. Bad input is reported as a message, never by exiting from here.
class CommandLine {
 public:
  struct Options {
    bool headless = false;
    std::string scene = "game";
    // Simulated seconds to run in headless mode.
    double seconds = 10.0;
    // --seconds was given: a window then closes after that much real time.
    bool secondsGiven = false;
    std::optional<std::uint32_t> seed;
    // A file path, ":memory:", or empty for the default location.
    std::string prefs;
    // Frames per simulated second in headless mode.
    double fps = 60.0;
    bool help = false;
    // A PNG file: render the scene offscreen for `seconds` at `fps`, then write the last frame.
    std::string screenshot;
    // Window (or screenshot) size in pixels; portrait by default.
    int width = 540;
    int height = 960;
    // The stage the match scene plays (one-based), or its battle mode.
    int stage = 1;
    bool battle = false;
    // The result popup the popups scene opens.
    std::string popup = "score";
    // The intro the intro scene plays: play, title or battle.
    std::string intro = "play";
    // A timed script of player input, played from the start of the run.
    std::string inputScript;
    // The headless advert network's script; empty: every advert ready,
    // closing after 1 s with the reward.
    std::string ads;
    // A publishing settings file read over the shipped one (a web folder
    // to fetch the remote files from, say); empty: the shipped one alone.
    std::string publish;
  };

  struct Result {
    bool ok = true;
    Options options;
    // What was wrong, when not ok.
    std::string error;
  };

  static constexpr int kUsageExitCode = 2;

  // The arguments after the program name. Each option takes "--name value" or
  // "--name=value"; the last of a repeated option wins.
  static Result Parse(const std::vector<std::string_view>& arguments);
  static std::string Usage();
};
