/*
 * Drives the on-screen joystick of the play popup with a scripted pointer and checks the knob, the
 * callbacks and the direction stored in the player. Positions are given in canvas units and turned
 * into screen pixels before they reach the input source. Each press, move or release is followed
 * by exactly one frame, which is why the tests can count callbacks exactly. The player given to
 * Init is the one who receives the direction.
 */
#include <vector>

#include "ui/hud/HudTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The knob is the drag limited to a length of 100, the stay vector is the knob divided by 100, and
// the player stores the unit direction. For example, a drag of (300, -400) has length 500, so the
// knob stops at (60, -80) and the stay vector is (0.6, -0.8). A drag of 30 up reports 0.3 but
// stores 1.
struct DragCase {
  const char* name;
  Vector2 drag;  // canvas units from the press point
  Vector2 knob;
  Vector3 stay;
  Vector3 stored;  // what the local player keeps
};

class JoystickDragTest : public hudtest::HudTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  // The callbacks are added after Init, because Init clears the touch callbacks. StartGame comes
  // last, so play begins with the listeners in place.
  void SetUp() override {
    HudTest::SetUp();
    local = MakePlayer("Me", 1, 0, true);
    popup = hud.playPopup;
    popup->GetGameObject()->SetActive(true);
    popup->Init(local);
    popup->TouchStartAction.Add([this](Vector3 at) { starts.push_back(at); });
    popup->TouchStayAction.Add([this](Vector3 direction) { stays.push_back(direction); });
    popup->TouchEndAction.Add([this] { ++ends; });
    popup->StartGame(60.0f);
  }

  // The pointer is moved before the button goes down, so the press lands on the wanted point
  // instead of the previous one.
  void Press(Vector2 canvasPos) {
    input->MovePointer(ScreenOf(canvasPos));
    input->PressMouseButton(0);
    Step();
  }
  void MoveTo(Vector2 canvasPos) {
    input->MovePointer(ScreenOf(canvasPos));
    Step();
  }
  void Release() {
    input->ReleaseMouseButton(0);
    Step();
  }

  Player* local = nullptr;
  PlayPopup* popup = nullptr;
  std::vector<Vector3> starts;
  std::vector<Vector3> stays;
  int ends = 0;
};

// Canvas positions pass through screen pixels and back, hence a looser tolerance than for
// directions.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.05f);
  EXPECT_NEAR(actual.y, expected.y, 0.05f);
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_P(JoystickDragTest, KnobFollowsThePointerWithinTheRadius) {
  const DragCase& c = GetParam();
  const Vector2 pressAt(-100.0f, -200.0f);
  Press(pressAt);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(Shown(popup->joystick));
  ExpectNear(popup->joystick->AnchoredPosition(), pressAt);
  // The press frame is also a held frame, at the centre.
  ASSERT_EQ(stays.size(), 1u);
  ExpectNear(stays[0], Vector3());

  // The target is relative to the press point, as the joystick's base moves to wherever the press
  // lands and the knob is measured from there.
  MoveTo(pressAt + c.drag);
  ExpectNear(popup->joystickHandle->AnchoredPosition(), c.knob);
  ASSERT_EQ(stays.size(), 2u);
  ExpectNear(stays[1], c.stay);
  ExpectNear(local->InputDirection(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDragTest,
    ::testing::Values(DragCase{"Still", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                      DragCase{"FarRight", {250.0f, 0.0f}, {100.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                      DragCase{"ShortUp", {0.0f, 30.0f}, {0.0f, 30.0f}, {0.0f, 0.3f, 0.0f}, {0.0f, 1.0f, 0.0f}},
                      DragCase{"InsideDiagonal", {-60.0f, 80.0f}, {-60.0f, 80.0f}, {-0.6f, 0.8f, 0.0f},
                               {-0.6f, 0.8f, 0.0f}},
                      DragCase{"FarDiagonal", {300.0f, -400.0f}, {60.0f, -80.0f}, {0.6f, -0.8f, 0.0f},
                               {0.6f, -0.8f, 0.0f}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The knob is a child value that outlives the touch: the pull of 250 leaves it at 100 after
// release, and the next press puts it back to zero because that same frame also counts as held.
TEST_F(JoystickDragTest, ReleaseHidesTheBaseAndStopsThePlayerWhileTheKnobStays) {
  Press({0.0f, 0.0f});
  MoveTo({0.0f, 250.0f});
  Release();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Shown(popup->joystick));
  ExpectNear(local->InputDirection(), Vector3());
  ExpectNear(popup->moveDirection, Vector3());
  ExpectNear(popup->joystickHandle->AnchoredPosition(), {0.0f, 100.0f});
  // A new press moves the base; the knob moves only on the held frame.
  Press({50.0f, 50.0f});
  EXPECT_TRUE(Shown(popup->joystick));
  ExpectNear(popup->joystickHandle->AnchoredPosition(), {0.0f, 0.0f});
}

// Init with no player both removes the listeners and detaches the old player, so the knob still
// follows the pointer while the former player's direction stays at zero.
TEST_F(JoystickDragTest, RunsWithoutAnyCallbackSet) {
  popup->Init(nullptr);
  EXPECT_FALSE(popup->TouchStartAction);
  EXPECT_FALSE(popup->TouchStayAction);
  EXPECT_FALSE(popup->TouchEndAction);
  Press({0.0f, 0.0f});
  MoveTo({-250.0f, 0.0f});
  ExpectNear(popup->joystickHandle->AnchoredPosition(), {-100.0f, 0.0f});
  Release();
  EXPECT_FALSE(Shown(popup->joystick));
  ExpectNear(local->InputDirection(), Vector3());
}

// The new player also learns the joystick's centre, which is in screen pixels and not in canvas
// units.
TEST_F(JoystickDragTest, InitHandsTheJoystickToTheNewPlayerOnly) {
  Player* other = MakePlayer("Next", 1, 0, true);
  popup->Init(other);
  Press({0.0f, 0.0f});
  MoveTo({100.0f, 0.0f});
  ExpectNear(other->InputDirection(), {1.0f, 0.0f, 0.0f});
  ExpectNear(local->InputDirection(), Vector3());
  const Vector2 centre = ScreenOf({0.0f, 0.0f});
  ExpectNear(other->JoystickCenter(), Vector3(centre.x, centre.y, 0.0f));
}

}  // namespace
