/*
 * Runs the view that shows models and effects alongside the menus: the gold counter's model, the
 * planet, the new shark, the gift box grid and the blind behind them. Init puts it back to a bare
 * state, and the Show methods then switch on what a screen needs, so Init has to come first. The
 * blind fades out over time, tracked by blindHiding, and gold effects are borrowed from a pool and
 * returned in Init.
 */
#include "game/scenes/OrthoView.h"

#include <algorithm>
#include <utility>

#include "common/ObjectManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/NewShark.h"
#include "game/scenes/Planet.h"
#include "ui/menus/GiftBoxGrid.h"
#include "ui/hud/GoldEffect.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIFadeAnimation.h"

void OrthoView::Awake() {
  engine::GameObject& self = *GetGameObject();
  if (goldModel != nullptr) goldAnimation = goldModel->GetComponent<engine::Animation>();
  giftBox = ChildLookup::FindObject(self, "Gift_Box");
  circle = ChildLookup::FindObject(self, "Circle");
  expParticle = ChildLookup::FindObject(self, "EXP_Particle");
  uiRoot = ChildLookup::FindObject(self, "UI");
  godRays = ChildLookup::FindObject(self, "Main_GodRays");
  // The planet is given the lower camera here, before the map view is shown.
  if (auto* planet = Planet != nullptr ? Planet->GetComponent<::Planet>() : nullptr) planet->Cam = LowerCamera;
  goldEffects.reserve(8);
  // Fills the pool ahead of time, so the first gold effects needn't be created in the middle of
  // play.
  if (goldEffectTemplate != nullptr) ObjectManager::Reserve(goldEffectTemplate, kGoldEffectReserve);
  if (blind != nullptr && blind->repeatNum == 0) {
    // A fade that goes back and forth without end never runs the end action
    // that switches the blind off, so HideBlind would never finish.
    engine::Log::Warning("OrthoView: the blind's fade has repeatNum 0; using 1");
    blind->repeatNum = 1;
  }
}

// Accepts null, so callers can pass optional scene objects without a check of their own.
void OrthoView::SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void OrthoView::Init() {
  SetShown(gold, false);
  if (goldAnimation != nullptr) goldAnimation->Stop();
  SetShown(giftBox, false);
  SetShown(circle, false);
  SetShown(Planet, false);
  SetShown(expParticle, false);
  if (UpperCamera != nullptr) SetShown(UpperCamera->GetGameObject(), false);
  if (newShark != nullptr) SetShown(newShark->GetGameObject(), false);
  SetShown(godRays, false);
  SetShown(uiRoot, true);
  if (blind != nullptr) SetShown(blind->GetGameObject(), false);
  // The blind has just been switched off directly, so no fade-out counts as running; a leftover
  // flag would mislead the next ShowBlind.
  blindHiding = false;
  // An effect that has landed went back to the pool by itself; giving it back
  // again would list it twice and hand it out twice.
  for (const auto& effect : goldEffects) {
    // Get gives null for an effect that has been destroyed; such an entry is just dropped when the
    // list is cleared.
    engine::GameObject* object = effect.Get();
    if (object != nullptr && !ObjectManager::IsWaiting(object)) ObjectManager::Push(object);
  }
  goldEffects.clear();
}

void OrthoView::Hide() { GetGameObject()->SetActive(false); }

void OrthoView::HideBubbleEffect() { SetShown(bubbleEffect, false); }

void OrthoView::ShowTitleView() {
  GetGameObject()->SetActive(true);
  SetShown(bubbleEffect, true);
  SetShown(godRays, true);
}

void OrthoView::ShowMapView() {
  // A planet with its component is opened through Show; a bare object can only be switched on.
  if (auto* planet = Planet != nullptr ? Planet->GetComponent<::Planet>() : nullptr) {
    planet->Show();
  } else {
    SetShown(Planet, true);
  }
  SetShown(godRays, true);
  ShowBlind(kDefaultBlindAlpha);
}

void OrthoView::HideEarth() {
  SetShown(Planet, false);
  HideBlind();
}

void OrthoView::ShowGiftBoxView(int gold) {
  GetGameObject()->SetActive(true);
  if (giftBoxGrid == nullptr) return;
  if (auto* grid = giftBoxGrid->GetComponent<GiftBoxGrid>()) {
    grid->Show(gold);
  } else {
    giftBoxGrid->SetActive(true);
  }
}

void OrthoView::HideGiftBoxGrid() { SetShown(giftBoxGrid, false); }

void OrthoView::ShowNewShark(int characterId, int gauge) {
  GetGameObject()->SetActive(true);
  if (newShark != nullptr) newShark->Show(characterId, gauge);
}

void OrthoView::StartRiseNewSharkGauge(engine::Action<> onEnd) {
  if (newShark != nullptr) newShark->StartRiseGauge(std::move(onEnd));
}

