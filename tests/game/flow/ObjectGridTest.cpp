/*
 * Checks how a grid component places, scales, shows and hides the children of its own object.
 * MakeGrid builds the children and settings under an inactive root and then activates it; a step
 * of the engine runs the layout, while the normalised cells are asked for without a step.
 * Positions are compared in world space, so the grid's own position counts in them. Two
 * parameterised suites cover the arithmetic, and the single tests cover late children, missing
 * columns and bad indices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/ObjectGrid.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ObjectGridTest : public scenetest::EngineTest {
 protected:
  // A grid at `at` over `count` children made before it wakes.
  ObjectGrid* MakeGrid(int count, int columns, Vector3 at = Vector3::Zero()) {
    root = GameObject::Create("Grid");
    // An inactive root keeps the grid from waking in AddComponent, before its columns, interval
    // and scale are set; activating it last lets it wake with the final values.
    root->SetActive(false);
    root->GetTransform()->SetPosition(at);
    for (int i = 0; i < count; ++i) GameObject::Create("Cell" + std::to_string(i), root->GetTransform());
    grid = root->AddComponent<ObjectGrid>();
    grid->columnNum = columns;
    grid->interval = engine::Vector2(2, 2);
    grid->childScale = 0.5f;
    root->SetActive(true);
    return grid;
  }

  Vector3 ChildPosition(int index) const { return root->GetTransform()->GetChild(index)->Position(); }

  GameObject* root = nullptr;
  ObjectGrid* grid = nullptr;
};

// The expected list needs at least `count` entries, as the test indexes it once per child.
struct LayoutCase {
  int count;
  int columns;
  Vector3 at;
  std::vector<Vector3> expected;
};

class ObjectGridLayoutTest : public ObjectGridTest, public ::testing::WithParamInterface<LayoutCase> {};

// Rows fill from the top left, centred on the grid; a full last row still
// reserves one more (empty) row.
TEST_P(ObjectGridLayoutTest, PlacesTheChildrenInRows) {
  const LayoutCase& c = GetParam();
  MakeGrid(c.count, c.columns, c.at);
  // The layout is done in a frame, so without this step the children would still be where they
  // were created.
  engine::Runtime::Step(0.02f);
  for (int i = 0; i < c.count; ++i) {
    EXPECT_EQ(ChildPosition(i), c.expected[static_cast<std::size_t>(i)]) << "child " << i;
    EXPECT_EQ(root->GetTransform()->GetChild(i)->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
  }
}

// The rows are count / columns + 1 in whole numbers, and the top row lies (rows - 1) / 2 intervals
// above the grid. Five children in three columns make 2 rows, so y starts at 1; six make 3 rows,
// so y starts at 2. Two children at x = 10 begin at 8 because a row is centred by its columns, not
// by the children in it. The grid's z of 7 is not passed on: children end at z = 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ObjectGridLayoutTest,
    ::testing::Values(LayoutCase{5, 3, {0, 0, 0}, {{-2, 1, 0}, {0, 1, 0}, {2, 1, 0}, {-2, -1, 0}, {0, -1, 0}}},
                      LayoutCase{6, 3, {0, 0, 0}, {{-2, 2, 0}, {0, 2, 0}, {2, 2, 0}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
                      LayoutCase{2, 3, {10, 5, 7}, {{8, 5, 0}, {10, 5, 0}}},
                      LayoutCase{3, 1, {0, 0, 0}, {{0, 3, 0}, {0, 1, 0}, {0, -1, 0}}},
                      LayoutCase{0, 3, {0, 0, 0}, {}}));

struct RectCase {
  int count;
  int columns;
  int index;
  engine::Rect expected;
};

class ObjectGridRectTest : public ObjectGridTest, public ::testing::WithParamInterface<RectCase> {};

// The cell of an index in a unit square whose y grows upward, with the row
// count taken when the grid was made.
TEST_P(ObjectGridRectTest, GivesTheNormalisedCell) {
  const RectCase& c = GetParam();
  MakeGrid(c.count, c.columns);
  const engine::Rect rect = grid->GetObjectRect(c.index);
  EXPECT_NEAR(rect.x, c.expected.x, 1e-6f);
  EXPECT_NEAR(rect.y, c.expected.y, 1e-6f);
  EXPECT_NEAR(rect.width, c.expected.width, 1e-6f);
  EXPECT_NEAR(rect.height, c.expected.height, 1e-6f);
}

// With the same row count, y is (rows - 1 - row) / rows. Index 3 of four children in two columns
// is in row 1 of 3, which gives 1/3; index 0 of five in three columns is in row 0 of 2, which
// gives 0.5. An empty grid still counts one row, so its first cell starts at y = 0.
INSTANTIATE_TEST_SUITE_P(Cells, ObjectGridRectTest,
                         ::testing::Values(RectCase{5, 3, 4, {1.0f / 3, 0, 1.0f / 3, 1.0f / 3}},
                                           RectCase{5, 3, 0, {0, 0.5f, 1.0f / 3, 1.0f / 3}},
                                           RectCase{4, 2, 3, {0.5f, 1.0f / 3, 0.5f, 0.5f}},
                                           RectCase{0, 4, 0, {0, 0, 0.25f, 0.25f}}));

// Children added later are laid out in the next frame.
TEST_F(ObjectGridTest, FollowsChildrenAddedLater) {
  MakeGrid(2, 2);
  engine::Runtime::Step(0.02f);
  GameObject::Create("Late", root->GetTransform());
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(grid->Children().size(), 3u);
  // Three children in two columns still make 3 / 2 + 1 = 2 rows, so the late child opens the
  // second row and the first one keeps its place.
  EXPECT_EQ(ChildPosition(2), Vector3(-1, -1, 0));
  EXPECT_EQ(ChildPosition(0), Vector3(-1, 1, 0));
}

// No columns: nothing moves, and the grid says so once, not every frame.
TEST_F(ObjectGridTest, WithoutColumnsLaysOutNothingAndLogsOnce) {
  // The capture starts before the grid is made, so a message logged while it wakes is counted too.
  engine::LogCapture log;
  MakeGrid(3, 0);
  // A position no layout would produce shows that the five frames leave the child untouched.
  root->GetTransform()->GetChild(1)->SetPosition(Vector3(7, 7, 7));
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  EXPECT_EQ(ChildPosition(1), Vector3(7, 7, 7));
  EXPECT_EQ(log.Count("columnNum 0"), 1);
  EXPECT_EQ(grid->GetObjectRect(1).width, 0.0f);
}

TEST_F(ObjectGridTest, ShowsAndHidesChildren) {
  MakeGrid(3, 3);
  grid->SetObejctActive(1, false);
  EXPECT_FALSE(root->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());
  grid->SetObjectsActive(false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(root->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf());
  grid->SetObjectsActive(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(root->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf());
  engine::LogCapture log;
  // The indices run from 0 to 2 here, so 3 is the first one past the end; it is logged and changes
  // no child.
  grid->SetObejctActive(3, false);
  EXPECT_TRUE(log.Contains("no child 3"));
}

// The named animator bool goes true even while the child is being hidden.
TEST_F(ObjectGridTest, SetsTheAnimatorFlagWhateverTheActiveState) {
  MakeGrid(2, 2);
  auto controller = std::make_shared<engine::AnimatorController>("Cell");
  controller->AddParameter(engine::AnimatorControllerParameter::Bool("Open"));
  controller->AddLayer("Base");
  controller->AddState(0, engine::AnimatorState{"Idle", "", 1.0f, {}});
  GameObject* child = root->GetTransform()->GetChild(0)->GetGameObject();
  // The controller must declare the "Open" bool before the grid sets it by name; the value is read
  // back from the animator after its object has been switched off.
  auto* animator = child->AddComponent<engine::Animator>();
  animator->SetController(controller);
  grid->SetObejctActive(0, false, "Open");
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(animator->GetBool("Open"));
}

}  // namespace
