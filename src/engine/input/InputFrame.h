#pragma once

#include <array>
#include <bitset>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// What an input source reports to Input once per frame: the state at the
// end of the interval since the previous report, and the presses and
// releases that happened inside it (so a tap shorter than a frame still
// counts). Held states and the pointer persist from report to report; the
// event flags, the wheel and the contact list are cleared before each one.
struct InputFrame {
  static constexpr int kMaxContacts = 10;

  // A finger on the screen, or one that was lifted during the interval (down false).
  struct Contact {
    int fingerId = 0;
    Vector2 position;
    bool down = true;
  };

  // Screen pixels, origin bottom-left, y up.
  Vector2 pointerPosition;
  std::array<bool, kMouseButtonCount> buttonHeld{};
  std::array<bool, kMouseButtonCount> buttonPressed{};
  std::array<bool, kMouseButtonCount> buttonReleased{};

  std::bitset<kKeyCodeCount> keyHeld;
  std::bitset<kKeyCodeCount> keyPressed;
  std::bitset<kKeyCodeCount> keyReleased;

  // Wheel notches turned during the interval, positive away from the user.
  float scrollDelta = 0.0f;

  // Every finger down now and every finger lifted during the interval.
  std::array<Contact, kMaxContacts> contacts{};
  int contactCount = 0;

  // Adds a contact unless the list is full; false when it was dropped.
  bool AddContact(int fingerId, Vector2 position, bool down) {
    if (contactCount >= kMaxContacts) return false;
    contacts[static_cast<std::size_t>(contactCount++)] = Contact{fingerId, position, down};
    return true;
  }
};

}  // namespace engine
