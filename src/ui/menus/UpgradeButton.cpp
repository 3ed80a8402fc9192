/*
 * Fills and gates a single upgrade button. Init writes the texts and settles on one of three
 * states (top level, too expensive, buyable); Show then activates the object and lays an advert
 * offer over that state. The order matters, because Init hides the offer's badge and only Show
 * brings it back. Clicks are not judged here: they go out through ClickAction with the id that
 * Init stored.
 */
#include "ui/menus/UpgradeButton.h"

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIButtonAnimation.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void UpgradeButton::Awake() { FindParts(); }

void UpgradeButton::FindParts() {
  // The panel may set a button up before the button first wakes.
  if (partsFound) return;
  // Set before the lookups, so a missing child is not searched for again and the click listener is
  // added once; a second one would raise ClickAction twice per click.
  partsFound = true;
  const engine::GameObject& root = *GetGameObject();
  if (ValueText == nullptr) ValueText = ChildLookup::Find<engine::Text>(root, "ValueText");
  if (CostText == nullptr) CostText = ChildLookup::Find<engine::Text>(root, "CostText");
  if (AdPanel == nullptr) AdPanel = ChildLookup::FindObject(root, "AdPanel");
  if (AdEffect == nullptr) AdEffect = ChildLookup::FindObject(root, "AdEffect");
  if (Lock == nullptr) Lock = ChildLookup::FindObject(root, "Lock");
  if (maxPanel == nullptr) maxPanel = ChildLookup::FindObject(root, "MaxPanel");
  button = GetGameObject()->GetComponent<engine::Button>();
  buttonAnimation = GetGameObject()->GetComponent<UIButtonAnimation>();
  shadow = GetGameObject()->GetComponent<engine::Shadow>();
  if (button != nullptr) Listen(button->onClick, [this] { OnClickButton(); });
}

bool UpgradeButton::Init(int id, int price, const std::string& levelText, bool reachMax) {
  FindParts();
  upgradeId = id;
  if (CostText != nullptr) CostText->SetText(std::to_string(price));
  if (ValueText != nullptr) ValueText->SetText(levelText);
  ReachMax = reachMax;
  SetShown(AdPanel, false);
  SetShown(maxPanel, false);
  SetShown(Lock, false);
  bool enabled = true;
  if (reachMax) {
    SetShown(maxPanel, true);
    enabled = false;
  } else if (PlayerPrefsManager::Gold() < price && !AdUpgrade) {
    // The comparison is strict: with 250 gold a price of 300 locks the button, while a price of
    // 250 leaves it buyable. A button on offer skips the lock however little gold there is.
    SetShown(Lock, true);
    enabled = false;
  }
  SetInteractable(enabled);
  return enabled;
}

void UpgradeButton::Show() {
  FindParts();
  GetGameObject()->SetActive(true);
  SetShown(AdEffect, false);
  if (!AdUpgrade) return;
  SetShown(Lock, false);
  SetShown(AdPanel, true);
  if (AdEffect != nullptr) SequenceUtil::SetActiveDelayed(this, AdEffect, true, 1.0f, false);
  // Init may have disabled the button for lack of gold before the offer was drawn, so it is made
  // clickable again.
  SetInteractable(true);
}

void UpgradeButton::OnClickButton() { ClickAction.Invoke(upgradeId); }

void UpgradeButton::SetInteractable(bool enabled) {
  if (button != nullptr) button->SetInteractable(enabled);
  if (buttonAnimation != nullptr) buttonAnimation->SetEnabled(enabled);
  if (shadow != nullptr) shadow->SetEnabled(enabled);
}

// Without a Button component there is nothing to disable, so the answer is true.
bool UpgradeButton::Interactable() const { return button == nullptr || button->Interactable(); }
