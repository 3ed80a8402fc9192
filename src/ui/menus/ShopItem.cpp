/*
 * Resolves one tile's child parts, reads its pack size from ShopPopup's table and raises the coin
 * fly-in from the tile's image. Awake or ShowGoldAnim does the lookup, whichever runs first, and
 * the action raised is the one ShopPopup hands to its tiles.
 */
#include "ui/menus/ShopItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/ShopPopup.h"
#include "ui/toolkit/ChildLookup.h"

void ShopItem::Awake() { FindParts(); }

void ShopItem::FindParts() {
  if (partsFound) return;
  // Set before the lookups, so a second call cannot add another click listener.
  partsFound = true;
  const engine::GameObject& root = *GetGameObject();
  if (BuyButton == nullptr) BuyButton = ChildLookup::Find<engine::Button>(root, "BuyButton");
  if (goldImage == nullptr) goldImage = ChildLookup::Find<engine::RectTransform>(root, "GoldImage");
  if (priceText == nullptr) priceText = ChildLookup::Find<engine::Text>(root, "PriceText");
  if (Gold() == 0) {
    engine::Log::Error("ShopItem: \"" + root.Name() + "\" has index " + std::to_string(index) +
                       ", outside the gold table");
  }
  // The packs are shown, not sold: the game takes no payments.
  if (BuyButton != nullptr) Listen(BuyButton->onClick, [] {});
}

int ShopItem::Gold() const {
  // The bound follows the table's length: index 2 gives 9000, while -1 and 4 both give 0.
  if (index < 0 || index >= static_cast<int>(ShopPopup::Golds.size())) return 0;
  return ShopPopup::Golds[static_cast<std::size_t>(index)];
}

void ShopItem::ShowGoldAnim() {
  FindParts();
  if (goldImage != nullptr) ShowGoldAnimAction.Invoke(goldImage->GetTransform()->Position());
}
