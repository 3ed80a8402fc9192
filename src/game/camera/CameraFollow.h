#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Where the follow camera goes next: the chase of play, which leads the player
// along its heading and stays inside the move area, and the gentle title
// follow. Pure functions of the positions they are given.
class CameraFollow {
 public:
  // The move area's edges, the bottom one lowered by the banner.
  struct Edges {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  CameraFollow() = delete;

  // The chase position after a step of dt seconds from current, following a
  // player at playerPosition with that local scale and heading; the view of
  // screenSize is kept inside the edges (the right and top ones win when the
  // area is narrower or lower than the view).
  static engine::Vector3 ChasePosition(const engine::Vector3& current, const engine::Vector3& playerPosition,
                                       const engine::Vector3& playerScale, const engine::Vector3& moveDirection,
                                       float dt, const Edges& edges, engine::Vector2 screenSize);

  // The title view's goal: ahead of the player along its horizontal heading
  // (a player at rest is framed as if heading right), raised by extraHeight.
  static engine::Vector3 TitleGoal(const engine::Vector3& playerPosition, const engine::Vector3& moveDirection,
                                   const engine::Vector3& titleOffset, float extraHeight);
  // One title step from current toward goal: halfway, or onto it when
  // immediate or already close.
  static engine::Vector3 TitleStep(const engine::Vector3& current, const engine::Vector3& goal, bool immediate);
};
