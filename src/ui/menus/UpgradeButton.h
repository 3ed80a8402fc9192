#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Shadow;
class Text;
}  // namespace engine

class UIButtonAnimation;

// One button of the title's upgrade panel: shows an upgrade's level and
// price, and whether it is locked, at its top level or offered for an advert.
class UpgradeButton : public engine::ComponentClone<UpgradeButton> {
 public:
  // Each part not set before the button wakes is found by its child name:
  // "ValueText", "CostText", "AdPanel", "AdEffect", "Lock", "MaxPanel".
  engine::Ref<engine::Text> ValueText;
  engine::Ref<engine::Text> CostText;
  engine::Ref<engine::GameObject> AdPanel;
  engine::Ref<engine::GameObject> AdEffect;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> maxPanel;

  // Raised with the button's upgrade id on every click.
  engine::Action<int> ClickAction;
  // Offered for an advert; lives in memory only.
  bool AdUpgrade = false;
  bool ReachMax = false;

  int UpgradeId() const { return upgradeId; }
  // Whether the button was left clickable.
  bool Init(int id, int price, const std::string& levelText, bool reachMax);
  // Activates the button and overlays the advert offer when one is set.
  void Show();
  void OnClickButton();
  // The press animation and the shadow follow the button's interactable flag.
  void SetInteractable(bool enabled);
  bool Interactable() const;

  void Awake() override;

 private:
  void FindParts();

  int upgradeId = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<UIButtonAnimation> buttonAnimation;
  engine::Ref<engine::Shadow> shadow;
  engine::NotCopied<bool> partsFound{false};
};
