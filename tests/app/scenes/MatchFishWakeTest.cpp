#include <cstring>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "app/scenes/MatchTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/MatchState.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

// How far a fish must lie inside or outside the camera's fish area for the
// frame's check to have settled it: fish and camera move a little after it.
constexpr float kMargin = 1.5f;

// Through a stretch of a stage-1 match, with the camera following the
// player and zooming out as it grows, the flocks' fish that swim into the
// camera's fish area wake and swim, and those that leave it fall asleep.
class MatchFishWakeTest : public scenetest::EngineTest {};

TEST_F(MatchFishWakeTest, FishInTheCamerasAreaSwimAndThoseOutsideSleep) {
  backend::headless::HeadlessPlatform::Install();
  engine::LogCapture log;
  auto* driver = matchtest::AddMatchDriver();

  struct Seen {
    bool awake = false;
    engine::Vector3 position;
  };
  std::unordered_map<const Fish*, Seen> last;
  int wakes = 0;
  int sleeps = 0;
  int swims = 0;
  for (int frame = 0; frame < 900; ++frame) {
    engine::Runtime::Step(1.0f / 30.0f);
    const Stage* stage = driver->world->CurStage();
    const MainCamera* camera = MatchState::Camera();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(camera, nullptr);
    if (!MatchState::IsPlay || MatchState::IsOver) continue;
    const MainCamera::Area area = camera->FishActivateArea();
    for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) {
      const FishFlock* flock = stage->FishFlockAt(slot);
      if (flock == nullptr) continue;
      for (const Fish* fish : flock->Fishes) {
        if (!fish->IsAlive) continue;
        const engine::Vector3 position = fish->GetTransform()->Position();
        const float dx = engine::Mathf::Abs(position.x - area.centre.x);
        const float dy = engine::Mathf::Abs(position.y - area.centre.y);
        const bool awake = fish->GetGameObject()->ActiveSelf();
        if (dx > area.half.x + kMargin || dy > area.half.y + kMargin) {
          ASSERT_FALSE(awake) << "a fish far outside the area is awake at frame " << frame;
          ASSERT_FALSE(fish->IsMoving()) << "a fish far outside the area moves at frame " << frame;
        } else if (dx < area.half.x - kMargin && dy < area.half.y - kMargin && !fish->BlockActivating) {
          ASSERT_TRUE(awake) << "a fish well inside the area sleeps at frame " << frame;
          ASSERT_TRUE(fish->IsMoving()) << "a fish well inside the area stands still at frame " << frame;
        }
        const auto known = last.find(fish);
        if (known != last.end()) {
          if (awake && !known->second.awake) ++wakes;
          if (!awake && known->second.awake) ++sleeps;
          if (awake && known->second.awake && !(position == known->second.position)) ++swims;
        }
        last[fish] = {awake, position};
      }
    }
  }
  EXPECT_GT(wakes, 0);
  EXPECT_GT(sleeps, 0);
  EXPECT_GT(swims, 0);
}

// Every swimming fish, through a stretch of a stage-1 match: between two
// frames it moves along the heading it kept, its model's turn closes in on
// the angles that show its side, and the model holds exactly the rotation
// of the angles it has reached.
TEST_F(MatchFishWakeTest, SwimmingFishMoveAlongTheirHeadingAndTurnTowardIt) {
  backend::headless::HeadlessPlatform::Install();
  engine::LogCapture log;
  matchtest::AddMatchDriver();

  struct Seen {
    bool moving = false;
    // A fish handed out again gets a new flock or a new reaction delay.
    const FishFlock* flock = nullptr;
    float reactionDelay = 0.0f;
    engine::Vector3 position;
    engine::Vector2 direction;
    engine::Vector2 curAngles;
    engine::Vector2 targetAngles;
  };
  std::unordered_map<const Fish*, Seen> last;
  std::vector<Fish*> fishes;
  int posed = 0;
  int along = 0;
  int closing = 0;
  for (int frame = 0; frame < 900; ++frame) {
    engine::Runtime::Step(1.0f / 30.0f);
    if (!MatchState::IsPlay || MatchState::IsOver) continue;
    engine::FindObjectsOfType(fishes);
    for (const Fish* fish : fishes) {
      const engine::Transform* model = fish->Model();
      ASSERT_NE(model, nullptr);
      // Swimming, not eaten and not asleep.
      const bool moving = fish->IsMoving() && fish->IsAlive && fish->GetGameObject()->ActiveInHierarchy();
      const Seen now{moving,           fish->Flock(),      fish->ReactionDelay(), fish->GetTransform()->Position(),
                     fish->Direction,  fish->CurAngles(),  fish->TargetAngles()};
      const auto known = last.find(fish);
      const bool seen = known != last.end();
      const Seen before = seen ? known->second : Seen{};
      last[fish] = now;
      // Handed out, the model faces its heading until its first step.
      if (!now.moving || fish->Velocity() == engine::Vector3::Zero()) continue;
      const engine::Quaternion held = model->LocalRotation();
      const engine::Quaternion reached =
          engine::Quaternion::Euler(now.curAngles.x, now.curAngles.y, 0.0f).Normalized();
      ASSERT_EQ(std::memcmp(&held, &reached, sizeof held), 0) << "a model lags its angles at frame " << frame;
      ++posed;
      if (!seen || !before.moving || before.flock != now.flock || before.reactionDelay != now.reactionDelay) continue;
      if (now.direction.x != before.direction.x || now.direction.y != before.direction.y) continue;
      const engine::Vector3 moved = now.position - before.position;
      if (moved.SqrMagnitude() > 0.0f) {
        ASSERT_GT(moved.x * now.direction.x + moved.y * now.direction.y, 0.0f)
            << "a fish swims against its heading at frame " << frame;
        ++along;
      }
      if (now.targetAngles.x != before.targetAngles.x || now.targetAngles.y != before.targetAngles.y) continue;
      for (int axis = 0; axis < 2; ++axis) {
        const float gapBefore = engine::Mathf::Abs(before.targetAngles[axis] - before.curAngles[axis]);
        const float gapNow = engine::Mathf::Abs(now.targetAngles[axis] - now.curAngles[axis]);
        ASSERT_LE(gapNow, gapBefore) << "a fish turns away from its heading at frame " << frame;
        if (gapNow < gapBefore) ++closing;
      }
    }
  }
  EXPECT_GT(posed, 0);
  EXPECT_GT(along, 0);
  EXPECT_GT(closing, 0);
}

}  // namespace
