/*
 * Start averages the centres of the child renderers' bounds into a fixed world point, and Update
 * turns the object about that point by two small rotations per frame, scaled by the frame time.
 */
#include "ui/toolkit/RotateMe.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kUpDegreesPerSecond = 10.0f;
constexpr float kForwardDegreesPerSecond = 15.0f;

}  // namespace

void RotateMe::Start() {
  std::vector<engine::Renderer*> renderers;
  GetComponentsInChildren(renderers);
  if (renderers.empty()) {
    // No parts to centre on: the object turns about itself.
    pivot = GetTransform()->Position();
    return;
  }
  pivot = engine::Vector3::Zero();
  for (const engine::Renderer* renderer : renderers) pivot += renderer->GetBounds().center;
  // Centres at x = 1 and x = 3 give x = 2; the early return above keeps the count from being 0.
  pivot /= static_cast<float>(renderers.size());
}

void RotateMe::Update() {
  const float t = engine::Time::DeltaTime();
  engine::Transform* transform = GetTransform();
  transform->RotateAround(pivot, engine::Vector3::Up(), kUpDegreesPerSecond * t);
  transform->RotateAround(pivot, engine::Vector3::Forward(), kForwardDegreesPerSecond * t);
}
