#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class UIMoveAnimation;
class UINumberAnimation;

// The scene data of a GoldInfo, copied whole with it.
struct GoldInfoSettings {
  // The gold number; found on the child "GoldText" when not set.
  engine::Ref<UINumberAnimation> goldText;
  // The coin icon that flying coins aim at; child "GoldPos" when not set.
  engine::Ref<engine::RectTransform> goldPos;
  // The sparkle of arriving coins; child "GoldSparkle" when not set.
  engine::Ref<engine::ParticleSystem> goldEffect;
  // Opens the gold shop; child "BuyButton" when not set.
  engine::Ref<engine::Button> buyButton;
};

// The gold counter of the menu screens: the gold owned, a buy button for the
// gold shop and a sparkle; flying coins aim at its coin, and it counts up to
// the saved gold when they land. It slides in on Show and out on Hide.
class GoldInfo : public engine::ComponentClone<GoldInfo>, public GoldInfoSettings {
 public:
  GoldInfo() = default;
  GoldInfo(const GoldInfo& o) : ComponentClone<GoldInfo>(o), GoldInfoSettings(o) {}

  // Every frame, with the world position of goldPos.
  engine::Action<const engine::Vector3&> UpdateGoldPosAction;
  engine::Action<> PlayAnimAction;
  // When the fly-in ends; the counter adds its own handler that stops the sparkle.
  engine::Action<> StopAnimAction;
  engine::Action<GoldInfo&> BuyButtonAction;
  engine::Action<> ActivateAction;
  // When the hide slide has finished.
  engine::Action<> DeactivateAction;

  void Init() { InitText(); }
  // The saved gold at once, without counting.
  void InitText();
  // Counts up to the saved gold and plays the sparkle.
  void UpdateText();
  void Show();
  // Slides out, then deactivates; nothing while already inactive.
  void Hide();
  void OnClickBuyButton() { BuyButtonAction.Invoke(*this); }
  engine::RectTransform* GetGoldPosRef() const { return goldPos; }
  engine::Vector3 GetGoldPos() const;
  void UpdatePos();

  void Awake() override;
  void Update() override { UpdatePos(); }

 private:
  void RebuildLayout();

  engine::Ref<engine::RectTransform> panelRect;
  engine::Ref<UIMoveAnimation> moveAnimation;
};
