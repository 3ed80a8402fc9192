/*
 * Keeps a battle's rectangle and its four wall bodies in step. Awake looks the walls up by child
 * name, Init places and sizes everything and resets the steps, and Decrease picks a target size.
 * From then on FixedUpdate runs StepDecrease until that target is reached. Changes of size and
 * centre go through SetSize and SetCenter, which also tell the listeners.
 */
#include "game/flow/BattleArea.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

BattleArea::BattleArea(const BattleArea& other) : ComponentClone(other), BattleAreaSettings(other) {}

engine::Rigidbody* BattleArea::FindWall(const char* name) const {
  engine::Transform* child = GetTransform()->Find(name);
  engine::Rigidbody* wall = child != nullptr ? child->GetComponent<engine::Rigidbody>() : nullptr;
  if (wall == nullptr) {
    engine::Log::Error("BattleArea: " + GetGameObject()->Name() + " has no wall \"" + name + "\" with a rigid body");
  }
  return wall;
}

void BattleArea::Awake() {
  leftWall = FindWall("Left");
  topWall = FindWall("Top");
  rightWall = FindWall("Right");
  bottomWall = FindWall("Bottom");
}

void BattleArea::FixedUpdate() {
  if (fixedUpdateAction != nullptr) (this->*fixedUpdateAction)();
}

void BattleArea::SetCenter(engine::Vector2 point) {
  center = engine::Vector3(point.x, point.y, 0.0f);
  GetTransform()->SetPosition(center);
  ChangeCenterAction.Invoke(point);
}

void BattleArea::SetSize(engine::Vector2 value) {
  size = value;
  PlaceWalls();
  ChangeSizeAction.Invoke(value);
}

void BattleArea::PlaceWalls() {
  const float halfWidth = size.x / 2.0f;
  const float halfHeight = size.y / 2.0f;
  // Only positions change here; the walls keep the length Init gave them. A wall that Awake did
  // not find is skipped.
  if (leftWall != nullptr) leftWall->SetPosition(center + engine::Vector3(-halfWidth, 0.0f, 0.0f));
  if (rightWall != nullptr) rightWall->SetPosition(center + engine::Vector3(halfWidth, 0.0f, 0.0f));
  if (topWall != nullptr) topWall->SetPosition(center + engine::Vector3(0.0f, halfHeight, 0.0f));
  if (bottomWall != nullptr) bottomWall->SetPosition(center + engine::Vector3(0.0f, -halfHeight, 0.0f));
}

void BattleArea::Init(const engine::Vector3& centerPoint, engine::Vector2 startingSize) {
  // The centre comes first because SetSize places the walls around it.
  SetCenter(centerPoint.ToVector2());
  SetSize(startingSize);
  startSize = startingSize;
  if (startingSize.x > 0.0f) {
    // Scales the height by the same factor as the width: a start of 60 by 40 gives 30 by 20.
    minSize = engine::Vector2(MinWidth, startingSize.y * MinWidth / startingSize.x);
  } else {
    // The start aspect is unknown without a width; the area keeps its size.
    engine::Log::Error("BattleArea.Init: the width must be positive, got " + std::to_string(startingSize.x) +
                       "; the area will not shrink");
    minSize = startingSize;
  }

  const auto place = [](engine::Rigidbody* wall, const engine::Vector3& scale, const engine::Vector3& position) {
    if (wall == nullptr) return;
    wall->GetTransform()->SetLocalScale(scale);
    wall->GetTransform()->SetLocalPosition(position);
  };
  place(leftWall, {1.0f, startingSize.y, 1.0f}, {-startingSize.x / 2.0f, 0.0f, 0.0f});
  place(rightWall, {1.0f, startingSize.y, 1.0f}, {startingSize.x / 2.0f, 0.0f, 0.0f});
  place(topWall, {startingSize.x, 1.0f, 1.0f}, {0.0f, startingSize.y / 2.0f, 0.0f});
  place(bottomWall, {startingSize.x, 1.0f, 1.0f}, {0.0f, -startingSize.y / 2.0f, 0.0f});

  decreaseStep = 0;
  fixedUpdateAction = nullptr;
  // A step cut short by this call must not shorten the first new one.
  decreaseTime = 0.0f;
}

void BattleArea::Decrease() {
  // Also keeps a step count of zero from reaching the division below.
  if (decreaseStep >= decreaseStepCount) return;
  ++decreaseStep;
  fromSize = size;
  // Interpolates from the start size, not the current one, so the targets are evenly spaced: with
  // three steps from 60 by 40 to 30 by 20, the widths are 50, 40 and 30.
  toSize = engine::Vector2::Lerp(startSize, minSize,
                                 static_cast<float>(decreaseStep) / static_cast<float>(decreaseStepCount));
  fixedUpdateAction = &BattleArea::StepDecrease;
}

void BattleArea::StepDecrease() {
  // A duration of zero or less goes straight to the target size.
  const float progress = decreaseDuration > 0.0f ? decreaseTime / decreaseDuration : 1.0f;
  SetSize(engine::Vector2::Lerp(fromSize, toSize, progress));
  if (decreaseTime > decreaseDuration) {
    decreaseTime = 0.0f;
    SetSize(toSize);
    // Cleared before the action runs, so a listener that calls Decrease at once keeps the step it
    // starts.
    fixedUpdateAction = nullptr;
    DecreaseEndAction.Invoke();
  } else {
    decreaseTime += engine::Time::FixedDeltaTime();
  }
}
