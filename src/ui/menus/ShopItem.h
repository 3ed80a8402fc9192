#pragma once

#include "engine/core/Action.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// One gold-pack tile of the shop popup: its pack size comes from its index
// in the shop's table, and its coins fly to the gold counter from its image.
class ShopItem : public engine::ComponentClone<ShopItem> {
 public:
  // Position of the tile's pack in ShopPopup::Golds (0 … 3).
  int index = 0;
  // Found by the child names "BuyButton", "GoldImage" and "PriceText" when not set.
  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::RectTransform> goldImage;
  engine::Ref<engine::Text> priceText;

  engine::Action<engine::Vector3> ShowGoldAnimAction;

  // The tile's pack size: the table's entry at index; 0 for an index
  // outside the table.
  int Gold() const;
  // The fly-in from the tile's gold image.
  void ShowGoldAnim();

  void Awake() override;

 private:
  void FindParts();

  engine::NotCopied<bool> partsFound{false};
};
