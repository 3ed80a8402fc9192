#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The scene data of a TrailRenderer, copied whole with it.
struct TrailRendererSettings {
  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float minVertexDistance_ = 0.1f;
};

// A ribbon that follows its object: the positions it passed through in the
// last Time() seconds, drawn from StartWidth at the object to EndWidth at the
// oldest point. A time of 0 keeps no points, which hides the trail.
class TrailRenderer : public ComponentClone<TrailRenderer, Renderer>, protected TrailRendererSettings {
 public:
  struct Point {
    Vector3 position;
    // Game time when the object was there.
    float time = 0.0f;
  };

  TrailRenderer();
  // A copy takes the settings, not the points.
  TrailRenderer(const TrailRenderer& other);

  float Time() const { return time_; }
  // Negative times are raised to 0.
  void SetTime(float seconds);
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  // A new point is added once the object has moved this far from the last one.
  float MinVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }

  // Oldest first.
  const std::vector<Point>& Points() const { return points_; }
  int PositionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }

  Bounds GetBounds() const override;

  // Samples the object's position after the frame's movement.
  void LateUpdate() override;
  // Records the point for the given game time (the frame step passes the clock).
  void Sample(float now);

 private:
  std::vector<Point> points_;
};

}  // namespace engine