void OrthoView::ShowNewSharkBackEffect() {
  // Sets the alpha directly, without a fade, and doesn't switch the blind on.
  ChangeBlindAlpha(kDefaultBlindAlpha);
  if (newShark != nullptr) newShark->ShowEffect();
}

void OrthoView::InitNewSharkPosY(float y) {
  if (newShark != nullptr) newShark->InitPosY(y);
}

void OrthoView::HideNewShark() {
  if (newShark != nullptr) SetShown(newShark->GetGameObject(), false);
}

void OrthoView::ShowBlind(float alpha) {
  if (blind == nullptr) return;
  // Stored before the blind is switched on or its animation restarted, so the fade that follows
  // works with the new value.
  blind->fadeOutValue = alpha;
  engine::GameObject* object = blind->GetGameObject();
  if (blindHiding && object->ActiveSelf()) {
    // Still on while it fades out: switching it on changes nothing, and the
    // fade-out would end by switching it off.
    blindHiding = false;
    blind->StartAnimation(false, false, nullptr);
    return;
  }
  blindHiding = false;
  object->SetActive(true);
}

void OrthoView::HideBlind() {
  // Leaves early when the blind, or a parent such as this view, is off, so no fade is started on
  // an object that isn't active.
  if (blind == nullptr || !blind->GetGameObject()->ActiveInHierarchy()) return;
  blindHiding = true;
  // The object stays on through the fade and is switched off only by this end action. Until then
  // blindHiding tells ShowBlind to turn the fade around.
  blind->StartAnimation(true, true, [this] {
    blindHiding = false;
    blind->GetGameObject()->SetActive(false);
  });
}

void OrthoView::ChangeBlindAlpha(float alpha) {
  if (blind != nullptr) blind->SetAlpha(alpha);
}

void OrthoView::ShowGold() {
  GetGameObject()->SetActive(true);
  if (UpperCamera != nullptr) SetShown(UpperCamera->GetGameObject(), true);
  SetShown(gold, true);
  if (goldModel != nullptr) goldModel->GetTransform()->SetLocalEulerAngles({0.0f, kGoldRestYaw, 0.0f});
  if (goldAnimation != nullptr) goldAnimation->Stop();
}

void OrthoView::HideGold() {
  if (UpperCamera != nullptr) SetShown(UpperCamera->GetGameObject(), false);
  SetShown(gold, false);
}

void OrthoView::UpdateGold(const engine::Vector3& position) {
  // Keeps x and y but replaces the depth: (3, 5, 9) becomes (3, 5, kGoldDepth), so the caller's z
  // has no effect.
  goldPosition = engine::Vector3(position.x, position.y, kGoldDepth);
  if (gold != nullptr) gold->GetTransform()->SetLocalPosition(goldPosition);
}

void OrthoView::PlayGoldAnim() {
  if (goldAnimation != nullptr) goldAnimation->Play();
}

void OrthoView::StopGoldAnim() {
  if (goldAnimation != nullptr) goldAnimation->Stop();
  // Stopping leaves the model at whatever angle the animation had reached, so it is turned back to
  // its rest yaw.
  if (goldModel != nullptr) goldModel->GetTransform()->SetLocalEulerAngles({0.0f, kGoldRestYaw, 0.0f});
}

void OrthoView::ShowGoldEffect(const engine::Vector3& localPosition, engine::RectTransform* target,
                               engine::Action<> first, engine::Action<> second) {
  GetGameObject()->SetActive(true);
  if (goldEffectTemplate == nullptr) {
    engine::Log::Once(engine::LogLevel::Error, "OrthoView.ShowGoldEffect: no gold effect template");
    // With nothing to animate, both actions run at once and in order, so a caller waiting for the
    // gold to land still goes on.
    first.Invoke();
    second.Invoke();
    return;
  }
  engine::GameObject* object = ObjectManager::Pull(goldEffectTemplate);
  currentGoldEffect = object->GetComponent<GoldEffect>();
  // Passing false keeps the local transform instead of the world one. The scale is then copied
  // from the template, so a reused effect doesn't carry over an altered size.
  object->GetTransform()->SetParent(GetTransform(), false);
  object->GetTransform()->SetLocalScale(goldEffectTemplate->GetTransform()->LocalScale());
  if (currentGoldEffect != nullptr) {
    currentGoldEffect->Show(localPosition, target, std::move(first), std::move(second));
  } else {
    engine::Log::Error("OrthoView: the gold effect template has no GoldEffect");
  }
  // A landed effect comes back from the pool as the same object: listed once.
  const bool listed = std::any_of(goldEffects.begin(), goldEffects.end(),
                                  [object](const auto& effect) { return effect.Get() == object; });
  if (!listed) goldEffects.emplace_back(object);
}
