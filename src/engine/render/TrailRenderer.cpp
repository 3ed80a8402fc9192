/*
 * Keeps a list of the positions its object has passed through, in clock order. Each LateUpdate
 * hands the game time to Sample, which drops aged points from the front and appends the current
 * position at the back; GetBounds encloses that same list.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Points kept without growing the list; a long trail grows it once.
constexpr std::size_t kReservedPoints = 128;

}  // namespace

TrailRenderer::TrailRenderer() { points_.reserve(kReservedPoints); }

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : ComponentClone<TrailRenderer, Renderer>(other), TrailRendererSettings(other) {
  points_.reserve(kReservedPoints);
}

void TrailRenderer::SetTime(float seconds) {
  // NaN and infinity become 0 as well, so the age test in Sample compares with a finite number.
  time_ = (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0f;
  if (time_ == 0.0f) points_.clear();
}

Bounds TrailRenderer::GetBounds() const {
  const Transform* transform = GetTransform();
  Bounds bounds(transform ? transform->Position() : Vector3::Zero(), Vector3::Zero());
  for (const Point& point : points_) bounds.Encapsulate(point.position);
  const float halfWidth = std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * 0.5f;
  // Half the wider end reaches out on each side of the path: widths 1 and 3 add 1.5.
  bounds.extents += Vector3(halfWidth, halfWidth, halfWidth);
  return bounds;
}

void TrailRenderer::LateUpdate() { Sample(Time::GameTime()); }

void TrailRenderer::Sample(float now) {
  const Transform* transform = GetTransform();
  if (!transform) return;
  if (time_ <= 0.0f) {
    points_.clear();
    return;
  }
  // The first point young enough ends the expired run. With a time of 5 at clock 12, a point from
  // 7 goes and one from 7.5 stays.
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& point) { return now - point.time < time_; });
  points_.erase(points_.begin(), expired);
  const Vector3 position = transform->Position();
  if (points_.empty() ||
      Vector3::Distance(points_.back().position, position) >= minVertexDistance_) {
    points_.push_back(Point{position, now});
  }
}

}  // namespace engine
