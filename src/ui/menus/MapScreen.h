#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class ListIndicator;
class UIAnimationReverser;

// The canvas half of the world map: the selected place's name, a select
// button that a lock badge replaces on a locked stage, the previous and next
// planet buttons with their page dots, and the drag that turns the planet.
class MapScreen : public engine::ComponentClone<MapScreen, BaseScreen> {
 public:
  static constexpr int kPlanetCount = 3;
  static constexpr int kStagesPerPlanet = 5;
  static constexpr float kCloseDelay = 0.5f;

  // The drag in canvas units, once a frame while the pointer is held.
  engine::Action<engine::Vector2> TouchAction;
  engine::Action<> PrevAction;
  engine::Action<> NextAction;
  engine::Action<int> ChangeStageAction;

  void Init() override {}
  void Show() override;
  void OnClickBackButton() override;

  // The place the planet selected.
  void SelectStage(int stage, const std::string& worldName);
  void OnClickSelectButton();
  void OnClickPrevButton();
  void OnClickNextButton();

  int SelectedStage() const { return selectedStage; }
  int PlanetIndex() const { return planetIndex; }
  engine::RectTransform* Noti() const { return noti; }
  engine::RectTransform* TouchPos() const { return touchPos; }
  engine::GameObject* ButtonLock() const { return buttonLock; }
  engine::Button* SelectButton() const { return selectButton; }
  engine::Button* PrevButton() const { return prevButton; }
  engine::Button* NextButton() const { return nextButton; }
  engine::Text* WorldNameText() const { return worldNameText; }
  ::ListIndicator* PlanetListIndicator() const { return indicator; }
  engine::Animation* SelectAnimation() const { return selectAnimation; }

  // Its "BackButton", "SelectButton", "PrevButton", "NextButton", "ButtonLock",
  // "PlanetListIndicator", "Noti", "TouchPos" and "WorldNameText".
  void Awake() override;
  void Update() override;

 private:
  void MoveTouchPos();

  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::GameObject> buttonLock;
  engine::Ref<::ListIndicator> indicator;
  engine::Ref<engine::RectTransform> noti;
  engine::Ref<engine::RectTransform> touchPos;
  engine::Ref<engine::Text> worldNameText;
  engine::Ref<engine::Animation> selectAnimation;
  engine::Ref<UIAnimationReverser> reverser;
  int selectedStage = 1;
  int planetIndex = 0;
  engine::Vector2 lastTouch;
  engine::Vector2 currentTouch;
  engine::Vector2 touchDelta;
};
