#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

class GoldEffect;
class NewShark;
class UIFadeAnimation;

// The scene data of an OrthoView, copied whole with it.
struct OrthoViewSettings {
  // Draws the view's back layer under the menus; the map's planet picks through it.
  engine::Ref<engine::Camera> LowerCamera;
  // Draws the gold coin, the fly-in coins and the reveal over the menus.
  engine::Ref<engine::Camera> UpperCamera;
  engine::Ref<UIFadeAnimation> blind;
  engine::Ref<engine::GameObject> bubbleEffect;
  engine::Ref<engine::GameObject> gold;
  engine::Ref<engine::GameObject> goldModel;
  // The stage map's planet and the gift box grid; either may be absent, and
  // what would show them is then skipped.
  engine::Ref<engine::GameObject> Planet;
  engine::Ref<engine::GameObject> giftBoxGrid;
  engine::Ref<engine::GameObject> goldEffectTemplate;
  engine::Ref<::NewShark> newShark;
};

// The small 3D scene the menus and result popups show with their UI: the
// title's bubbles and light rays, the reveal of the next character, the
// spinning coin beside the gold counter, the coins that fly into it and a
// dimming blind. It only switches its parts on and off and forwards to them.
class OrthoView : public engine::ComponentClone<OrthoView>, public OrthoViewSettings {
 public:
  static constexpr float kDefaultBlindAlpha = 0.55f;
  static constexpr float kGoldRestYaw = 68.5f;
  static constexpr float kGoldDepth = -2.0f;
  // Gold effects made ready when the view wakes: a result pays out up to three at once.
  static constexpr int kGoldEffectReserve = 3;

  OrthoView() = default;
  OrthoView(const OrthoView& o) : ComponentClone<OrthoView>(o), OrthoViewSettings(o) {}

  // Puts every part back to its reset state and gives back the gold effects
  // still out; the view itself keeps its active state.
  void Init();
  void Hide();
  void HideBubbleEffect();
  void ShowTitleView();
  void ShowMapView();
  void HideEarth();
  void ShowGiftBoxView(int gold);
  void HideGiftBoxGrid();

  void ShowNewShark(int characterId, int gauge);
  void StartRiseNewSharkGauge(engine::Action<> onEnd);
  void ShowNewSharkBackEffect();
  void InitNewSharkPosY(float y);
  void HideNewShark();
  ::NewShark* NewShark() const { return newShark; }

  void ShowBlind() { ShowBlind(kDefaultBlindAlpha); }
  // Fades in to alpha; a blind still fading out starts its fade-in again.
  void ShowBlind(float alpha);
  // Fades out from the present alpha, then switches the blind off.
  void HideBlind();
  void ChangeBlindAlpha(float alpha);

  void ShowGold();
  void HideGold();
  // position: in the view's local space; the coin stands at its x and y.
  void UpdateGold(const engine::Vector3& position);
  void PlayGoldAnim();
  void ShowGoldAnim() { PlayGoldAnim(); }
  void StopGoldAnim();

  // localPosition: in the view's local space.
  void ShowGoldEffect(const engine::Vector3& localPosition, engine::RectTransform* target, engine::Action<> first,
                      engine::Action<> second);

  engine::Vector3 GoldPosition() const { return goldPosition; }
  GoldEffect* CurrentGoldEffect() const { return currentGoldEffect; }
  // The gold effects taken from the pool since the last Init.
  std::size_t GoldEffectCount() const { return goldEffects.size(); }
  bool BlindHiding() const { return blindHiding; }
  engine::GameObject* GodRays() const { return godRays; }
  engine::GameObject* UIRoot() const { return uiRoot; }

  void Awake() override;

 private:
  static void SetShown(engine::GameObject* object, bool shown);

  engine::Ref<engine::GameObject> giftBox;
  engine::Ref<engine::GameObject> circle;
  engine::Ref<engine::GameObject> expParticle;
  engine::Ref<engine::GameObject> godRays;
  engine::Ref<engine::GameObject> uiRoot;
  engine::Ref<engine::Animation> goldAnimation;
  std::vector<engine::ObjectRef<engine::GameObject>> goldEffects;
  bool blindHiding = false;
  engine::Vector3 goldPosition;
  engine::Ref<GoldEffect> currentGoldEffect;
};
