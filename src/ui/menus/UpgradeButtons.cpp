/*
 * Runs the panel of three upgrades, with ids 1, 2 and 3 for gold, speed and growth. Init prices
 * the upgrades, sets up the buttons and may draw advert offers; Show puts the result on screen. A
 * click comes back through ClickAction and either spends gold or starts an advert, and both ways
 * end in ApplyUpgrade, a refresh, the offer step and ShowButtons. Levels are kept by
 * PlayerPrefsManager, while the prices and enabled flags are rebuilt by RefreshButtons, which must
 * run before OfferAdUpgrades reads those flags.
 */
#include "ui/menus/UpgradeButtons.h"

#include "data/PlayerPrefsManager.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "services/AdManager.h"
#include "ui/menus/UpgradeButton.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

int LevelOf(int id) {
  switch (id) {
    case 1:
      return PlayerPrefsManager::GoldUpgradeLevel();
    case 2:
      return PlayerPrefsManager::SpeedUpgradeLevel();
    case 3:
      return PlayerPrefsManager::GrowthUpgradeLevel();
    default:
      return 0;
  }
}

void SaveLevel(int id, int level) {
  switch (id) {
    case 1:
      PlayerPrefsManager::SetGoldUpgradeLevel(level);
      break;
    case 2:
      PlayerPrefsManager::SetSpeedUpgradeLevel(level);
      break;
    case 3:
      PlayerPrefsManager::SetGrowthUpgradeLevel(level);
      break;
    default:
      break;
  }
}

}  // namespace

// The price is linear in the current level: speed at level 4 costs 4 * 150 = 600, and a level of 0
// costs nothing.
int UpgradeButtons::Price(int id, int level) {
  switch (id) {
    case 1:
      return level * GoldPricePerLevel;
    case 2:
      return level * SpeedPricePerLevel;
    case 3:
      return level * GrowthPricePerLevel;
    default:
      return 0;
  }
}

std::string UpgradeButtons::LevelText(int level) { return "Lv" + std::to_string(level); }

void UpgradeButtons::Awake() { FindParts(); }

void UpgradeButtons::FindParts() {
  if (partsFound) return;
  partsFound = true;
  const engine::GameObject& root = *GetGameObject();
  if (Upgrade1Button == nullptr) Upgrade1Button = ChildLookup::Find<UpgradeButton>(root, "Upgrade1Button");
  if (Upgrade2Button == nullptr) Upgrade2Button = ChildLookup::Find<UpgradeButton>(root, "Upgrade2Button");
  if (Upgrade3Button == nullptr) Upgrade3Button = ChildLookup::Find<UpgradeButton>(root, "Upgrade3Button");
  for (UpgradeButton* button : {Upgrade1Button.Get(), Upgrade2Button.Get(), Upgrade3Button.Get()}) {
    if (button != nullptr) Listen(button->ClickAction, [this](int id) { OnUpgradeClicked(id); });
  }
}

UpgradeButton* UpgradeButtons::ButtonOf(int id) const {
  switch (id) {
    case 1:
      return Upgrade1Button;
    case 2:
      return Upgrade2Button;
    case 3:
      return Upgrade3Button;
    default:
      return nullptr;
  }
}

void UpgradeButtons::Init() {
  FindParts();
  RefreshButtons();
  OfferAdUpgrades(false);
}

void UpgradeButtons::Show() {
  FindParts();
  ShowButtons();
}

// Clears the flags only; a badge already on screen stays until the next Init of its button hides
// it.
void UpgradeButtons::ResetAdUpgrades() {
  FindParts();
  for (int id = 1; id <= 3; ++id) {
    if (UpgradeButton* button = ButtonOf(id)) button->AdUpgrade = false;
  }
}

void UpgradeButtons::RefreshButtons() {
  // Both arrays are indexed by id - 1, so their order must match the ids used in LevelOf, Price
  // and ButtonOf.
  bool* enabled[] = {&goldEnabled, &speedEnabled, &growthEnabled};
  int* prices[] = {&goldPrice, &speedPrice, &growthPrice};
  for (int id = 1; id <= 3; ++id) {
    const int level = LevelOf(id);
    *prices[id - 1] = Price(id, level);
    UpgradeButton* button = ButtonOf(id);
    *enabled[id - 1] = button != nullptr &&
                       button->Init(id, *prices[id - 1], LevelText(level), level >= PlayerPrefsManager::MaxUpgradeLevel);
  }
}

