#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RateStar;

// The star box of the rate-the-app screen: five stars to tap, a submit
// button that waits for a star, and a not-now button.
class RateAppBox : public engine::ComponentClone<RateAppBox> {
 public:
  // Found by the child names "NotNowButton", "SubmitButton", "SubmitText" and
  // "Star1" .. "Star5" (each a star with its button) when not set.
  engine::Ref<engine::Button> notNowButton;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Text> submitText;
  std::vector<engine::Ref<RateStar>> rateStars;
  std::vector<engine::Ref<engine::Button>> rateStarButtons;

  // The rating on submit.
  engine::Action<int> SubmitAction;
  engine::Action<> CloseAction;

  static constexpr int kStarCount = 5;
  static constexpr float kDisabledTextAlpha = 0.33f;

  // Opens with no star lit; onNotNow runs if the player declines.
  void Show(engine::Action<> onNotNow);
  void OnClickSubmitButton();
  void OnClickNotNowButton();
  void OnClickBackButton();

  // Lights the first n stars and lets submit be pressed once n is not 0.
  void SetRating(int n);
  // The lit stars counted from the first up to the first one not lit.
  int Rating() const;

  void Awake() override;
  void Start() override;

 private:
  void SetSubmitEnabled(bool on);
  void Close();

  engine::Action<> notNowAction;
};
