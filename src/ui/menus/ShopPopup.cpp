/*
 * Runs the gold shop's opening, its delayed closing and the payout for a watched advert. Parts and
 * tiles are gathered once, by whichever of Awake, Show, SetGoldAnimAction or ShowGoldAnim comes
 * first. The closing flag is raised by the close button and cleared by the next Show; while it is
 * up, both buttons are ignored.
 */
#include "ui/menus/ShopPopup.h"

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/AdManager.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/ShopItem.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIAnimationReverser.h"

namespace {

// Walks the tree depth first, an object before its children, so the tiles come out in hierarchy
// order. Inactive objects are visited too.
void CollectTiles(const engine::GameObject& object, std::vector<engine::Ref<ShopItem>>& tiles) {
  if (auto* tile = object.GetComponent<ShopItem>()) tiles.emplace_back(tile);
  const engine::Transform* transform = object.GetTransform();
  for (int i = 0, n = transform->ChildCount(); i < n; ++i) CollectTiles(*transform->GetChild(i)->GetGameObject(), tiles);
}

}  // namespace

void ShopPopup::Awake() { FindParts(); }

void ShopPopup::FindParts() {
  if (partsFound) return;
  partsFound = true;
  const engine::GameObject& root = *GetGameObject();
  if (CloseButton == nullptr) CloseButton = ChildLookup::Find<engine::Button>(root, "CloseButton");
  if (RewardButton == nullptr) RewardButton = ChildLookup::Find<engine::Button>(root, "RewardButton");
  if (RewardImage == nullptr) RewardImage = ChildLookup::Find<engine::RectTransform>(root, "RewardImage");
  tiles.clear();
  CollectTiles(root, tiles);
  reverser = GetGameObject()->GetComponent<UIAnimationReverser>();
  if (CloseButton != nullptr) Listen(CloseButton->onClick, [this] { OnClickCloseButton(); });
  if (RewardButton != nullptr) Listen(RewardButton->onClick, [this] { OnClickRewardButton(); });
}

bool ShopPopup::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }

void ShopPopup::Show(GoldInfo* shownGoldInfo) {
  FindParts();
  // The object stays active until the delayed hide has run, so this one test covers both an open
  // popup and one that is still closing.
  if (GetGameObject()->ActiveSelf()) return;
  // A hide still waiting from an earlier close would switch the reopened popup off again.
  StopAllSequences();
  if (reverser != nullptr) reverser->StopAnimation();
  closing = false;
  GetGameObject()->SetActive(true);
  goldInfo = shownGoldInfo;
  ShowAction.Invoke();
}

void ShopPopup::OnClickCloseButton() {
  if (closing || !GetGameObject()->ActiveSelf()) return;
  closing = true;
  if (reverser != nullptr) reverser->StartAnimation();
  SequenceUtil::SetActiveDelayed(this, GetGameObject(), false, 0.5f, false);
  HideAction.Invoke();
}

void ShopPopup::OnClickRewardButton() {
  if (closing) return;
  // The advert's callback may run after the popup is destroyed, so it holds this reference and not
  // a bare pointer.
  const engine::ObjectRef<ShopPopup> self(this);
  AdManager::ShowRewardedAd(
      [self] {
        if (ShopPopup* popup = self.Get()) {
          popup->OnRewardEarned();
        } else {
          // The gold is earned even when the popup went away meanwhile.
          PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + kRewardGold);
        }
      },
      nullptr);
}

void ShopPopup::OnRewardEarned() {
  // The gold is saved before the animation is asked for, so a missing image costs the fly-in and
  // not the reward.
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + kRewardGold);
  if (RewardImage != nullptr) GoldAnimAction.Invoke(RewardImage->GetTransform()->Position());
}

void ShopPopup::SetGoldAnimAction(engine::Action<engine::Vector3> action) {
  // The tiles must be collected first, or the loop below would find none to pass the action to.
  FindParts();
  GoldAnimAction = action;
  for (const engine::Ref<ShopItem>& tile : tiles) {
    if (tile != nullptr) tile->ShowGoldAnimAction = action;
  }
}

void ShopPopup::ShowGoldAnim(int amount) {
  FindParts();
  for (const engine::Ref<ShopItem>& tile : tiles) {
    // Tiles are matched by pack size, not by index: 3250 plays the tile whose index is 1.
    if (tile != nullptr && tile->Gold() == amount) tile->ShowGoldAnim();
  }
}