void UpgradeButtons::OfferAdUpgrades(bool skipOffer) {
  // A button that still holds an offer reports itself enabled from its Init, so a refresh keeps
  // the offers already made instead of drawing more.
  if (goldEnabled || speedEnabled || growthEnabled) return;
  adCandidates.clear();
  if (skipOffer) return;
  for (int id = 1; id <= 3; ++id) {
    const UpgradeButton* button = ButtonOf(id);
    if (button != nullptr && !button->ReachMax) adCandidates.push_back(id);
  }
  // Draws without repeats by erasing each pick: from {1, 2, 3}, index 1 offers upgrade 2 and
  // leaves {1, 3}, then index 1 offers upgrade 3. With one candidate the loop ends after a single
  // pick.
  for (int pick = 0; pick < 2 && !adCandidates.empty(); ++pick) {
    const int index = engine::Random::Range(0, static_cast<int>(adCandidates.size()));
    // ButtonOf cannot give null here, since only ids with a button were added to the candidates.
    ButtonOf(adCandidates[static_cast<std::size_t>(index)])->AdUpgrade = true;
    adCandidates.erase(adCandidates.begin() + index);
  }
}

void UpgradeButtons::ShowButtons() {
  for (int id = 1; id <= 3; ++id) {
    if (UpgradeButton* button = ButtonOf(id)) button->Show();
  }
}

void UpgradeButtons::OnUpgradeClicked(int id) {
  UpgradeButton* button = ButtonOf(id);
  if (button == nullptr || adPending) return;
  // The visible badge decides between advert and gold, not the AdUpgrade flag, so the click does
  // what the player sees.
  const engine::GameObject* adPanel = button->AdPanel;
  if (adPanel != nullptr && adPanel->ActiveSelf()) {
    // The reward names the upgrade it pays for, so a later click cannot
    // redirect it; the close (always first) ends the wait.
    adPending = true;
    // The callbacks may run after the panel is gone, so they hold an ObjectRef and do nothing once
    // it yields null.
    const engine::ObjectRef<UpgradeButtons> self(this);
    AdManager::ShowRewardedAd(
        [self, id] {
          if (UpgradeButtons* panel = self.Get()) panel->OnAdUpgradeRewarded(id);
        },
        [self] {
          if (UpgradeButtons* panel = self.Get()) panel->adPending = false;
        });
    return;
  }
  // Price and gold are read afresh, because either may have changed since the button was last set
  // up. With 500 gold, the gold upgrade at level 3 costs 300, leaving 200 and a next price of 400.
  const int price = Price(id, LevelOf(id));
  if (PlayerPrefsManager::Gold() < price || button->ReachMax) return;
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() - price);
  OnGoldUpgradeDone(id);
}

void UpgradeButtons::OnGoldUpgradeDone(int id) {
  ApplyUpgrade(id);
  RefreshButtons();
  OfferAdUpgrades(false);
  ShowButtons();
}

void UpgradeButtons::OnAdUpgradeRewarded(int id) {
  ApplyUpgrade(id);
  RefreshButtons();
  // Passing true means an upgrade paid for by an advert is not followed at once by newly drawn
  // offers.
  OfferAdUpgrades(true);
  ShowButtons();
}

void UpgradeButtons::ApplyUpgrade(int id) {
  UpgradeButton* button = ButtonOf(id);
  if (button == nullptr) return;
  if (button->AdPanel != nullptr) button->AdPanel->SetActive(false);
  UpgradeAction.Invoke();
  button->AdUpgrade = false;
  // The top level is kept out earlier: OnUpgradeClicked refuses gold at ReachMax, and
  // OfferAdUpgrades leaves such buttons out.
  SaveLevel(id, LevelOf(id) + 1);
}
