/*
 * Turns the object by rate times frame time and reports the summed turns at quit.
 */
#include "app/demo/Spinner.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/Transform.h"

void Spinner::Update() {
  const float step = degreesPerSecond * engine::Time::DeltaTime();
  turnedDegrees_ += step;
  GetTransform()->Rotate(engine::Vector3::Up(), step);
}

void Spinner::OnApplicationQuit() {
  char turns[32];
  // A total of 450 degrees is reported as "1.25".
  std::snprintf(turns, sizeof turns, "%.2f", turnedDegrees_ / 360.0f);
  engine::Summary::Set("spinner_turns", turns);
}
