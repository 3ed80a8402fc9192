/*
 * Turns script text into timed commands and those into events on a ScriptedInputSource. Parse
 * reads a line at a time and gives either all commands or one error. Schedule then converts each
 * time to a frame and each position to screen coordinates. Commands need not be sorted by time,
 * but those that fall on the same frame take effect in script order.
 */
#include "backend/headless/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

#include "backend/headless/ScriptedInputSource.h"

namespace backend::headless {
namespace {

using engine::KeyCode;

// Several names may lead to one key: Up and UpArrow are the same, as are Enter and Return. The
// array size is fixed at 20, so it must grow with a new entry.
constexpr std::array<std::pair<std::string_view, KeyCode>, 20> kNamedKeys{{
    {"Escape", KeyCode::Escape},           {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},           {"Tab", KeyCode::Tab},
    {"Backspace", KeyCode::Backspace},     {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},   {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl}, {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},       {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},     {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},   {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},          {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},        {"Enter", KeyCode::Return},
}};

// Accepts a word only if all of it is a finite number: "1.5s" fails because parsing stops at the
// s, and "inf" fails the finite check. On failure, out is left untouched.
bool ParseNumber(const std::string& word, double& out) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

// Matching is case-sensitive. Letters and digits are computed as offsets, "W" as A + 22 and
// "Alpha7" as Alpha0 + 7, which relies on KeyCode keeping A to Z and Alpha0 to Alpha9 consecutive.
std::optional<KeyCode> InputScript::KeyNamed(std::string_view name) {
  for (const auto& [keyName, key] : kNamedKeys) {
    if (keyName == name) return key;
  }
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
  }
  if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
  }
  return std::nullopt;
}

InputScript::ParseResult InputScript::Parse(std::string_view text) {
  ParseResult result;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  // Drops the commands read so far, so a caller never gets half a script.
  const auto fail = [&](const std::string& problem) {
    result.commands.clear();
    result.error = "line " + std::to_string(number) + ": " + problem;
    return result;
  };
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so errors name the line as an editor
    // shows it.
    ++number;
    // Cut before the words are read: "1.5 # wait" is left with a time alone and fails, while a
    // line that is all comment is skipped.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string timeWord;
    if (!(words >> timeWord)) continue;
    Command command;
    command.line = number;
    if (!ParseNumber(timeWord, command.time) || command.time < 0.0) {
      return fail("\"" + timeWord + "\" is not a time in seconds of 0 or more");
    }
    std::string verb;
    if (!(words >> verb)) return fail("a time needs a command after it");
    if (verb == "down" || verb == "move") {
      std::string xWord, yWord;
      double x = 0.0, y = 0.0;
      if (!(words >> xWord >> yWord) || !ParseNumber(xWord, x) || !ParseNumber(yWord, y)) {
        return fail(verb + " needs two numbers, x and y in window pixels");
      }
      command.kind = verb == "down" ? Kind::Down : Kind::Move;
      command.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "up") {
      command.kind = Kind::Up;
    } else if (verb == "back") {
      command.kind = Kind::Back;
    } else if (verb == "print") {
      command.kind = Kind::Print;
    } else if (verb == "key") {
      std::string name;
      if (!(words >> name)) return fail("key needs a key name");
      const std::optional<KeyCode> key = KeyNamed(name);
      if (!key) return fail("\"" + name + "\" is not a key name");
      command.key = *key;
      // A tap unless a third word says down or up.
      command.kind = Kind::KeyTap;
      std::string state;
      if (words >> state) {
        if (state == "down") {
          command.kind = Kind::KeyDown;
        } else if (state == "up") {
          command.kind = Kind::KeyUp;
        } else {
          return fail("\"" + state + "\" is not down or up");
        }
      }
    } else {
      return fail("\"" + verb + "\" is not down, move, up, back, key or print");
    }
    std::string extra;
    // Leftover words are an error for every verb, so "2.0 up 360 640" is refused rather than
    // having its position ignored.
    if (words >> extra) return fail("unexpected \"" + extra + "\" at the end");
    result.commands.push_back(command);
  }
  return result;
}

// Rounds up: at 0.02 s a frame, 0.05 s is 2.5 frames and gives frame 3.
int InputScript::FrameOf(double time, double frameDelta) {
  // A hair below the exact ratio, so that 1.5 s at 60 fps is frame 90, not 91.
  return static_cast<int>(std::ceil(time / frameDelta - 1e-6));
}

void InputScript::Schedule(const std::vector<Command>& commands, ScriptedInputSource& source, double frameDelta,
                           int screenHeight) {
  for (const Command& command : commands) {
    const int frame = FrameOf(command.time, frameDelta);
    // With a height of 1920, window y 640 becomes screen y 1280. Commands without a position
    // compute this too but do not use it.
    const engine::Vector2 screen(command.position.x, static_cast<float>(screenHeight) - command.position.y);
    switch (command.kind) {
      case Kind::Down:
        // The move goes first, so the pointer is already in place when the press is applied in the
        // same frame.
        source.MovePointer(screen, frame);
        source.PressMouseButton(0, frame);
        break;
      case Kind::Move: source.MovePointer(screen, frame); break;
      case Kind::Up: source.ReleaseMouseButton(0, frame); break;
      case Kind::Back:
        // Both events share a frame, and the source applies them in this order, so the key is not
        // left held.
        source.PressKey(KeyCode::Escape, frame);
        source.ReleaseKey(KeyCode::Escape, frame);
        break;
      case Kind::KeyTap:
        source.PressKey(command.key, frame);
        source.ReleaseKey(command.key, frame);
        break;
      case Kind::KeyDown: source.PressKey(command.key, frame); break;
      case Kind::KeyUp: source.ReleaseKey(command.key, frame); break;
      case Kind::Print: break;
    }
  }
}

}  // namespace backend::headless
