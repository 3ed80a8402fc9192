#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace backend::headless {

class ScriptedInputSource;

// A timed script of player input for headless runs, one command a line:
//   1.50 down 360 640     pointer down at window pixels (origin top left)
//   1.60 move 420 600     pointer moves
//   2.00 up               pointer up where it is
//   3.0 back              the back key (Escape) pressed and released
//   4.0 key Escape        a key pressed and released
//   4.5 key W down        a key held from here ...
//   6.0 key W up          ... to here
//   5.0 print             the run's state line at that moment
// Times are seconds of the run's unscaled clock; blank lines and "#"
// comments are skipped.
class InputScript {
 public:
  enum class Kind { Down, Move, Up, Back, KeyTap, KeyDown, KeyUp, Print };
  struct Command {
    double time = 0.0;
    Kind kind = Kind::Print;
    engine::Vector2 position;
    engine::KeyCode key = engine::KeyCode::None;
    int line = 0;
  };
  struct ParseResult {
    std::vector<Command> commands;
    // "line N: problem" when a line is malformed (commands is then empty).
    std::string error;
  };

  static ParseResult Parse(std::string_view text);
  // KeyCode names as the enum spells them ("Escape", "W", "Alpha1", "UpArrow").
  static std::optional<engine::KeyCode> KeyNamed(std::string_view name);

  // The frame a time falls on at the frame delta: the first frame that
  // starts at or after it.
  static int FrameOf(double time, double frameDelta);
  // Schedules every input command on the source (prints are left to the
  // runner), flipping y from window pixels to the screen's bottom-left origin.
  static void Schedule(const std::vector<Command>& commands, ScriptedInputSource& source, double frameDelta,
                       int screenHeight);
};

}  // namespace backend::headless
