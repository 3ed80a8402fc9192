/*
 * Feeds hand-built SDL events to the input source and checks what the engine sees of them in each
 * frame. HandleEvent takes the events as they arrive, and Poll writes what has gathered since the
 * last poll into an InputFrame: held states and the pointer last, while presses, releases and
 * scroll belong to one poll. Positions come out in drawable pixels with y upwards, for the mouse
 * and for fingers alike. The last test puts a source behind engine::Input and reads axes, keys and
 * touches there.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_touch.h>

#include <memory>

#include "backend/desktop/SdlInputSource.h"
#include "engine/input/Input.h"
#include "support/SceneTestSupport.h"

namespace {

using backend::desktop::SdlInputSource;
using engine::KeyCode;
using engine::Vector2;

// The zeroed event leaves the other fields at 0; a repeat other than 0 marks the presses SDL sends
// while a key is held down.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = code;
  event.key.repeat = repeat;
  return event;
}

// The which field names the mouse; SDL_TOUCH_MOUSEID there marks an event that SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.which = which;
  return event;
}

// SDL gives finger positions as fractions of the window from the top left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A 540 × 960 window drawn at twice its size (a dense screen).
class DesktopInputTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before any event is sent, since window positions are scaled by 1080 / 540 = 2 and
    // flipped with the drawable's height.
    source.SetWindowSize(540, 960, 1080, 1920);
  }

  // Returns a copy, so a test can keep the result of one poll while the next one overwrites frame.
  engine::InputFrame Poll() {
    // As Input does: held states carry over, the events of the interval are cleared.
    frame.buttonPressed.fill(false);
    frame.buttonReleased.fill(false);
    frame.keyPressed.reset();
    frame.keyReleased.reset();
    frame.scrollDelta = 0.0f;
    frame.contactCount = 0;
    source.Poll(frame);
    return frame;
  }

  SdlInputSource source;
  engine::InputFrame frame;
};

TEST_F(DesktopInputTest, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
  source.HandleEvent(MouseMotion(10, 0));
  // x is 10 * 2 = 20, and the top row of the window has the highest y, 1920.
  EXPECT_EQ(Poll().pointerPosition, Vector2(20.0f, 1920.0f));
  source.HandleEvent(MouseMotion(540, 960));
  EXPECT_EQ(Poll().pointerPosition, Vector2(1080.0f, 0.0f));
}

TEST_F(DesktopInputTest, MouseButtonsPressAndReleaseWithinAndAcrossFrames) {
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  auto first = Poll();
  EXPECT_TRUE(first.buttonPressed[0]);
  EXPECT_TRUE(first.buttonHeld[0]);
  // 100 * 2 = 200 across and 1920 - 100 * 2 = 1720 up.
  EXPECT_EQ(first.pointerPosition, Vector2(200.0f, 1720.0f));
  auto second = Poll();
  EXPECT_FALSE(second.buttonPressed[0]);
  EXPECT_TRUE(second.buttonHeld[0]);
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 100));
  auto third = Poll();
  EXPECT_TRUE(third.buttonReleased[0]);
  EXPECT_FALSE(third.buttonHeld[0]);
  // A click inside one frame is both pressed and released.
  EXPECT_TRUE(third.buttonPressed[1]);
  EXPECT_TRUE(third.buttonReleased[1]);
  EXPECT_FALSE(third.buttonHeld[1]);
}

TEST_F(DesktopInputTest, TheFirstFingerIsThePrimaryPointerAndEveryFingerAContact) {
  source.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  source.HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f));
  // SDL's mouse copy of the touch is ignored: no second press, no jump.
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID));
  auto down = Poll();
  EXPECT_TRUE(down.buttonPressed[0]);
  // Finger 77 went down first: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(down.pointerPosition, Vector2(270.0f, 480.0f));
  ASSERT_EQ(down.contactCount, 2);
  // Contacts get small numbers in the order of touching, not SDL's own ids 77 and 91.
  EXPECT_EQ(down.contacts[0].fingerId, 0);
  EXPECT_EQ(down.contacts[1].fingerId, 1);
  EXPECT_EQ(down.contacts[1].position, Vector2(540.0f, 960.0f));

  source.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
  EXPECT_EQ(Poll().pointerPosition, Vector2(540.0f, 1440.0f));

  // The second finger lifting leaves the pointer alone.
  source.HandleEvent(Finger(SDL_FINGERUP, 91, 0.5f, 0.5f));
  auto lifted = Poll();
  EXPECT_TRUE(lifted.buttonHeld[0]);
  // A lifted finger is reported once more with down false, so that its end can be seen, and is
  // gone from the next poll.
  ASSERT_EQ(lifted.contactCount, 2);
  EXPECT_FALSE(lifted.contacts[1].down);
  EXPECT_EQ(Poll().contactCount, 1);

  source.HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  auto up = Poll();
  EXPECT_TRUE(up.buttonReleased[0]);
  EXPECT_FALSE(up.buttonHeld[0]);
  EXPECT_EQ(Poll().contactCount, 0);
}

struct KeyCase {
  SDL_Scancode scancode;
  KeyCode key;
};

// The fixture already brings gtest's Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class DesktopInputKeyTest : public DesktopInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DesktopInputKeyTest, ScancodesMapToTheEngineKeys) {
  const KeyCase& c = GetParam();
  // KeyFor returns an optional; a missing or different key ends the test here, before any event is
  // tried.
  ASSERT_EQ(SdlInputSource::KeyFor(c.scancode), c.key);
  source.HandleEvent(Key(SDL_KEYDOWN, c.scancode));
  auto down = Poll();
  EXPECT_TRUE(down.keyPressed[static_cast<std::size_t>(c.key)]);
  EXPECT_TRUE(down.keyHeld[static_cast<std::size_t>(c.key)]);
  // Auto-repeat is no new press.
  source.HandleEvent(Key(SDL_KEYDOWN, c.scancode, 1));
  EXPECT_FALSE(Poll().keyPressed[static_cast<std::size_t>(c.key)]);
  source.HandleEvent(Key(SDL_KEYUP, c.scancode));
  auto up = Poll();
  EXPECT_TRUE(up.keyReleased[static_cast<std::size_t>(c.key)]);
  EXPECT_FALSE(up.keyHeld[static_cast<std::size_t>(c.key)]);
}

// Several scancodes may share one key: the back key acts as Escape, and the keypad's Enter, period
// and minus act as Return, Period and Minus.
INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopInputKeyTest,
    ::testing::Values(KeyCase{SDL_SCANCODE_ESCAPE, KeyCode::Escape}, KeyCase{SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                      KeyCase{SDL_SCANCODE_A, KeyCode::A}, KeyCase{SDL_SCANCODE_Z, KeyCode::Z},
                      KeyCase{SDL_SCANCODE_1, KeyCode::Alpha1}, KeyCase{SDL_SCANCODE_9, KeyCode::Alpha9},
                      KeyCase{SDL_SCANCODE_0, KeyCode::Alpha0}, KeyCase{SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                      KeyCase{SDL_SCANCODE_UP, KeyCode::UpArrow}, KeyCase{SDL_SCANCODE_SPACE, KeyCode::Space},
                      KeyCase{SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
                      KeyCase{SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                      KeyCase{SDL_SCANCODE_PERIOD, KeyCode::Period}, KeyCase{SDL_SCANCODE_KP_PERIOD, KeyCode::Period},
                      KeyCase{SDL_SCANCODE_MINUS, KeyCode::Minus}, KeyCase{SDL_SCANCODE_KP_MINUS, KeyCode::Minus}));

TEST_F(DesktopInputTest, UnknownKeysAreIgnoredAndLosingFocusReleasesEverything) {
  EXPECT_FALSE(SdlInputSource::KeyFor(SDL_SCANCODE_F7).has_value());
  source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F7));
  source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
  source.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  // This poll uses up the presses, so the releases below can come only from the loss of focus.
  Poll();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  source.HandleEvent(focus);
  auto after = Poll();
  EXPECT_TRUE(after.keyReleased[static_cast<std::size_t>(KeyCode::W)]);
  // F7 has no engine key, so it leaves no held bit either.
  EXPECT_FALSE(after.keyHeld.any());
  EXPECT_TRUE(after.buttonReleased[0]);
  ASSERT_EQ(after.contactCount, 1);
  EXPECT_FALSE(after.contacts[0].down);
}

TEST_F(DesktopInputTest, TheWheelAndTheKeysFeedTheEngineAxesAndButtons) {
  // Input takes a shared source, so this test makes its own instead of using the fixture's; with
  // window and drawable equal the scale is 1.
  auto shared = std::make_shared<SdlInputSource>();
  shared->SetWindowSize(540, 960, 540, 960);
  engine::Input::SetSource(shared);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  shared->HandleEvent(wheel);
  shared->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  shared->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
  shared->HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  engine::Input::NewFrame(1.0f / 60.0f);
  // Two notches of the wheel give 0.2, that is 0.1 for each.
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("Horizontal"), 1.0f);
  // The finger alone presses button 0 and places the pointer: no mouse button event was sent.
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::TouchCount(), 1);
  EXPECT_EQ(engine::Input::MousePosition2D(), Vector2(270.0f, 480.0f));
  // Input holds its source statically; taking it out keeps this one from serving later tests.
  engine::Input::SetSource(nullptr);
}

}  // namespace

#endif
