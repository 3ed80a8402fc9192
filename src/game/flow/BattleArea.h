#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class Rigidbody;
}

// The scene data of a BattleArea, copied whole with it.
struct BattleAreaSettings {
  int decreaseStepCount = 3;
  // Seconds of physics steps per shrinking step.
  float decreaseDuration = 3.0f;
};

// The walled rectangle of a battle: four rigid walls the actors cannot swim
// through, placed and sized on demand, that can close in on a minimum size
// in three equal animated steps and report every change.
class BattleArea : public engine::ComponentClone<BattleArea>, public BattleAreaSettings {
 public:
  // The width of the smallest area; its height keeps the start aspect.
  static constexpr float MinWidth = 30.0f;

  // Run with the new size after every change of size.
  engine::Action<engine::Vector2> ChangeSizeAction;
  // Run with the new centre when Init moves the area.
  engine::Action<engine::Vector2> ChangeCenterAction;
  // Run when a shrinking step has finished.
  engine::Action<> DecreaseEndAction;

  BattleArea() = default;
  // A copy takes the scene data; the walls, the listeners and the running
  // step are its own.
  BattleArea(const BattleArea& other);

  void Awake() override;
  void FixedUpdate() override;

  // Places and sizes the area and starts its steps over. A width that is
  // not positive is logged and gives an area that never shrinks.
  void Init(const engine::Vector3& centerPoint, engine::Vector2 startingSize);
  // The next shrinking step; nothing once every step is taken. A call while
  // a step runs starts the next one from where the area stands.
  void Decrease();

  engine::Vector2 Size() const { return size; }
  engine::Vector2 Center() const { return center.ToVector2(); }
  engine::Vector2 StartSize() const { return startSize; }
  engine::Vector2 MinSize() const { return minSize; }
  int DecreaseStep() const { return decreaseStep; }
  bool IsDecreasing() const { return fixedUpdateAction != nullptr; }
  engine::Rigidbody* LeftWall() const { return leftWall; }
  engine::Rigidbody* TopWall() const { return topWall; }
  engine::Rigidbody* RightWall() const { return rightWall; }
  engine::Rigidbody* BottomWall() const { return bottomWall; }

 private:
  using Step = void (BattleArea::*)();

  engine::Rigidbody* FindWall(const char* name) const;
  void SetCenter(engine::Vector2 point);
  void SetSize(engine::Vector2 value);
  void PlaceWalls();
  void StepDecrease();

  engine::Vector2 startSize;
  engine::Vector2 minSize;
  engine::Rigidbody* leftWall = nullptr;
  engine::Rigidbody* topWall = nullptr;
  engine::Rigidbody* rightWall = nullptr;
  engine::Rigidbody* bottomWall = nullptr;
  engine::Vector2 size;
  engine::Vector3 center;
  int decreaseStep = 0;
  Step fixedUpdateAction = nullptr;
  engine::Vector2 fromSize;
  engine::Vector2 toSize;
  float decreaseTime = 0.0f;
};
