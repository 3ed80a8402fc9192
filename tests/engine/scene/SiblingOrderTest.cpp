/*
 * Checks that children and scene roots keep their sibling order while objects leave, return and
 * move, and that such churn within reserved room allocates nothing. The helpers change the holder
 * and a plain vector, expected, in step, and ExpectOrder compares the two. A test that changes the
 * holder directly must update expected itself before the next check. Much of the work happens at
 * the front of the list, where room is left free before the first entry and has to be used again.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/AllocationCounter.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;

// A holder whose children come and go the way a pool's do, checked at every
// step against a plain list of the order they should stand in.
class SiblingOrderTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    scenetest::EngineTest::SetUp();
    MakeHolders();
  }
  // Called again after an engine reset, when the old holders and children no longer count;
  // expected is cleared because it still points at them. The counter made runs on, so names aren't
  // repeated within a test.
  void MakeHolders() {
    holder = GameObject::Create("Holder")->GetTransform();
    away = GameObject::Create("Away")->GetTransform();
    expected.clear();
  }

  Transform* MakeChild() {
    Transform* child = GameObject::Create("C" + std::to_string(made++), holder)->GetTransform();
    expected.push_back(child);
    return child;
  }
  // Fetches the child before erasing its entry; the index must be below the size of expected. The
  // child lives on under away, so it can be put back.
  void TakeOut(std::size_t index) {
    Transform* child = expected[index];
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
    child->SetParent(away, false);
  }
  // A returning child joins at the back, whatever place it had before.
  void PutBack(Transform* child) {
    child->SetParent(holder, false);
    expected.push_back(child);
  }
  // The index counts places after the child has been taken out, and is cut to the list's ends.
  // With ten children, moving 0 to 100 leaves nine and inserts at min(100, 9) = 9, the back;
  // moving 2 to -5 inserts at 0. The transform gets the index uncut, so its own limits are put to
  // the test.
  void MoveTo(std::size_t from, int index) {
    Transform* child = expected[from];
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(from));
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), expected.size());
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), child);
    child->SetSiblingIndex(index);
  }
  // Checks both directions, position to child and child to position, as one could be right while
  // the other is stale. A failed ASSERT leaves this function but not its caller.
  void ExpectOrder() {
    ASSERT_EQ(holder->ChildCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(holder->GetChild(static_cast<int>(i)), expected[i]) << "child " << i;
      ASSERT_EQ(expected[i]->GetSiblingIndex(), static_cast<int>(i));
    }
  }

  Transform* holder = nullptr;
  Transform* away = nullptr;
  std::vector<Transform*> expected;
  int made = 0;
};

TEST_F(SiblingOrderTest, TakingFromTheFrontAndReturningAtTheBackKeepsTheOrder) {
  // Eight places for eight children, so the list starts out full.
  holder->ReserveChildren(8);
  for (int i = 0; i < 8; ++i) MakeChild();
  // More rounds than the room holds, so the room freed at the front is reused.
  for (int round = 0; round < 20; ++round) {
    Transform* first = expected.front();
    TakeOut(0);
    ExpectOrder();
    PutBack(first);
    ExpectOrder();
  }
}

TEST_F(SiblingOrderTest, EveryPositionCanBeTakenOutOrMovedAfterTheFrontWasEmptied) {
  struct Change {
    const char* what;
    std::size_t from;
    int to;  // -1: taken out
  };
  // Positions refer to the ten children left after two of the twelve are taken, so 9 is the back.
  // As -1 stands for taking out, the move below zero uses -5.
  const Change changes[] = {
      {"front", 0, -1},          {"back", 9, -1},        {"second", 1, -1},     {"one before the back", 5, -1},
      {"middle to the front", 3, 0}, {"front to the back", 0, 100}, {"back to the middle", 4, 2},
      {"below zero", 2, -5},     {"to where it is", 3, 3},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each change starts from a new engine and new holders, so one row's outcome can't carry over
    // to the next.
    scenetest::ResetEngine();
    MakeHolders();
    for (int i = 0; i < 12; ++i) MakeChild();
    // Two taken from the front first: the list now has room before its first entry.
    TakeOut(0);
    TakeOut(0);
    if (change.to == -1) {
      TakeOut(change.from);
    } else {
      MoveTo(change.from, change.to);
    }
    ExpectOrder();
    Transform* fresh = MakeChild();
    ExpectOrder();
    // MakeChild put the fresh child last in expected, so the list follows the move by dropping its
    // last entry and inserting it at the front.
    fresh->SetAsFirstSibling();
    expected.pop_back();
    expected.insert(expected.begin(), fresh);
    ExpectOrder();
  }
}

TEST_F(SiblingOrderTest, ARandomMixOfChangesMatchesAPlainList) {
  // A fixed seed repeats the same steps on each run, so a failure at a given step can be
  // reproduced.
  engine::Random::InitState(7);
  std::vector<Transform*> outside;
  holder->ReserveChildren(16);
  for (int i = 0; i < 16; ++i) MakeChild();
  for (int step = 0; step < 400; ++step) {
    // The upper bound is exclusive, giving 0 to 3. Kind 3 takes from the front, and so does kind 1
    // while nothing is outside. With no children left, the other kinds change nothing.
    const int kind = engine::Random::Range(0, 4);
    if (kind == 0 && !expected.empty()) {
      const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(expected.size())));
      // Saved first, because TakeOut erases the entry.
      outside.push_back(expected[index]);
      TakeOut(index);
    } else if (kind == 1 && !outside.empty()) {
      PutBack(outside.back());
      outside.pop_back();
    } else if (kind == 2 && !expected.empty()) {
      const auto from = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(expected.size())));
      // Runs from -1 up to the current size, one past each end of the valid positions, so that
      // cutting to both ends is tried as well.
      MoveTo(from, engine::Random::Range(-1, static_cast<int>(expected.size()) + 1));
    } else if (!expected.empty()) {
      // Taken from the front, as a pool hands its oldest out.
      outside.push_back(expected.front());
      TakeOut(0);
    }
    // ExpectOrder's own ASSERT wouldn't stop this loop; the wrapper does, and reports the step
    // that first went wrong.
    ASSERT_NO_FATAL_FAILURE(ExpectOrder()) << "step " << step;
  }
}

TEST_F(SiblingOrderTest, RootsOfASceneKeepTheirOrderAsObjectsLeaveAndJoin) {
  engine::Scene* scene = holder->GetGameObject()->GetScene();
  ASSERT_NE(scene, nullptr);
  std::vector<GameObject*> roots;
  // Starts from the roots already there, so the test doesn't depend on what SetUp made.
  scene->GetRootObjects(roots);
  std::vector<GameObject*> extra;
  for (int i = 0; i < 6; ++i) extra.push_back(GameObject::Create("R" + std::to_string(i)));
  extra[0]->GetTransform()->SetParent(holder, false);
  extra[5]->GetTransform()->SetParent(holder, false);
  // A null parent makes R0 a root again, at the back. The roots added to the scene thus end as R1,
  // R2, R3, R4, R0, while R5 stays under the holder.
  extra[0]->GetTransform()->SetParent(nullptr, false);
  for (int i = 1; i < 5; ++i) roots.push_back(extra[static_cast<std::size_t>(i)]);
  roots.push_back(extra[0]);
  std::vector<GameObject*> actual;
  scene->GetRootObjects(actual);
  EXPECT_EQ(actual, roots);
}

TEST_F(SiblingOrderTest, APoolsChurnWithinItsRoomAllocatesNothing) {
  holder->ReserveChildren(64);
  away->ReserveChildren(64);
  for (int i = 0; i < 64; ++i) MakeChild();
  // Counting starts after the reserving and the creation of the children, which may allocate.
  engine::test::AllocationCounter counter;
  // Four children leave one by one and then all come back, so 300 rounds make 75 such trips. The
  // holder never has more than its 64 children, nor away more than 4, so neither outgrows its
  // reserved room.
  for (int round = 0; round < 300; ++round) {
    holder->GetChild(0)->SetParent(away, false);
    // Several go out before they come back, as a flock's fish do.
    if (away->ChildCount() == 4) {
      while (away->ChildCount() > 0) away->GetChild(0)->SetParent(holder, false);
    }
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
