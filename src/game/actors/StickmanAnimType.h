#pragma once

#include <cstdint>
#include <string_view>

// How a stickman moves; the names are those of the animator triggers.
enum class StickmanAnimType : std::int32_t {
  Swim1 = 0,
  Swim2 = 1,
  Swim3 = 2,
  Swim4 = 3,
  Swim5 = 4,
  Dive = 5,
  Work = 6,
  Count = 7,
};

// The trigger name of the type; empty for Dive, Count and unknown values.
constexpr std::string_view StickmanAnimTriggerName(StickmanAnimType type) {
  switch (type) {
    case StickmanAnimType::Swim1:
      return "Swim1";
    case StickmanAnimType::Swim2:
      return "Swim2";
    case StickmanAnimType::Swim3:
      return "Swim3";
    case StickmanAnimType::Swim4:
      return "Swim4";
    case StickmanAnimType::Swim5:
      return "Swim5";
    case StickmanAnimType::Dive:
      return "Dive";
    case StickmanAnimType::Work:
      return "Work";
    default:
      return "";
  }
}
