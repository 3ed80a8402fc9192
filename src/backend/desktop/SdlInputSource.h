#pragma once

#include <SDL_events.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace backend::desktop {

// Turns the window's SDL events into the engine's input: the mouse and the
// first finger on a touch screen drive the primary pointer (button 0),
// every finger is a contact, Escape (and the Android back key) is the back
// key, and the keyboard feeds the keys behind the axes and buttons.
// Positions are in drawable pixels from the bottom-left corner. The window
// loop hands every event to HandleEvent; Input polls once per frame.
class SdlInputSource : public engine::InputSource {
 public:
  // Window size in points and drawable size in pixels, for the coordinate conversion.
  void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void HandleEvent(const SDL_Event& event);
  // Lets go of everything held (the window lost focus: the releases would
  // never arrive).
  void ReleaseAll();

  void Poll(engine::InputFrame& frame) override;

  // The key a scancode stands for; none for keys the engine does not know.
  static std::optional<engine::KeyCode> KeyFor(SDL_Scancode scancode);

 private:
  struct Finger {
    SDL_FingerID id = 0;
    int fingerId = 0;
    engine::Vector2 position;
    bool active = false;
    // Lifted since the last poll: reported once as up.
    bool lifted = false;
  };

  engine::Vector2 ToPixels(float windowX, float windowY) const;
  engine::Vector2 TouchToPixels(float x, float y) const;
  void Press(int button);
  void Release(int button);
  Finger* FindFinger(SDL_FingerID id);

  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;

  engine::Vector2 pointer_;
  std::array<bool, engine::kMouseButtonCount> held_{};
  std::array<bool, engine::kMouseButtonCount> pressed_{};
  std::array<bool, engine::kMouseButtonCount> released_{};
  std::bitset<engine::kKeyCodeCount> keyHeld_;
  std::bitset<engine::kKeyCodeCount> keyPressed_;
  std::bitset<engine::kKeyCodeCount> keyReleased_;
  float scroll_ = 0.0f;
  std::array<Finger, engine::InputFrame::kMaxContacts> fingers_{};
  // The finger that works the primary pointer, while it is down.
  std::optional<SDL_FingerID> primaryFinger_;
};

}  // namespace backend::desktop
