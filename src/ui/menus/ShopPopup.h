#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"

// The gold shop popup over the screens: its one offer pays 100 gold for a
// rewarded advert watched to the end; the back key closes it first.
class ShopPopup : public engine::ComponentClone<ShopPopup> {
 public:
  engine::Action<> ShowAction;
  engine::Action<> HideAction;
  // Raised after the offer paid, with the new saved gold.
  engine::Action<int> GoldAction;

  static constexpr int kRewardGold = 100;

  bool IsOpen() const;
  void Show();
  void Hide();
  void OnClickBackButton() { Hide(); }

  // Asks for a rewarded advert; pays only in its reward callback.
  void OnClickWatchButton();

  // Its "CloseButton" closes it and its "WatchButton" makes the offer.
  void Awake() override;
};
