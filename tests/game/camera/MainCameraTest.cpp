/*
 * Checks the main camera's geometry and its rules: how much of the world it shows, which points
 * count as near, how it follows a player within the move area, how its length changes, and which
 * opponents it wakes or puts to sleep. The fixture gives a view of 5 x 10, and most expected
 * numbers derive from that size. Tests usually set titleLength and initLength, call Init() with a
 * player, start the chase or a length change, and then step frames of 0.02 s. Many groups are
 * tables, where a row holds the input and the result worked out by hand.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessDisplay.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "game/GameTestSupport.h"
#include "game/actors/Player.h"
#include "ui/menus/CommonUI.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Tolerance in world units, for values that pass through the tangent of the view angle.
constexpr float kNear = 1e-3f;

// tan(30 degrees): at a vertical field of view of 60, the view is
// 2 x 0.57735 x length high.
constexpr float kTan30 = 0.57735027f;

// The fixture's camera shows 5 x 10 at the origin (aspect 0.5).
class MainCameraTest : public gametest::CreatureTest {
 protected:
  // A bare actor: enough for the camera to follow and to wake.
  Player* MakePlayer(const std::string& name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<Player>();
  }

  // The camera set up on a player at the position with a move area.
  Player* Follow(const Vector3& position, Vector2 moveArea) {
    Player* player = MakePlayer("Target", position);
    // Init() sets the length to titleLength. Taking the current length keeps the 5 x 10 view that
    // the clamp cases count on.
    camera->titleLength = camera->CamLength();
    camera->Init(player, {}, moveArea, engine::Color::Black());
    return player;
  }
};

// --- Visible size --------------------------------------------------------------

struct ViewCase {
  const char* name;
  int displayWidth;
  int displayHeight;
  float length;
  Vector2 expected;
};

class MainCameraViewTest : public MainCameraTest, public ::testing::WithParamInterface<ViewCase> {};

// Width is the height times the view's own aspect, in landscape as in portrait.
TEST_P(MainCameraViewTest, ShowsItsAspectAtThePlayersPlane) {
  const ViewCase& c = GetParam();
  auto display = std::make_shared<backend::headless::HeadlessDisplay>();
  display->SetSize(c.displayWidth, c.displayHeight);
  display->SetLandscape(c.displayWidth > c.displayHeight);
  engine::Platform::SetDisplay(display);
  // Puts the fixture's aspect of 0.5 aside, so that the width follows the display just installed.
  lensCamera->ResetAspect();

  camera->SetCamLength(c.length);
  EXPECT_NEAR(camera->ScreenSize().x, c.expected.x, kNear) << c.name;
  EXPECT_NEAR(camera->ScreenSize().y, c.expected.y, kNear) << c.name;
  // The activation areas are multiples of the view: 2 for players, 1.5 for fish. In portrait at
  // length 10 the view is 6.495 x 11.547, so the player area is 12.99 x 23.09 and the fish area
  // 9.74 x 17.32.
  EXPECT_NEAR(camera->PlayerActivateAreaSize().x, 2.0f * c.expected.x, kNear) << c.name;
  EXPECT_NEAR(camera->PlayerActivateAreaSize().y, 2.0f * c.expected.y, kNear) << c.name;
  EXPECT_NEAR(camera->FishActivateAreaSize().x, 1.5f * c.expected.x, kNear) << c.name;
  EXPECT_NEAR(camera->FishActivateAreaSize().y, 1.5f * c.expected.y, kNear) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainCameraViewTest,
    ::testing::Values(ViewCase{"portrait", 1080, 1920, 10.0f, {2 * kTan30 * 10 * 0.5625f, 2 * kTan30 * 10}},
                      ViewCase{"landscape", 1920, 1080, 10.0f, {2 * kTan30 * 10 / 0.5625f, 2 * kTan30 * 10}},
                      ViewCase{"square", 1000, 1000, 3.0f, {2 * kTan30 * 3, 2 * kTan30 * 3}},
                      ViewCase{"no_length", 1080, 1920, 0.0f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraTest, MeasuresTheViewAtAnExtraDepth) {
  camera->SetCamLength(10.0f);
  // The extra depth is added to the length before measuring: 10 + 5 = 15 gives a height of 17.32
  // and, at aspect 0.5, a width of 8.66.
  const Vector2 far = camera->ScreenWorldSizeWithAdditionalLength(5.0f);
  EXPECT_NEAR(far.y, 2 * kTan30 * 15, kNear);
  EXPECT_NEAR(far.x, 2 * kTan30 * 15 * 0.5f, kNear);
  // The length itself is unchanged.
  EXPECT_NEAR(camera->CamLength(), 10.0f, kNear);
  EXPECT_NEAR(camera->ScreenSize().y, 2 * kTan30 * 10, kNear);
}

TEST_F(MainCameraTest, CamLengthIsMinusTheLengthControllersDepth) {
  camera->SetCamLength(12.5f);
  // The length is stored nowhere but in the scene as far as this check goes: a child of the rig,
  // found by this name, sits at local z = -length. Renaming that child breaks the lookup.
  engine::Transform* controller = camera->GetTransform()->Find("LengthController");
  EXPECT_EQ(controller->LocalPosition(), Vector3(0, 0, -12.5f));
  EXPECT_FLOAT_EQ(camera->CamLength(), 12.5f);
}

// --- Areas ---------------------------------------------------------------------

struct InsideCase {
  Vector3 point;
  bool inside;
};

class MainCameraInsideTest : public MainCameraTest, public ::testing::WithParamInterface<InsideCase> {};

// A 10 x 20 box around the rig at (100, -50); edges count, z does not.
TEST_P(MainCameraInsideTest, TestsTheBoxAroundTheRig) {
  camera->GetTransform()->SetPosition(Vector3(100, -50, 0));
  // The size is the full width and height, so the box reaches 5 and 10 from the rig: x from 95 to
  // 105, y from -60 to -40. The point (105, -40) is a corner and counts as inside.
  EXPECT_EQ(camera->CheckObjectInsideArea(GetParam().point, {10, 20}), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, MainCameraInsideTest,
                         ::testing::Values(InsideCase{{100, -50, 0}, true}, InsideCase{{105, -40, 0}, true},
                                           InsideCase{{95, -60, 0}, true}, InsideCase{{105.01f, -50, 0}, false},
                                           InsideCase{{100, -39.99f, 0}, false}, InsideCase{{120, -50, 0}, false},
                                           InsideCase{{100, -50, 500}, true}));

TEST_F(MainCameraTest, ActivationAreasScaleWithTheView) {
  camera->GetTransform()->SetPosition(Vector3::Zero());
  // View 5 x 10: players inside 10 x 20, fish inside 7.5 x 15.
  EXPECT_TRUE(camera->CheckPlayerInsideActivateArea(Vector3(5, 10, 0)));
  EXPECT_FALSE(camera->CheckPlayerInsideActivateArea(Vector3(5.1f, 0, 0)));
  EXPECT_TRUE(camera->CheckFishInsideActivateArea(Vector3(3.75f, -7.5f, 0)));
  EXPECT_FALSE(camera->CheckFishInsideActivateArea(Vector3(0, -7.6f, 0)));
  // Twice the length doubles the view to 10 x 20. The fish area becomes 15 x 30, its half height
  // goes from 7.5 to 15, and the point at -7.6 that was outside is now inside.
  camera->SetCamLength(camera->CamLength() * 2.0f);
  EXPECT_TRUE(camera->CheckFishInsideActivateArea(Vector3(0, -7.6f, 0)));
}

// --- Banner margin and move area edges ---------------------------------------------

class MainCameraBannerTest : public MainCameraTest {
 protected:
  // A measured 1080 x 1920 screen and the common canvas at the reference width.
  void MeasureScreen() {
    auto display = std::make_shared<backend::headless::HeadlessDisplay>();
    display->SetSize(1080, 1920);
    engine::Platform::SetDisplay(display);
    // Created after the display is installed, so that it measures 1080 x 1920.
    GameObject::Create("DeviceManager")->AddComponent<DeviceManager>();
  }
  void AddCanvas(Vector2 reference) {
    GameObject* canvas = GameObject::Create("CommonUI");
    canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(reference);
    canvas->AddComponent<CommonUI>();
  }
};

TEST_F(MainCameraBannerTest, IsTheWorldHeightOfAHundredCanvasUnits) {
  MeasureScreen();
  AddCanvas({1080, 1920});
  // A length of 5 / tan(30 degrees) makes the view exactly 10 high. A hundred canvas units at
  // scale 1 are 100 of 1920 pixels, so the margin is 10 x 100 / 1920 = 0.52.
  camera->SetCamLength(5.0f / kTan30);
  EXPECT_NEAR(camera->BannerMargin(), 10.0f * (1080.0f / 1080.0f * 100.0f / 1920.0f), kNear);
  camera->SetMoveAreaSize({40, 60});
  // The margin extends the move area downwards only: the bottom edge goes from -30 to about
  // -30.52, leaving room for the banner below the stage.
  EXPECT_NEAR(camera->BottomEdge(), -30.0f - camera->BannerMargin(), kNear);
}

// The canvas gives the scale from canvas units to pixels; with no canvas the margin must fall back
// to 0.
TEST_F(MainCameraBannerTest, IsNothingWithoutACanvas) {
  MeasureScreen();
  camera->SetCamLength(5.0f / kTan30);
  EXPECT_FLOAT_EQ(camera->BannerMargin(), 0.0f);
}

TEST_F(MainCameraBannerTest, IsNothingBeforeTheScreenIsMeasured) {
  AddCanvas({1080, 1920});
  camera->SetCamLength(5.0f / kTan30);
  EXPECT_FLOAT_EQ(camera->BannerMargin(), 0.0f);
  camera->SetMoveAreaSize({40, 60});
  EXPECT_FLOAT_EQ(camera->BottomEdge(), -30.0f);
  // A margin divided by a screen height of 0 would be infinite or not a number, and would spread
  // from this edge into the chase.
  EXPECT_TRUE(std::isfinite(camera->BottomEdge()));
}

TEST_F(MainCameraTest, EdgesFollowTheMoveArea) {
  // Edges are the centre plus or minus half the size: 20 to the sides and 30 up and down. No
  // banner margin applies here, so the bottom is exactly -30.
  camera->SetMoveAreaSize({40, 60});
  EXPECT_FLOAT_EQ(camera->LeftEdge(), -20.0f);
  EXPECT_FLOAT_EQ(camera->RightEdge(), 20.0f);
  EXPECT_FLOAT_EQ(camera->TopEdge(), 30.0f);
  EXPECT_FLOAT_EQ(camera->BottomEdge(), -30.0f);

  // This setter recomputes the edges at once: left is 10 - 20 = -10, top is -100 + 30 = -70.
  camera->SetMoveAreaCenter({10, -100});
  EXPECT_FLOAT_EQ(camera->LeftEdge(), -10.0f);
  EXPECT_FLOAT_EQ(camera->TopEdge(), -70.0f);

  // Stored only: the edges follow at their next recomputation.
  camera->UpdateMoveAreaCenter({0, 0});
  EXPECT_FLOAT_EQ(camera->LeftEdge(), -10.0f);
  // Setting the same length again changes nothing in the view but recomputes the edges, which now
  // use the stored centre: 0 - 20 = -20.
  camera->SetCamLength(camera->CamLength());
  EXPECT_FLOAT_EQ(camera->LeftEdge(), -20.0f);
}

// --- The chase ----------------------------------------------------------------------

struct ClampCase {
  const char* name;
  Vector3 player;
  Vector2 moveArea;
  Vector2 settled;
};

class MainCameraClampTest : public MainCameraTest, public ::testing::WithParamInterface<ClampCase> {};

// The view (5 x 10) never shows beyond the move area; when the area is
// narrower or lower than the view, the right and top edges win.
TEST_P(MainCameraClampTest, KeepsTheViewInsideTheMoveArea) {
  const ClampCase& c = GetParam();
  Follow(c.player, c.moveArea);
  camera->StartGame();
  // 400 frames are 8 s. The vertical ease covers only 0.04 of the distance per frame, so this
  // leaves no visible remainder even from 49 units away.
  Steps(400);
  EXPECT_NEAR(camera->GetTransform()->Position().x, c.settled.x, 1e-2f) << c.name;
  EXPECT_NEAR(camera->GetTransform()->Position().y, c.settled.y, 1e-2f) << c.name;
  // The target position is where the rig is, not where the player is: in the "left" case it is
  // about -47.5 while the player stands at -49.
  EXPECT_EQ(camera->TargetPosition(), camera->GetTransform()->Position());
}

// The rig stops half a view short of an edge: 50 - 2.5 = 47.5 sideways, 50 - 5 = 45 up and down.
// In "narrow" the area is 4 wide and the view 5, so both limits cannot hold; the right one gives 2
// - 2.5 = -0.5. In "low" the top one gives 3 - 5 = -2.
INSTANTIATE_TEST_SUITE_P(
    Areas, MainCameraClampTest,
    ::testing::Values(ClampCase{"free", {3, -4, 0}, {100, 100}, {3, -4}},
                      ClampCase{"left", {-49, 0, 0}, {100, 100}, {-47.5f, 0}},
                      ClampCase{"right", {49, 0, 0}, {100, 100}, {47.5f, 0}},
                      ClampCase{"top", {0, 49, 0}, {100, 100}, {0, 45}},
                      ClampCase{"bottom", {0, -49, 0}, {100, 100}, {0, -45}},
                      ClampCase{"narrow", {-2, 0, 0}, {4, 100}, {2 - 2.5f, 0}},
                      ClampCase{"low", {0, -3, 0}, {100, 6}, {0, 3 - 5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A heading and a body scale, with the small shift they cause in the resting view.
struct LookAheadCase {
  const char* name;
  Vector3 direction;
  Vector3 scale;
  Vector2 offset;  // where the view settles, from the player
};

class MainCameraLookAheadTest : public MainCameraTest, public ::testing::WithParamInterface<LookAheadCase> {};

// The goal lies along the heading horizontally, against it vertically: below
// a rising player (factor -5), above a sinking one with half the factor.
TEST_P(MainCameraLookAheadTest, LooksAheadOfThePlayer) {
  const LookAheadCase& c = GetParam();
  // The move area is far larger than the view, so no edge limits the shift being measured.
  Player* player = Follow({0, -20, 0}, {1000, 1000});
  player->GetTransform()->SetLocalScale(c.scale);
  player->MoveDirection = c.direction;
  camera->StartGame();
  Steps(400);
  const Vector3 position = camera->GetTransform()->Position();
  // The goal blends a fraction 2 x 0.02 of the look-ahead into the player's position.
  EXPECT_NEAR(position.x, c.offset.x, 1e-3f) << c.name;
  EXPECT_NEAR(position.y, -20.0f + c.offset.y, 1e-3f) << c.name;
}

// Sideways the look-ahead is 10 times the heading times the scale: "right_big" gives 10 x 2 = 20,
// and 0.04 of that is a shift of 0.8. "up_left" gives -0.6 x 10 = -6 and 0.8 x -5 = -4, so the
// view rests at -0.24 and -0.16 from the player.
INSTANTIATE_TEST_SUITE_P(Headings, MainCameraLookAheadTest,
                         ::testing::Values(LookAheadCase{"still", {0, 0, 0}, {1, 1, 1}, {0, 0}},
                                           LookAheadCase{"up", {0, 1, 0}, {1, 1, 1}, {0, -5 * 0.04f}},
                                           LookAheadCase{"down", {0, -1, 0}, {1, 1, 1}, {0, 2.5f * 0.04f}},
                                           LookAheadCase{"right_big", {1, 0, 0}, {2, 2, 2}, {20 * 0.04f, 0}},
                                           LookAheadCase{"up_left", {-0.6f, 0.8f, 0}, {1, 1, 1},
                                                         {-6 * 0.04f, -4 * 0.04f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraTest, EasesFastSidewaysAndSlowlyUpAndDown) {
  Follow({0, 0, 0}, {1000, 1000});
  Player* player = MakePlayer("Other", {10, 10, 0});
  camera->Init(player, {}, {1000, 1000}, engine::Color::Black());
  // Init() has just placed the rig on the player. Moving it back to the origin leaves a distance
  // of 10 on both axes for the single step below.
  camera->GetTransform()->SetPosition(Vector3::Zero());
  camera->StartChase();
  Steps(1);
  const Vector3 position = camera->GetTransform()->Position();
  // One frame covers a fifth of the distance sideways but only a twenty-fifth vertically: 2 and
  // 0.4 out of 10.
  EXPECT_NEAR(position.x, 10 * 0.2f, kNear);
  EXPECT_NEAR(position.y, 10 * 0.04f, kNear);
  camera->StopChase();
  // With the chase stopped the rig must hold still, although the player is still far from it.
  Steps(5);
  EXPECT_EQ(camera->GetTransform()->Position(), position);
}

// --- Lengths ------------------------------------------------------------------------

TEST_F(MainCameraTest, InitFramesThePlayerForTheTitle) {
  // The values up to ChangeLength() are leftovers from an earlier round that Init() must clear or
  // replace. The length change to 30 would still be running when Init() is called.
  camera->titleLength = 7.0f;
  camera->initLength = 10.0f;
  camera->ChaseImmediately = true;
  camera->additionalHeight = 3.0f;
  camera->ChangeLength(30.0f, 5.0f);
  Player* player = MakePlayer("Target", {4, -20, 0});

  camera->Init(player, {}, {80, 60}, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));

  // The rig starts 0.1 to the right of the player, not exactly on it: 4 becomes 4.1.
  EXPECT_EQ(camera->GetTransform()->Position(), Vector3(4.1f, -20, 0));
  EXPECT_FLOAT_EQ(camera->CamLength(), 7.0f);
  // During the title, the current and the target length are both titleLength, while the game
  // length already holds initLength for ReadyToStart() to ease to.
  EXPECT_FLOAT_EQ(camera->TargetLength(), 7.0f);
  EXPECT_FLOAT_EQ(camera->GameLength(), 10.0f);
  EXPECT_TRUE(camera->IsTitleState());
  EXPECT_FALSE(camera->ChaseImmediately);
  EXPECT_FLOAT_EQ(camera->additionalHeight, 0.0f);
  EXPECT_FALSE(camera->IsChasing());
  EXPECT_EQ(camera->MoveAreaSize(), Vector2(80, 60));
  EXPECT_EQ(lensCamera->BackgroundColor(), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  // The length change that ran before is stopped.
  Steps(10);
  EXPECT_FLOAT_EQ(camera->CamLength(), 7.0f);
}

TEST_F(MainCameraTest, AnImmediateLengthThenAnEasedOne) {
  // A duration of 0 applies the length inside the call, with no frame in between. A positive one
  // leaves the length untouched until the next step.
  camera->ChangeLength(4.0f, 0.0f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 4.0f);
  camera->ChangeLength(8.0f, 1.0f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 4.0f);
  Seconds(0.5f);
  // Halfway through the second the length is halfway from 4 to 8. The tolerance is wide because a
  // sample may be a frame off; once the ease has ended the value is exact.
  EXPECT_NEAR(camera->CamLength(), 6.0f, 1e-2f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 8.0f);
}

TEST_F(MainCameraTest, ReadyToStartEasesToTheGameLength) {
  Player* player = MakePlayer("Target", {0, 0, 0});
  camera->titleLength = 6.0f;
  camera->initLength = 10.0f;
  camera->Init(player, {}, {100, 100}, engine::Color::Black());
  camera->ReadyToStart();
  EXPECT_FALSE(camera->IsTitleState());
  Seconds(0.5f);
  EXPECT_NEAR(camera->CamLength(), 8.0f, 1e-2f);
  // The target length keeps the title's 6 while the camera moves and takes the value 10 only once
  // the ease has ended, so it cannot be read as the goal of a running ease.
  EXPECT_FLOAT_EQ(camera->TargetLength(), 6.0f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 10.0f);
  EXPECT_FLOAT_EQ(camera->TargetLength(), 10.0f);
  camera->StartGame();
  EXPECT_TRUE(camera->IsChasing());
}

struct GetLengthCase {
  int level;
  float expected;
};

class MainCameraGetLengthTest : public MainCameraTest, public ::testing::WithParamInterface<GetLengthCase> {};

// The length is initLength times the ratio to the power of the level, with the ratio at 1.1: level
// 3 gives 10 x 1.331 = 13.31. Levels of 0 and below leave initLength as it is.
TEST_P(MainCameraGetLengthTest, GrowsTheInitLengthOncePerLevel) {
  camera->initLength = 10.0f;
  EXPECT_NEAR(camera->GetLength(GetParam().level), GetParam().expected, kNear);
}

INSTANTIATE_TEST_SUITE_P(Levels, MainCameraGetLengthTest,
                         ::testing::Values(GetLengthCase{-2, 10.0f}, GetLengthCase{0, 10.0f}, GetLengthCase{1, 11.0f},
                                           GetLengthCase{3, 13.31f}));

TEST_F(MainCameraTest, LevelUpGrowsTheLengthsByTheSavedRatio) {
  Player* player = MakePlayer("Target", {0, 0, 0});
  camera->titleLength = 10.0f;
  camera->initLength = 10.0f;
  camera->Init(player, {}, {100, 100}, engine::Color::Black());
  camera->ReadyToStart();
  Seconds(1.1f);
  // Makes sure that the opening ease is over, so that the growth below starts from 10.
  ASSERT_FLOAT_EQ(camera->TargetLength(), 10.0f);

  // A level-up multiplies the current game length by the ratio once, unlike GetLength(), which
  // applies it per level. Game and target length change inside the call; the visible length
  // follows within half a second.
  camera->LevelUpAnim(2, 0);
  EXPECT_FLOAT_EQ(camera->GameLength(), 11.0f);
  EXPECT_FLOAT_EQ(camera->TargetLength(), 11.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 11.0f);

  // Read anew at each level-up.
  PlayerPrefsManager::SetCameraLengthIncreaseRatio(1.4f);
  camera->LevelUpAnim(3, 0);
  // The new ratio applies to the length reached so far: 11 x 1.4 = 15.4. Earlier growth is not
  // recomputed.
  EXPECT_FLOAT_EQ(camera->GameLength(), 15.4f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 15.4f);
}

// A ratio as stored in the preferences, the one the camera must use in its place, and whether the
// replacement is logged.
struct StoredRatioCase {
  const char* name;
  float stored;
  float used;
  bool logged;
};

class MainCameraStoredRatioTest : public MainCameraTest, public ::testing::WithParamInterface<StoredRatioCase> {};

// A damaged or hand-edited ratio would collapse the view to nothing or throw
// it far past the stage; it is held to [1, 1.5] and reported once.
TEST_P(MainCameraStoredRatioTest, KeepsTheRatioInItsBoundsAndLogsOnce) {
  const StoredRatioCase& c = GetParam();
  PlayerPrefsManager::SetCameraLengthIncreaseRatio(c.stored);
  camera->initLength = 10.0f;
  // Opened before the first use of the ratio, so the count covers GetLength() and both level-ups;
  // three uses of a bad value must give one message.
  engine::LogCapture capture;
  EXPECT_NEAR(camera->GetLength(2), 10.0f * c.used * c.used, kNear) << c.name;
  Player* player = MakePlayer("Target", {0, 0, 0});
  camera->Init(player, {}, {100, 100}, engine::Color::Black());
  camera->LevelUpAnim(2, 0);
  camera->LevelUpAnim(3, 0);
  // Two level-ups multiply twice, which equals GetLength(2): for "Huge" the ratio is held to 1.5
  // and both give 10 x 1.5 x 1.5 = 22.5.
  EXPECT_NEAR(camera->GameLength(), 10.0f * c.used * c.used, kNear) << c.name;
  EXPECT_EQ(capture.Count("CameraLengthIncreaseRatio"), c.logged ? 1 : 0) << c.name;
}

// The bounds 1 and 1.5 themselves are valid and not logged. NaN needs a row of its own because
// comparisons with it are false, so a plain range check can let it through; it must end up as 1.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, MainCameraStoredRatioTest,
    ::testing::Values(StoredRatioCase{"Default", 1.1f, 1.1f, false},
                      StoredRatioCase{"LowerBound", 1.0f, 1.0f, false},
                      StoredRatioCase{"UpperBound", 1.5f, 1.5f, false},
                      StoredRatioCase{"Zero", 0.0f, 1.0f, true},
                      StoredRatioCase{"Negative", -3.0f, 1.0f, true},
                      StoredRatioCase{"BelowOne", 0.5f, 1.0f, true},
                      StoredRatioCase{"Huge", 1e9f, 1.5f, true},
                      StoredRatioCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Waking and sleeping the opponents ------------------------------------------

// Stands in for an opponent: records what the camera asks of it and does it
// at once (a real actor stops on a later frame).
class StandIn : public engine::ComponentClone<StandIn> {
 public:
  // ActivateActors() is called with this type directly, so the public names and signatures here
  // have to match what it uses on its actors.
  bool IsAlive = true;
  // Shared by the opponents of a test and owned by the fixture; null turns recording off.
  std::vector<std::string>* log = nullptr;

  // Records before testing the active state, so a stop sent to a sleeping opponent still shows in
  // the log.
  void StopMove() {
    Write("stop");
    if (GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(false);
  }
  // The wake-up during play is logged as "auto play detect", meaning no title and collisions on.
  // Tests compare this text exactly.
  void StartAutoMove(bool title, bool detectCollide) {
    Write(std::string("auto ") + (title ? "title" : "play") + (detectCollide ? " detect" : ""));
  }
  void SetPosition(const Vector3& position) {
    Write("move");
    GetTransform()->SetPosition(position);
  }

 private:
  void Write(const std::string& what) {
    if (log != nullptr) log->push_back(GetGameObject()->Name() + " " + what);
  }
};

class MainCameraWakeTest : public MainCameraTest {
 protected:
  // The wake rule runs only during play, and the flag is static, so it is set here for each test
  // instead of relying on what the previous one left. The rig goes to the origin, since Opponent()
  // places its objects relative to that point.
  void SetUp() override {
    MainCameraTest::SetUp();
    MakeStage({});
    world->Init();
    World::IsPlay = true;
    camera->GetTransform()->SetPosition(Vector3::Zero());
  }

  // Inside the player area (10 x 20 around the origin) or far outside it.
  StandIn* Opponent(const std::string& name, bool inside, bool awake, bool alive = true) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(inside ? Vector3(1, 1, 0) : Vector3(100, 0, 0));
    object->SetActive(awake);
    auto* stand = object->AddComponent<StandIn>();
    stand->IsAlive = alive;
    stand->log = &log;
    // Creation order is array order, and the camera's count depends on it.
    opponents.push_back(stand);
    return stand;
  }

  void Activate() {
    // The hide callback writes into the same log as the opponents, so tests can check that it
    // comes before the stop.
    camera->ActivateActors(opponents, [this](StandIn* hidden) { log.push_back(hidden->GetGameObject()->Name() + " hide"); });
  }

  std::vector<StandIn*> opponents;
  std::vector<std::string> log;
};

TEST_F(MainCameraWakeTest, AnAwakeOpponentOutsideIsHiddenAndStopped) {
  StandIn* away = Opponent("Away", false, true);
  Activate();
  EXPECT_EQ(log, (std::vector<std::string>{"Away hide", "Away stop"}));
  // One opponent outside takes one away from the count, so it can go below zero.
  EXPECT_EQ(camera->ActivationCount(), -1);
  EXPECT_FALSE(away->GetGameObject()->ActiveSelf());

  // Already asleep: stopped again (which does nothing), not hidden again.
  log.clear();
  Activate();
  EXPECT_EQ(log, (std::vector<std::string>{"Away stop"}));
}

TEST_F(MainCameraWakeTest, ASleepingOpponentInsideWakesAndSwims) {
  StandIn* near = Opponent("Near", true, false);
  Activate();
  EXPECT_EQ(log, (std::vector<std::string>{"Near auto play detect"}));
  EXPECT_TRUE(near->GetGameObject()->ActiveSelf());
  EXPECT_EQ(camera->ActivationCount(), 1);

  log.clear();
  // The opponent is awake now, and an awake one inside needs no action, so a second run must not
  // send it off swimming again.
  Activate();
  EXPECT_TRUE(log.empty());
}

// Both would cause an action if alive: one is asleep inside, the other awake outside. Being dead,
// they also leave the count at 0.
TEST_F(MainCameraWakeTest, DeadOpponentsAreSkipped) {
  Opponent("DeadNear", true, false, false);
  Opponent("DeadFar", false, true, false);
  Activate();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(camera->ActivationCount(), 0);
}

// The count runs in array order: inside adds one, outside takes one away;
// a sleeper inside wakes while the count is 4 or less and is sent to a start
// point (and stays asleep) from 5 on.
struct WakePatternCase {
  const char* name;
  std::string pattern;  // per opponent: 'o' outside, 'i' inside awake, 's' inside asleep
  std::string woken;    // per opponent: 'w' woken, 'm' moved away, '.' neither
  int count;
};

class MainCameraWakePatternTest : public MainCameraWakeTest, public ::testing::WithParamInterface<WakePatternCase> {};

TEST_P(MainCameraWakePatternTest, WakesAtMostFourNearTheView) {
  const WakePatternCase& c = GetParam();
  for (std::size_t i = 0; i < c.pattern.size(); ++i) {
    const char kind = c.pattern[i];
    // An 's' is created inside and asleep, an 'i' inside and awake. An 'o' is created already
    // asleep, so it is merely stopped and shows as '.'.
    Opponent("O" + std::to_string(i), kind != 'o', kind == 'i');
  }
  Activate();
  std::string woken;
  for (std::size_t i = 0; i < opponents.size(); ++i) {
    const std::string name = "O" + std::to_string(i);
    const bool wake = std::find(log.begin(), log.end(), name + " auto play detect") != log.end();
    const bool moved = std::find(log.begin(), log.end(), name + " move") != log.end();
    woken += wake ? 'w' : (moved ? 'm' : '.');
  }
  EXPECT_EQ(woken, c.woken) << c.name;
  EXPECT_EQ(camera->ActivationCount(), c.count) << c.name;
}

// In "outside_ones_make_room" the count runs -1, 0, 1, 2, 3 and reaches 4 at the sleeper, which
// wakes. In "late_outsider_too_late" it reaches 5 and 6 at the two sleepers, so both are moved;
// the outsider after them lowers the final count to 5 but comes too late to help them.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MainCameraWakePatternTest,
    ::testing::Values(WakePatternCase{"four_sleepers", "ssss", "wwww", 4},
                      WakePatternCase{"fifth_is_sent_away", "sssss", "wwwwm", 4 + 1},
                      WakePatternCase{"awake_ones_count", "iiiis", "....m", 5},
                      WakePatternCase{"outside_ones_make_room", "oiiiis", ".....w", 4},
                      WakePatternCase{"late_outsider_too_late", "iiiisso", "....mm.", 5},
                      WakePatternCase{"all_outside", "ooo", "...", -3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraWakeTest, ASentAwayOpponentGoesToAStartPointInThePlane) {
  // Four awake opponents bring the count to 4, so the sleeper created next makes it 5 and is sent
  // away.
  for (int i = 0; i < 4; ++i) Opponent("Awake" + std::to_string(i), true, true);
  StandIn* late = Opponent("Late", true, false);
  late->GetTransform()->SetPosition(Vector3(1, 1, 7));
  // Fixes the random part of the start point: the drawn 5 is its x, and the drawn -2 gives a y of
  // -32. The z of 7 set above must become 0, or the opponent would leave the plane of play.
  engine::Random::ScriptFloats({5, -2});
  Activate();
  EXPECT_EQ(late->GetTransform()->Position(), Vector3(5, -32, 0));
  EXPECT_FALSE(late->GetGameObject()->ActiveSelf());
}

TEST_F(MainCameraWakeTest, NothingHappensWhilePlayIsOff) {
  World::IsPlay = false;
  // One opponent that would be hidden and one that would be woken, so that neither half of the
  // rule can run unnoticed.
  Opponent("Away", false, true);
  Opponent("Near", true, false);
  Activate();
  EXPECT_TRUE(log.empty());
}

// The camera's own physics step runs the rule over the world's opponents.
TEST_F(MainCameraWakeTest, ThePhysicsStepWakesAndHidesTheOpponents) {
  Player* target = MakePlayer("Target", {0, 0, 0});
  Player* away = MakePlayer("Away", {100, 0, 0});
  Player* near = MakePlayer("Near", {2, 2, 0});
  away->IsAlive = true;
  near->IsAlive = true;
  near->GetGameObject()->SetActive(false);
  std::vector<Player*> hidden;
  camera->HidePlayerAction.Add([&](Player* player) { hidden.push_back(player); });
  camera->Init(target, {away, near}, {1000, 1000}, engine::Color::Black());
  // Set after Init(), which would replace it with titleLength. It makes the view 5 x 10 and the
  // player area 10 x 20, with (2, 2) inside and (100, 0) outside.
  camera->SetCamLength(5.0f / kTan30);
  // Keeps the rig where Init() put it, so the area does not move during the step.
  camera->StopChase();

  Steps(1);
  EXPECT_EQ(hidden, std::vector<Player*>{away});
  EXPECT_TRUE(near->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(near->IsMoving());
  // One outside and one inside cancel out: -1 + 1 = 0.
  EXPECT_EQ(camera->ActivationCount(), 0);

  World::IsPlay = false;
  hidden.clear();
  Steps(1);
  EXPECT_TRUE(hidden.empty());
}

}  // namespace
