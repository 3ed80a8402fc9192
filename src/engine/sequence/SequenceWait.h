#pragma once

#include <cstdint>

namespace engine {

// What a suspended sequence waits for, as a wait hands it to the scheduler.
struct SequenceWait {
  enum class Kind : std::uint8_t {
    NextFrame,        // the next frame's resumption phase
    ScaledSeconds,    // `seconds` of game time
    RealtimeSeconds,  // `seconds` of real time
    Condition,        // test(context) == expected, tested from the next frame on
    SequenceEnd,      // test(context) == expected, tested in every resumption phase
    FixedStep,        // the next fixed step's resumption phase
  };

  Kind kind = Kind::NextFrame;
  double seconds = 0.0;
  // The context lives in the suspended frame (it is the awaiting wait itself),
  // so it stays valid for exactly as long as the wait does.
  bool (*test)(void* context) = nullptr;
  void* context = nullptr;
  bool expected = true;
};

}  // namespace engine
