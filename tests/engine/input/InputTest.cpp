/*
 * Drives the static input API from a scripted source and checks what game code would read in each
 * frame. Tests queue presses, pointer moves and touches, for a given frame number or for the next
 * frame, and NewFrame then turns them into that frame's state. Buttons and keys, smoothed and raw
 * axes, named buttons and touches are all read from this latched state, so nothing changes between
 * two steps. The main rule under test is that short events are not lost: a press and release
 * inside one frame are spread over two.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/headless/ScriptedInputSource.h"
#include "engine/core/Log.h"

namespace {

using backend::headless::ScriptedInputSource;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Frame length in seconds. The expected axis values below depend on it.
constexpr float kFrame = 0.1f;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is static, so state left by another test is cleared first. The reset comes before
    // SetSource so that it cannot undo it.
    Input::ResetForTests();
    Input::SetSource(source_);
  }
  void TearDown() override { Input::ResetForTests(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Input::NewFrame(kFrame);
  }

  // Shared with Input, so a test can go on scripting events after the source has been installed.
  std::shared_ptr<ScriptedInputSource> source_ = std::make_shared<ScriptedInputSource>();
};

// Presses and releases by frame, and per frame the expected "down held up"
// as three letters: D or -, H or -, U or -.
struct EdgeCase {
  const char* name;
  std::vector<std::pair<int, bool>> events;  // frame, true = press
  std::vector<const char*> frames;
};

class InputEdgeTest : public InputTest, public ::testing::WithParamInterface<EdgeCase> {};

std::string Edges(bool down, bool held, bool up) {
  return std::string(down ? "D" : "-") + (held ? "H" : "-") + (up ? "U" : "-");
}

TEST_P(InputEdgeTest, MouseButtonsAndKeysLatchTheSameEdges) {
  // The whole script is queued before the first step. Frame numbers start at 0, so the first Step
  // handles frame 0.
  for (const auto& [frame, press] : GetParam().events) {
    if (press) {
      source_->PressMouseButton(0, frame);
      source_->PressKey(KeyCode::Escape, frame);
    } else {
      source_->ReleaseMouseButton(0, frame);
      source_->ReleaseKey(KeyCode::Escape, frame);
    }
  }
  for (std::size_t frame = 0; frame < GetParam().frames.size(); ++frame) {
    Step();
    EXPECT_EQ(Edges(Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0)),
              GetParam().frames[frame])
        << "mouse, frame " << frame;
    // The key got the same events as the mouse button, so both must give the same letters.
    EXPECT_EQ(Edges(Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                    Input::GetKeyUp(KeyCode::Escape)),
              GetParam().frames[frame])
        << "key, frame " << frame;
  }
}

// In TapInsideOneFrame the press shows in frame 1 and the release waits until frame 2, so the tap
// is held for one whole frame. In TwoTapsInARow the waiting release of the first tap meets the
// second press in frame 1, which gives "DHU", and the second release then waits in turn. A release
// without a press produces no edge.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputEdgeTest,
    ::testing::Values(
        EdgeCase{"PressHoldRelease", {{0, true}, {3, false}},
                 {"DH-", "-H-", "-H-", "--U", "---"}},
        EdgeCase{"TapInsideOneFrame", {{1, true}, {1, false}}, {"---", "DH-", "--U", "---"}},
        EdgeCase{"LetGoAndPressAgainInsideOneFrame", {{0, true}, {2, false}, {2, true}},
                 {"DH-", "-H-", "DHU", "-H-"}},
        EdgeCase{"ReleaseWithoutPress", {{1, false}}, {"---", "---", "---"}},
        EdgeCase{"TwoTapsInARow", {{0, true}, {0, false}, {1, true}, {1, false}},
                 {"DH-", "DHU", "--U", "---"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, SwitchingSourcesReleasesWhatTheOldOneHeld) {
  source_->PressMouseButton(1);
  Step();
  ASSERT_TRUE(Input::GetMouseButton(1));
  // The new source knows nothing of button 1 and will not send its release. Input has to make that
  // release itself, or the button would stay held.
  Input::SetSource(std::make_shared<ScriptedInputSource>());
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, PointerPositionAndMovementAxes) {
  source_->MovePointer({100, 200}, 0);
  source_->MovePointer({110, 180}, 1);
  Step();
  // The first position is where the pointer starts, not a movement.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Step();
  EXPECT_EQ(Input::MousePosition(), engine::Vector3(110, 180, 0));
  EXPECT_EQ(Input::MousePosition2D(), Vector2(110, 180));
  // Moving from (100, 200) to (110, 180) is 10 and -20, and a tenth of that gives 1.0 and -2.0.
  // The raw axis has the same scale.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.0f);
  // A frame without movement puts the axis back to 0, while the position stays where it was.
  Step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::MousePosition2D(), Vector2(110, 180));
}

TEST_F(InputTest, ScrollWheelCountsOnlyInItsFrame) {
  source_->Scroll(1.0f);
  source_->Scroll(2.0f);
  Step();
  // Both scrolls fall into one frame and add up: 1 + 2 = 3, times 0.1 gives 0.3.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  Step();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

// Keys held per frame and the "Horizontal" value expected after that frame,
// stepping 0.1 s frames at 3 units per second.
struct AxisCase {
  const char* name;
  std::vector<std::vector<KeyCode>> held;
  std::vector<float> values;
  std::vector<float> raw;
};

class InputAxisTest : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(InputAxisTest, HorizontalMovesTowardItsKeysAtThreeUnitsPerSecond) {
  const auto& c = GetParam();
  std::vector<KeyCode> down;
  for (std::size_t frame = 0; frame < c.held.size(); ++frame) {
    // Keys of the last frame are released before the new ones go down. A key held in both frames
    // therefore gets a release and a press inside one frame, which still reads as held.
    for (const KeyCode key : down) source_->ReleaseKey(key);
    for (const KeyCode key : c.held[frame]) source_->PressKey(key);
    down = c.held[frame];
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.values[frame], 1e-5f) << "frame " << frame;
    // The raw value jumps straight to -1, 0 or 1, so it can be compared exactly. The smoothed one
    // is a sum of float steps and needs a tolerance.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.raw[frame]) << "frame " << frame;
  }
}

const std::vector<KeyCode> kNone{};
const std::vector<KeyCode> kRight{KeyCode::D};
const std::vector<KeyCode> kLeft{KeyCode::A};
const std::vector<KeyCode> kBoth{KeyCode::A, KeyCode::D};
const std::vector<KeyCode> kArrowRight{KeyCode::RightArrow};

// One frame moves the axis by 3 * 0.1 = 0.3. Rising goes 0.3, 0.6, 0.9, and the next step would be
// 1.2 but stops at 1. On reversal the 0.9 is dropped to 0 before the step, which gives -0.3 at
// once instead of 0.6. Opposite keys add up to a target of 0, so 0.3 falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputAxisTest,
    ::testing::Values(
        AxisCase{"RisesThenClampsAtOne",
                 {kRight, kRight, kRight, kRight, kRight},
                 {0.3f, 0.6f, 0.9f, 1.0f, 1.0f},
                 {1, 1, 1, 1, 1}},
        AxisCase{"FallsBackAfterRelease",
                 {kRight, kRight, kNone, kNone, kNone},
                 {0.3f, 0.6f, 0.3f, 0.0f, 0.0f},
                 {1, 1, 0, 0, 0}},
        AxisCase{"SnapsToZeroOnReversal",
                 {kRight, kRight, kRight, kLeft, kLeft},
                 {0.3f, 0.6f, 0.9f, -0.3f, -0.6f},
                 {1, 1, 1, -1, -1}},
        AxisCase{"OppositeKeysCancel", {kRight, kBoth, kBoth}, {0.3f, 0.0f, 0.0f}, {1, 0, 0}},
        AxisCase{"ArrowKeysCountToo", {kArrowRight, kArrowRight}, {0.3f, 0.6f}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, SmoothedAxesStayWithinMinusOneToOne) {
  source_->PressKey(KeyCode::S);
  source_->PressKey(KeyCode::E);
  // Thirty frames allow 9 units of travel, so both axes must have stopped at their limits.
  Step(30);
  EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
  EXPECT_EQ(Input::GetAxis("Roll"), 1.0f);
  // A single frame of 100 s would move the axis 300 units. The limit has to hold for long frames
  // too.
  Input::NewFrame(100.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
}

TEST_F(InputTest, NamedButtonsFollowTheirKeysAndMouseButtons) {
  // One way to work a named button: a mouse button if mouse is set, otherwise a key.
  struct Case {
    const char* name;
    bool mouse;
    int button;
    KeyCode key;
  };
  // Keys of either direction count for the button of an axis: W and DownArrow pull "Vertical"
  // opposite ways, yet both press it.
  const Case cases[] = {
      {"Fire1", true, 0, KeyCode::None},      {"Fire1", false, 0, KeyCode::LeftControl},
      {"Fire2", true, 1, KeyCode::None},      {"Fire2", false, 0, KeyCode::LeftAlt},
      {"Vertical", false, 0, KeyCode::W},     {"Vertical", false, 0, KeyCode::DownArrow},
      {"Horizontal", false, 0, KeyCode::A},   {"Pitch", false, 0, KeyCode::R},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.mouse ? " mouse" : " key"));
    if (c.mouse) source_->PressMouseButton(c.button); else source_->PressKey(c.key);
    Step();
    EXPECT_TRUE(Input::GetButtonDown(c.name));
    EXPECT_TRUE(Input::GetButton(c.name));
    Step();
    EXPECT_FALSE(Input::GetButtonDown(c.name));
    EXPECT_TRUE(Input::GetButton(c.name));
    if (c.mouse) source_->ReleaseMouseButton(c.button); else source_->ReleaseKey(c.key);
    Step();
    EXPECT_TRUE(Input::GetButtonUp(c.name));
    EXPECT_FALSE(Input::GetButton(c.name));
    // An extra frame lets the release edge pass, so the next case starts with nothing held, which
    // matters because neighbouring cases share a name.
    Step();
  }
  // A known axis name that has no button reads as not pressed.
  EXPECT_FALSE(Input::GetButton("Mouse X"));
}

TEST_F(InputTest, UnknownNamesReadAsZeroAndAreLoggedOnce) {
  engine::LogCapture log;
  source_->PressKey(KeyCode::Space);
  // Three frames of four queries are twelve misses for "Jump", but the log may mention it once, so
  // a wrong name polled per frame does not flood it.
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
  }
  // Names are matched by case: "horizontal" is unknown although "Horizontal" exists, and it gets
  // its own single log line.
  EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f);
  EXPECT_EQ(log.Count("\"Jump\""), 1);
  EXPECT_EQ(log.Count("\"horizontal\""), 1);
}

TEST_F(InputTest, BadButtonKeyAndTouchIndicesAreSafe) {
  engine::LogCapture log;
  EXPECT_FALSE(Input::GetMouseButton(3));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
  // There are no touches, so index 0 is out of range too. The result is a touch with finger id 0,
  // not a crash.
  const auto touch = Input::GetTouch(0);
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_GE(log.Lines().size(), 3u);
}

// Per frame the expected phase of finger 7, or none when it is not listed.
TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  // The finger goes down in frame 0, moves in frame 2 and lifts in frame 4. The frames between
  // have no event and must read Stationary with a zero delta. The move gives (15, 12) - (10, 10) =
  // (5, 2), and the lift keeps the last position.
  source_->BeginTouch(7, {10, 10}, 0);
  source_->MoveTouch(7, {15, 12}, 2);
  source_->EndTouch(7, 4);

  struct Expected {
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  const Expected frames[] = {
      {1, TouchPhase::Began, {10, 10}, {0, 0}},     {1, TouchPhase::Stationary, {10, 10}, {0, 0}},
      {1, TouchPhase::Moved, {15, 12}, {5, 2}},     {1, TouchPhase::Stationary, {15, 12}, {0, 0}},
      {1, TouchPhase::Ended, {15, 12}, {0, 0}},
  };
  for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
    Step();
    // An assertion, since the reads below need a touch at index 0.
    ASSERT_EQ(Input::TouchCount(), frames[frame].count) << "frame " << frame;
    const auto touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, frames[frame].phase) << "frame " << frame;
    EXPECT_EQ(touch.position, frames[frame].position) << "frame " << frame;
    EXPECT_EQ(touch.deltaPosition, frames[frame].delta) << "frame " << frame;
  }
  // An ended touch is listed for one frame and then dropped.
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ATouchInsideOneFrameBeginsThenEnds) {
  source_->BeginTouch(1, {5, 5});
  source_->EndTouch(1);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  // Began is reported first and the end is held back a frame, so code that polls once per frame
  // sees both phases of a quick tap.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
  source_->BeginTouch(1, {1, 1}, 0);
  source_->BeginTouch(2, {2, 2}, 1);
  source_->EndTouch(1, 2);
  // Handles frames 0 and 1. Finger 1 began a frame earlier, so it is already Stationary when
  // finger 2 begins.
  Step(2);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The ended finger keeps its place for its last frame, so finger 2 stays at index 1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  // With finger 1 dropped, finger 2 moves up to index 0. An index does not identify a finger
  // across frames; fingerId does.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

}  // namespace
