/*
 * Adds to an angle each frame and places the object from it; 90 degrees puts it radius units along
 * z.
 */
#include "app/demo/Orbiter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

void Orbiter::Update() {
  angle_ += degreesPerSecond * engine::Time::DeltaTime();
  const float radians = angle_ * engine::Mathf::Deg2Rad;
  GetTransform()->SetPosition(centre + engine::Vector3(std::cos(radians), 0.0f, std::sin(radians)) * radius);
}
