#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

class UpgradeButton;

// The title's upgrade panel: sells the gold, speed and growth upgrades for
// gold at a price that grows with the level, and offers up to two of them for
// a rewarded advert when none can be afforded.
class UpgradeButtons : public engine::ComponentClone<UpgradeButtons> {
 public:
  // Found by the child names "Upgrade1Button" … "Upgrade3Button" when not set.
  engine::Ref<UpgradeButton> Upgrade1Button;
  engine::Ref<UpgradeButton> Upgrade2Button;
  engine::Ref<UpgradeButton> Upgrade3Button;

  // Raised once for every upgrade applied, before its new level is saved.
  engine::Action<> UpgradeAction;

  static constexpr const char* LevelFormat = "Lv{0}";
  static constexpr int GoldPricePerLevel = 100;
  static constexpr int SpeedPricePerLevel = 150;
  static constexpr int GrowthPricePerLevel = 200;

  // Price of the next level of an upgrade (1 gold, 2 speed, 3 growth) at its
  // current level; 0 for any other id.
  static int Price(int id, int level);
  // "Lv" followed by the level.
  static std::string LevelText(int level);

  void Init();
  void Show();
  void ResetAdUpgrades();

  // What a click does: buys with gold, or asks for the advert of an offer.
  void OnUpgradeClicked(int id);
  // While a rewarded advert for an offer is showing, clicks are ignored.
  bool AdPending() const { return adPending; }

  int GoldPrice() const { return goldPrice; }
  int SpeedPrice() const { return speedPrice; }
  int GrowthPrice() const { return growthPrice; }

  void Awake() override;

 private:
  void FindParts();
  void RefreshButtons();
  void OfferAdUpgrades(bool skipOffer);
  void ShowButtons();
  UpgradeButton* ButtonOf(int id) const;
  // Hides the offer's badge, raises UpgradeAction, clears the offer and
  // saves the next level.
  void ApplyUpgrade(int id);
  void OnGoldUpgradeDone(int id);
  void OnAdUpgradeRewarded(int id);

  int goldPrice = 0;
  int speedPrice = 0;
  int growthPrice = 0;
  bool goldEnabled = false;
  bool speedEnabled = false;
  bool growthEnabled = false;
  std::vector<int> adCandidates;
  bool adPending = false;
  engine::NotCopied<bool> partsFound{false};
};
