#pragma once

#include <array>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class GoldInfo;
class ShopItem;
class UIAnimationReverser;

// The gold shop laid over the menus: a row of gold-pack tiles, a reward
// button that pays 100 gold for a rewarded advert watched to the end, and a
// close button; the back key closes it before any screen sees the key.
class ShopPopup : public engine::ComponentClone<ShopPopup> {
 public:
  // Found by the child names "CloseButton", "RewardButton" and "RewardImage" when not set.
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> RewardButton;
  engine::Ref<engine::RectTransform> RewardImage;

  // The gold fly-in from a world position to the gold counter.
  engine::Action<engine::Vector3> GoldAnimAction;
  engine::Action<> ShowAction;
  engine::Action<> HideAction;

  static constexpr int kRewardGold = 100;
  // Gold of the packs by tile index.
  static constexpr std::array<int, 4> Golds{800, 3250, 9000, 24000};

  bool IsOpen() const;
  bool IsClosing() const { return closing; }
  // Opens the popup unless it is already up (or still closing).
  void Show(GoldInfo* goldInfo);
  // Plays the opening backwards and hides the popup half a second later.
  void OnClickCloseButton();
  void OnClickBackButton() { OnClickCloseButton(); }
  // Asks for a rewarded advert; pays only in its reward callback.
  void OnClickRewardButton();
  void SetGoldAnimAction(engine::Action<engine::Vector3> action);
  // The fly-in of every tile whose pack is that amount.
  void ShowGoldAnim(int amount);

  GoldInfo* StoredGoldInfo() const { return goldInfo; }
  const std::vector<engine::Ref<ShopItem>>& Tiles() const { return tiles; }

  void Awake() override;

 private:
  void FindParts();
  void OnRewardEarned();

  std::vector<engine::Ref<ShopItem>> tiles;
  engine::Ref<UIAnimationReverser> reverser;
  engine::Ref<GoldInfo> goldInfo;
  bool closing = false;
  engine::NotCopied<bool> partsFound{false};
};
