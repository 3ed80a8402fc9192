#pragma once

#include <cstddef>

namespace engine {

// Keys the game and its tools read. Escape is also the phone's back key.
enum class KeyCode {
  None,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  // Typed into number fields (the main row's keys and the keypad's).
  Period,
  Minus,
};

// Number of KeyCode values, for tables indexed by key.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Minus) + 1;

// Mouse buttons 0 (left), 1 (right) and 2 (middle).
inline constexpr int kMouseButtonCount = 3;

}  // namespace engine
