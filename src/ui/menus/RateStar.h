#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}  // namespace engine

// The scene data of a RateStar, copied whole with it.
struct RateStarSettings {
  engine::Color normalColor = engine::Color(0.82f, 0.86f, 0.92f, 1.0f);
  engine::Color rateColor = engine::Color(1.0f, 0.76f, 0.1f, 1.0f);
  // Shown while the star is not lit; found by the child name "Border" when not set.
  engine::Ref<engine::GameObject> border;
};

// One star of the rate-the-app box: lit in its rate colour, or plain with
// its outline.
class RateStar : public engine::ComponentClone<RateStar>, public RateStarSettings {
 public:
  RateStar() = default;
  RateStar(const RateStar& other) : ComponentClone(other), RateStarSettings(other) {}

  void Rate(bool on);
  bool IsRated() const { return rate; }

  void Awake() override;
  void Start() override;

 private:
  void Paint();

  bool rate = false;
  engine::Ref<engine::Image> starImage;
};
