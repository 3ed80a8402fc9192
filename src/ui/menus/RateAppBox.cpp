/*
 * Turns taps on a row of stars into a rating and reports submit, decline and close through
 * actions. Awake finds the parts and ties each star button to its rating, and SetRating updates
 * the stars and the submit button together. The rating has no field of its own: Rating reads it
 * back from the stars. Declining and the back key both end in Close.
 */
#include "ui/menus/RateAppBox.h"

#include <string>
#include <utility>

#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/menus/RateStar.h"
#include "ui/toolkit/ChildLookup.h"

void RateAppBox::Awake() {
  const engine::GameObject& root = *GetGameObject();
  if (notNowButton == nullptr) notNowButton = ChildLookup::Find<engine::Button>(root, "NotNowButton");
  if (submitButton == nullptr) submitButton = ChildLookup::Find<engine::Button>(root, "SubmitButton");
  if (submitText == nullptr) submitText = ChildLookup::Find<engine::Text>(root, "SubmitText");
  if (rateStars.empty()) {
    for (int i = 1; i <= kStarCount; ++i) {
      engine::GameObject* star = ChildLookup::FindObject(root, "Star" + std::to_string(i));
      if (star == nullptr) continue;
      rateStars.emplace_back(star->GetComponent<RateStar>());
      rateStarButtons.emplace_back(star->GetComponent<engine::Button>());
    }
  }
  for (std::size_t i = 0; i < rateStarButtons.size(); ++i) {
    if (rateStarButtons[i] == nullptr) continue;
    // Index 0 stands for rating 1. The lambda captures this constant by value, since i moves on
    // with the loop.
    const int rating = static_cast<int>(i) + 1;
    Listen(rateStarButtons[i]->onClick, [this, rating] { SetRating(rating); });
  }
  if (notNowButton != nullptr) Listen(notNowButton->onClick, [this] { OnClickNotNowButton(); });
  if (submitButton != nullptr) Listen(submitButton->onClick, [this] { OnClickSubmitButton(); });
}

void RateAppBox::Start() { SetSubmitEnabled(Rating() != 0); }

void RateAppBox::SetSubmitEnabled(bool on) {
  if (submitButton != nullptr) submitButton->SetInteractable(on);
  if (submitText != nullptr) {
    engine::Color color = submitText->GetColor();
    color.a = on ? 1.0f : kDisabledTextAlpha;
    submitText->SetColor(color);
  }
}

void RateAppBox::SetRating(int n) {
  SetSubmitEnabled(n != 0);
  for (std::size_t i = 0; i < rateStars.size(); ++i) {
    // With n = 3, indices 0 to 2 are lit and the rest put out, so tapping a lower star also clears
    // the higher ones.
    if (rateStars[i] != nullptr) rateStars[i]->Rate(static_cast<int>(i) < n);
  }
}

int RateAppBox::Rating() const {
  int rating = 0;
  for (const RateStar* star : rateStars) {
    if (star == nullptr || !star->IsRated()) break;
    ++rating;
  }
  return rating;
}

void RateAppBox::Show(engine::Action<> onNotNow) {
  notNowAction = std::move(onNotNow);
  GetGameObject()->SetActive(true);
  SetRating(0);
}

void RateAppBox::OnClickSubmitButton() {
  // The flag is set before the listeners run, whatever the rating.
  PlayerPrefsManager::SetRateApp(true);
  SubmitAction.Invoke(Rating());
}

void RateAppBox::OnClickNotNowButton() {
  // Invokes a local copy, so a handler that calls Show may replace notNowAction while the action
  // is running.
  const engine::Action<> action = notNowAction;
  action.Invoke();
  Close();
}

void RateAppBox::OnClickBackButton() { Close(); }

void RateAppBox::Close() {
  GetGameObject()->SetActive(false);
  CloseAction.Invoke();
}
