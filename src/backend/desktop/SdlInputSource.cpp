/*
 * Gathers SDL events between frames and hands the result to the engine in Poll. Held state lasts
 * across frames, while press and release edges and scroll pile up until Poll copies and clears
 * them, so a tap that starts and ends between two polls still shows both edges. The mouse and the
 * primary finger share pointer_ and button 0. Positions are converted as events arrive, so
 * SetWindowSize has to be called before them and after each resize.
 */
#include "backend/desktop/SdlInputSource.h"

#include <SDL_touch.h>

#include <algorithm>

namespace backend::desktop {
namespace {

std::size_t Index(engine::KeyCode key) { return static_cast<std::size_t>(key); }

// Other buttons give -1, which Press and Release ignore.
int ButtonFor(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// The range arithmetic needs KeyCode to keep A to Z and Alpha1 to Alpha9 consecutive:
// SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A and so gives A + 2. Scancodes name physical key
// positions, so the keyboard layout plays no part.
std::optional<engine::KeyCode> SdlInputSource::KeyFor(SDL_Scancode scancode) {
  using engine::KeyCode;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL counts the digits 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_PERIOD:
    case SDL_SCANCODE_KP_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

// Clamping to 1 avoids dividing by zero when a size is reported as 0. An 800-point window with a
// 1600-pixel drawable gives a scale of 2.
void SdlInputSource::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  scaleX_ = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowWidth, 1));
  scaleY_ = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(windowHeight, 1));
}

// With a drawable height of 1200 and a scale of 2, window y 100 becomes 1200 - 200 = 1000.
engine::Vector2 SdlInputSource::ToPixels(float windowX, float windowY) const {
  // SDL counts from the top-left corner down; the engine from the bottom-left up.
  return {windowX * scaleX_, static_cast<float>(drawableHeight_) - windowY * scaleY_};
}

// SDL gives touches as fractions of the window, so the drawable size is applied directly and the
// point scale is not: y 0.25 at height 1200 becomes 900.
engine::Vector2 SdlInputSource::TouchToPixels(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// The edge is set only on the change from up to down, so a second press while the button is held
// adds none.
void SdlInputSource::Press(int button) {
  if (button < 0) return;
  const auto b = static_cast<std::size_t>(button);
  if (!held_[b]) pressed_[b] = true;
  held_[b] = true;
}

// Without a held press there is no edge. That lets ReleaseAll call this for every button, and a
// button-up arriving after ReleaseAll changes nothing.
void SdlInputSource::Release(int button) {
  if (button < 0) return;
  const auto b = static_cast<std::size_t>(button);
  if (held_[b]) released_[b] = true;
  held_[b] = false;
}

// Matches fingers that are down only; a lifted one still waiting for Poll is not found, even under
// the same id.
SdlInputSource::Finger* SdlInputSource::FindFinger(SDL_FingerID id) {
  for (Finger& finger : fingers_) {
    if (finger.active && finger.id == id) return &finger;
  }
  return nullptr;
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat sends further key-downs while a key is held; they are not new presses.
      if (event.key.repeat != 0) break;
      const auto key = KeyFor(event.key.keysym.scancode);
      if (!key) break;
      const std::size_t k = Index(*key);
      if (event.type == SDL_KEYDOWN) {
        if (!keyHeld_[k]) keyPressed_[k] = true;
        keyHeld_[k] = true;
      } else {
        if (keyHeld_[k]) keyReleased_[k] = true;
        keyHeld_[k] = false;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // Touches arrive on their own as finger events; SDL's copies as mouse
      // events would count every tap twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer_ = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The button event carries its own position, so a click lands correctly even with no motion
      // event before it.
      pointer_ = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Press(ButtonFor(event.button.button));
      } else {
        Release(ButtonFor(event.button.button));
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float notches = static_cast<float>(event.wheel.y);
      // SDL marks the wheel as flipped when the system reverses scrolling; negating restores the
      // usual sign.
      scroll_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
      break;
    }
    case SDL_FINGERDOWN: {
      if (FindFinger(event.tfinger.fingerId) != nullptr) break;
      // The lowest finger number not in use, as a phone numbers them.
      int number = 0;
      // Lifted fingers keep their number until Poll has reported them, or one frame could hold two
      // contacts with the same number. With 0 and 1 down, once 0 is lifted and polled, the next
      // finger gets 0 again.
      while (std::any_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return (f.active || f.lifted) && f.fingerId == number; })) {
        ++number;
      }
      auto slot = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.active && !f.lifted; });
      // With every slot taken the finger is dropped, and its later motion and up events find no
      // match.
      if (slot == fingers_.end()) break;
      *slot = Finger{event.tfinger.fingerId, number, TouchToPixels(event.tfinger.x, event.tfinger.y), true, false};
      // Only a new touch can become primary: when the primary finger lifts, others already down do
      // not take over the pointer.
      if (!primaryFinger_) {
        primaryFinger_ = event.tfinger.fingerId;
        pointer_ = slot->position;
        Press(0);
      }
      break;
    }
    case SDL_FINGERMOTION:
      if (Finger* finger = FindFinger(event.tfinger.fingerId)) {
        finger->position = TouchToPixels(event.tfinger.x, event.tfinger.y);
        if (primaryFinger_ == finger->id) pointer_ = finger->position;
      }
      break;
    case SDL_FINGERUP:
      if (Finger* finger = FindFinger(event.tfinger.fingerId)) {
        finger->position = TouchToPixels(event.tfinger.x, event.tfinger.y);
        finger->active = false;
        finger->lifted = true;
        if (primaryFinger_ == finger->id) {
          // The pointer moves before the release, so the frame reports the release at the place of
          // lifting.
          pointer_ = finger->position;
          primaryFinger_.reset();
          Release(0);
        }
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

void SdlInputSource::ReleaseAll() {
  for (int b = 0; b < engine::kMouseButtonCount; ++b) Release(b);
  // Must run before keyHeld_ is cleared; the OR keeps releases already gathered since the last
  // poll.
  keyReleased_ |= keyHeld_;
  keyHeld_.reset();
  for (Finger& finger : fingers_) {
    if (finger.active) {
      finger.active = false;
      finger.lifted = true;
    }
  }
  primaryFinger_.reset();
}

void SdlInputSource::Poll(engine::InputFrame& frame) {
  frame.pointerPosition = pointer_;
  for (std::size_t b = 0; b < held_.size(); ++b) {
    frame.buttonHeld[b] = held_[b];
    frame.buttonPressed[b] = pressed_[b];
    frame.buttonReleased[b] = released_[b];
  }
  frame.keyHeld = keyHeld_;
  frame.keyPressed = keyPressed_;
  frame.keyReleased = keyReleased_;
  frame.scrollDelta = scroll_;
  // A finger that went down and up since the last poll is reported once, as up. Its slot and
  // number are then free for reuse.
  for (Finger& finger : fingers_) {
    if (finger.active) {
      frame.AddContact(finger.fingerId, finger.position, true);
    } else if (finger.lifted) {
      frame.AddContact(finger.fingerId, finger.position, false);
      finger.lifted = false;
    }
  }
  // Only edges and scroll are cleared. Held keys and buttons stay until their release, so a second
  // Poll without new events reports them held but not pressed.
  pressed_.fill(false);
  released_.fill(false);
  keyPressed_.reset();
  keyReleased_.reset();
  scroll_ = 0.0f;
}

}  // namespace backend::desktop
