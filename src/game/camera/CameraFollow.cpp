#include "game/camera/CameraFollow.h"

#include "engine/math/Mathf.h"

namespace {

// How far ahead of the player the title view sits, along its heading.
constexpr float kTitleLead = 0.3f;
// Closer than this the title move stops easing and lands on its goal.
constexpr float kTitleSnapDistance = 0.1f;

}  // namespace

engine::Vector3 CameraFollow::ChasePosition(const engine::Vector3& current, const engine::Vector3& playerPosition,
                                            const engine::Vector3& playerScale, const engine::Vector3& moveDirection,
                                            float dt, const Edges& edges, engine::Vector2 screenSize) {
  const engine::Vector3& p = playerPosition;
  const engine::Vector3& s = playerScale;
  const engine::Vector3& d = moveDirection;

  // Look ahead: far along the heading, and a little against a vertical one.
  const float k = d.y > 0.0f ? -5.0f : -2.5f;
  const engine::Vector3 lookAhead(d.x * s.x * 10.0f, d.y * s.y * k, 0.0f);
  const engine::Vector3 goal = p + lookAhead * engine::Mathf::Min(1.0f, 2.0f * dt);

  // Fast horizontal, slow vertical easing.
  float x = current.x + (goal.x - current.x) * engine::Mathf::Min(1.0f, 10.0f * dt);
  float y = current.y + (goal.y - current.y) * engine::Mathf::Min(1.0f, 2.0f * dt);

  const float w = screenSize.x / 2.0f;
  const float h = screenSize.y / 2.0f;
  if (x - w < edges.left) x = edges.left + w;
  if (x + w > edges.right) x = edges.right - w;
  if (y - h < edges.bottom) y = edges.bottom + h;
  if (y + h > edges.top) y = edges.top - h;
  return {x, y, goal.z};
}

engine::Vector3 CameraFollow::TitleGoal(const engine::Vector3& playerPosition, const engine::Vector3& moveDirection,
                                        const engine::Vector3& titleOffset, float extraHeight) {
  const float sign = moveDirection.x >= 0.0f ? 1.0f : -1.0f;
  return playerPosition + titleOffset + engine::Vector3(kTitleLead * sign, extraHeight, 0.0f);
}

engine::Vector3 CameraFollow::TitleStep(const engine::Vector3& current, const engine::Vector3& goal, bool immediate) {
  if (!immediate && engine::Vector3::Distance(current, goal) > kTitleSnapDistance) return (current + goal) / 2.0f;
  return goal;
}
