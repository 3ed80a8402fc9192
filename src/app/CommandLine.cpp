/*
 * Turns the argument list into an Options record or the first error met. Parse goes from left to
 * right: it splits off an inline value, deals with the flags that take none, then finds the value
 * of the rest and checks it in that argument's own branch. A repeated argument overwrites the
 * earlier one. Rules about combinations are tested after the loop, so they hold whatever order the
 * arguments came in.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "app/content/StageContent.h"

namespace {

// Ten days of game time: longer runs are typing mistakes, and the frame
// count of a run must stay far from overflowing.
constexpr double kMaxSeconds = 10.0 * 24.0 * 60.0 * 60.0;

// The whole text must be a number: "5s" stops before the end and fails. The isfinite test is
// needed because from_chars also reads "inf" and "nan". The output is untouched on failure.
bool ParseDouble(std::string_view text, double& out) {
  if (text.empty()) return false;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Reads into 64 bits and then compares, so 4294967296 is refused rather than wrapped to 0. An
// unsigned from_chars accepts no minus sign, so "-1" fails as well.
bool ParseSeed(std::string_view text, std::uint32_t& out) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  if (value > std::numeric_limits<std::uint32_t>::max()) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

// "WxH" with both sides from 1 to 8192.
bool ParseSize(std::string_view text, int& width, int& height) {
  // The split is at the first x, so "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as the
  // second side and fails on its trailing text.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto side = [](std::string_view part, int& out) {
    if (part.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc{} || end != part.data() + part.size() || value < 1 || value > 8192) return false;
    out = value;
    return true;
  };
  // Both sides are parsed into locals first, so a bad height does not leave a new width behind.
  int w = 0;
  int h = 0;
  if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

// The options in a failed result are plain defaults; nothing parsed before the error is carried
// over.
CommandLine::Result Failure(std::string message) {
  CommandLine::Result result;
  result.ok = false;
  result.error = std::move(message);
  return result;
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string_view>& arguments) {
  Result result;
  Options& options = result.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view name = argument;
    // Being optional keeps "--seed=" (a value that is empty) apart from "--seed" (no value yet, so
    // the next argument is used).
    std::optional<std::string_view> inlineValue;
    // Only the first equals sign splits, so "--prefs=a=b" names the file "a=b". Arguments that do
    // not start with two dashes are kept whole.
    if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }

    // Flags are settled before any value is looked for, so they never swallow the next argument.
    // Help only sets its option and parsing goes on, so a later mistake is still reported as an
    // error.
    if (name == "--headless" || name == "--help" || name == "-h" || name == "--battle") {
      if (inlineValue) return Failure(std::string(name) + " takes no value");
      if (name == "--headless") {
        options.headless = true;
      } else if (name == "--battle") {
        options.battle = true;
      } else {
        options.help = true;
      }
      continue;
    }

    // Keep this list in step with the branches below. A name found only here would take its value
    // and silently drop it; one found only below would be reported as unknown.
    const bool takesValue = name == "--scene" || name == "--seconds" || name == "--seed" || name == "--prefs" ||
                            name == "--fps" || name == "--screenshot" || name == "--size" || name == "--stage" ||
                            name == "--input-script" || name == "--ads" ||
                            name == "--publish" || name == "--popup" || name == "--intro";
    if (!takesValue) return Failure("unknown argument '" + std::string(argument) + "'");

    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size()) {
      // Moves the loop's own index on, so the value is not read again as an argument. It is taken
      // whatever it looks like, which lets "--seconds -5" reach the range check and get that
      // message.
      value = arguments[++i];
    } else {
      return Failure(std::string(name) + " needs a value");
    }

    if (name == "--scene") {
      if (value.empty()) return Failure("--scene needs a scene name");
      options.scene = std::string(value);
    } else if (name == "--seconds") {
      double seconds = 0.0;
      // Zero is allowed. The limit is spelled out by hand in the message, so change it together
      // with kMaxSeconds.
      if (!ParseDouble(value, seconds) || seconds < 0.0 || seconds > kMaxSeconds) {
        return Failure("--seconds needs a number of seconds from 0 to 864000 (ten days), got '" +
                       std::string(value) + "'");
      }
      options.seconds = seconds;
      // Records that the run length was asked for, which the value alone cannot show when it
      // equals the default.
      options.secondsGiven = true;
    } else if (name == "--seed") {
      std::uint32_t seed = 0;
      if (!ParseSeed(value, seed)) {
        return Failure("--seed needs a whole number from 0 to 4294967295, got '" + std::string(value) + "'");
      }
      options.seed = seed;
    } else if (name == "--prefs") {
      if (value.empty()) return Failure("--prefs needs a file path or :memory:");
      options.prefs = std::string(value);
    } else if (name == "--fps") {
      double fps = 0.0;
      // At the top of both ranges a run has 864000 × 10000 = 8.64 billion frames, more than a
      // 32-bit counter can hold.
      if (!ParseDouble(value, fps) || fps < 1.0 || fps > 10000.0) {
        return Failure("--fps needs frames per second from 1 to 10000, got '" + std::string(value) + "'");
      }
      options.fps = fps;
    } else if (name == "--input-script") {
      if (value.empty()) return Failure("--input-script needs a file path");
      options.inputScript = std::string(value);
    } else if (name == "--publish") {
      if (value.empty()) return Failure("--publish needs a file path");
      options.publish = std::string(value);
    } else if (name == "--ads") {
      if (value.empty()) return Failure("--ads needs a file path");
      options.ads = std::string(value);
    } else if (name == "--popup") {
      // The names must match exactly, in lower case. A new one has to be added to this test, to
      // the message and to the usage text.
      if (value != "score" && value != "dead" && value != "continue" && value != "newshark" && value != "newworld") {
        return Failure("--popup needs one of score, dead, continue, newshark, newworld, got '" + std::string(value) +
                       "'");
      }
      options.popup = std::string(value);
    } else if (name == "--intro") {
      if (value != "play" && value != "title" && value != "battle") {
        return Failure("--intro needs one of play, title, battle, got '" + std::string(value) + "'");
      }
      options.intro = std::string(value);
    } else if (name == "--screenshot") {
      if (value.empty()) return Failure("--screenshot needs a file path");
      options.screenshot = std::string(value);
    } else if (name == "--stage") {
      int stage = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), stage);
      // The upper bound and the message both come from StageContent, so they follow a change in
      // the number of stages.
      if (value.empty() || error != std::errc{} || end != value.data() + value.size() || stage < 1 ||
          stage > StageContent::kStageCount) {
        return Failure("--stage needs a stage number from 1 to " + std::to_string(StageContent::kStageCount) +
                       ", got '" + std::string(value) + "'");
      }
      options.stage = stage;
    } else if (name == "--size") {
      // Can write straight into the options because ParseSize sets both sides or neither.
      if (!ParseSize(value, options.width, options.height)) {
        return Failure("--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), got '" + std::string(value) + "'");
      }
    }
  }
  // Either a headless or a screenshot run will do, so this fails only when both are absent.
  if (!options.inputScript.empty() && !options.headless && options.screenshot.empty()) {
    return Failure("--input-script plays in --headless and --screenshot runs; a window takes its input from you");
  }
  if (!options.ads.empty() && !options.headless) {
    return Failure("--ads scripts the headless advert network; a window shows its adverts itself");
  }
  // Together with the first check, this means an input script always runs in exactly one of the
  // two modes.
  if (options.headless && !options.screenshot.empty()) {
    return Failure("--screenshot draws with the desktop renderer and cannot be used with --headless");
  }
  return result;
}

std::string CommandLine::Usage() {
  // The defaults and limits quoted here are typed by hand, so a change to an option's default or a
  // new argument needs an edit here too.
  return "usage: seafeast [--headless] [--scene NAME] [--seconds S] [--seed N] [--prefs PATH|:memory:] [--fps F]\n"
         "                [--size WxH] [--screenshot FILE] [--stage N] [--battle]\n"
         "                [--input-script FILE] [--ads FILE] [--publish FILE] [--popup NAME]\n"
         "                [--intro NAME]\n"
         "  --headless     run without a window, as fast as possible, and print a summary line\n"
         "  --scene NAME   the scene to load (default: game)\n"
         "  --seconds S    simulated seconds to run in headless mode (default: 10); a window closes after S real seconds\n"
         "  --seed N       seed of the random numbers\n"
         "  --prefs PATH   the saved preferences file, or :memory: to keep nothing\n"
         "  --fps F        frames per simulated second in headless and screenshot mode (default: 60)\n"
         "  --size WxH     window or screenshot size in pixels (default: 540x960)\n"
         "  --screenshot FILE  render S simulated seconds offscreen and write the last frame as a PNG\n"
         "  --stage N      the stage the match and in-game scenes play (default: 1)\n"
         "  --battle       the match scene plays the battle mode\n"
         "  --popup NAME   the result popup the popups scene opens after its short match: score, dead,\n"
         "                 continue, newshark or newworld (default: score)\n"
         "  --intro NAME   the intro the intro scene plays over the world: play, title or battle (default: play)\n"
         "  --input-script FILE  play timed input (\"1.5 down 270 480\", \"2.0 up\", \"3 back\", \"4 key W down\",\n"
         "                 \"5 print\"; seconds of the run, window pixels); a bad line exits with 2\n"
         "  --ads FILE     script the headless adverts per kind (\"rewarded ready close 30f no-reward\",\n"
         "                 \"interstitial not-ready\", \"banner load-fails\"); a bad line exits with 2\n"
         "  --publish FILE publishing settings read over the shipped ones (Config/publish.json), such as a\n"
         "                 \"domain\" to fetch the house adverts and advert timing from\n";
}
