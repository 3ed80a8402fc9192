#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"

class Entity;

// What a shoal fish reads of the driver of its shoal, found among its
// parents: the fish of the shoal and the weights of the three flocking rules.
class ShoalDriver {
 public:
  virtual const std::vector<engine::ObjectRef<Entity>>& Flock() const = 0;
  virtual float SeparationWeight() const = 0;
  virtual float AlignmentWeight() const = 0;
  virtual float CohesionWeight() const = 0;

 protected:
  ShoalDriver() = default;
  ShoalDriver(const ShoalDriver&) = default;
  ShoalDriver& operator=(const ShoalDriver&) = default;
  ~ShoalDriver() = default;
};
