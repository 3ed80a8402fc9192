/*
 * Runs the map's canvas controls and reports the player's choices through actions. Show works out
 * the planet page from the current stage; SelectStage records a stage and swaps the select button
 * with the lock badge; OnClickSelectButton then closes the map or invokes ChangeStageAction.
 * Update turns a held pointer into deltas for TouchAction. Closing is delayed by a sequence on
 * this component, which is why Show stops its sequences before it opens the map again.
 */
#include "ui/menus/MapScreen.h"

#include "common/SequenceUtil.h"
#include "data/CanvasSpace.h"
#include "data/PlayerPrefsManager.h"
#include "data/StageState.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/ListIndicator.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIAnimationReverser.h"

namespace {

// Ignores null, so a map that lacks one of its optional parts can still be shown and closed.
void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetShown(const engine::Component* component, bool shown) {
  if (component != nullptr) component->GetGameObject()->SetActive(shown);
}

}  // namespace

void MapScreen::Awake() {
  engine::GameObject& self = *GetGameObject();
  backButton = ChildLookup::Find<engine::Button>(self, "BackButton");
  selectButton = ChildLookup::Find<engine::Button>(self, "SelectButton");
  prevButton = ChildLookup::Find<engine::Button>(self, "PrevButton");
  nextButton = ChildLookup::Find<engine::Button>(self, "NextButton");
  buttonLock = ChildLookup::FindObject(self, "ButtonLock");
  indicator = ChildLookup::Find<::ListIndicator>(self, "PlanetListIndicator");
  noti = ChildLookup::Find<engine::RectTransform>(self, "Noti");
  touchPos = ChildLookup::Find<engine::RectTransform>(self, "TouchPos");
  worldNameText = ChildLookup::Find<engine::Text>(self, "WorldNameText");
  if (selectButton != nullptr) selectAnimation = selectButton->GetGameObject()->GetComponent<engine::Animation>();
  reverser = GetGameObject()->GetComponent<UIAnimationReverser>();
  if (backButton != nullptr) Listen(backButton->onClick, [this] { OnClickBackButton(); });
  if (selectButton != nullptr) Listen(selectButton->onClick, [this] { OnClickSelectButton(); });
  if (prevButton != nullptr) Listen(prevButton->onClick, [this] { OnClickPrevButton(); });
  if (nextButton != nullptr) Listen(nextButton->onClick, [this] { OnClickNextButton(); });
}

void MapScreen::Show() {
  PlayerPrefsManager::SetNewStage(false);
  if (reverser != nullptr) reverser->StopAnimation();
  // A close still waiting would switch the reopened map off.
  StopAllSequences();
  GetGameObject()->SetActive(true);
  // OnClickBackButton hides this and the two arrow buttons, so a reopened map has to switch them
  // on again.
  SetShown(noti, true);
  // Returns to the unlocked look until SelectStage next runs; selectedStage keeps its earlier
  // value.
  SetShown(buttonLock, false);
  SetShown(selectButton, true);
  if (selectAnimation != nullptr) selectAnimation->Stop();
  // Stages count from 1 and pages from 0: stage 5 gives (5 - 1) / 5 = 0, while stage 6 gives (6 -
  // 1) / 5 = 1.
  planetIndex = (PlayerPrefsManager::StageNum() - 1) / kStagesPerPlanet;
  if (indicator != nullptr) indicator->Show(planetIndex);
  SetShown(prevButton, true);
  SetShown(nextButton, true);
}

void MapScreen::SelectStage(int stage, const std::string& worldName) {
  selectedStage = stage;
  if (worldNameText != nullptr) worldNameText->SetText(worldName);
  const bool open = PlayerPrefsManager::GetStageState(stage) != StageState::Lock;
  SetShown(buttonLock, !open);
  SetShown(selectButton, open);
  if (selectAnimation == nullptr) return;
  if (open) {
    selectAnimation->Play();
  } else {
    selectAnimation->Stop();
  }
}

void MapScreen::OnClickSelectButton() {
  // The method is public, so it checks the lock itself and does not rely on the button being
  // hidden.
  if (PlayerPrefsManager::GetStageState(selectedStage) == StageState::Lock) return;
  // Choosing the stage already current just closes the map; ChangeStageAction is not invoked.
  if (selectedStage == PlayerPrefsManager::StageNum()) {
    OnClickBackButton();
    return;
  }
  ChangeStageAction.Invoke(selectedStage);
}

void MapScreen::OnClickNextButton() {
  // Wraps past the last page: from 2, (2 + 1) % 3 = 0.
  planetIndex = (planetIndex + 1) % kPlanetCount;
  if (indicator != nullptr) indicator->Show(planetIndex);
  NextAction.Invoke();
}

void MapScreen::OnClickPrevButton() {
  // kPlanetCount is added first because -1 % 3 is -1 in C++. From page 0 this gives (0 + 3 - 1) %
  // 3 = 2.
  planetIndex = (planetIndex + kPlanetCount - 1) % kPlanetCount;
  if (indicator != nullptr) indicator->Show(planetIndex);
  PrevAction.Invoke();
}

void MapScreen::OnClickBackButton() {
  if (reverser != nullptr) reverser->StartAnimation();
  SetShown(noti, false);
  // The map stays active for kCloseDelay so that the reverser's animation has time to run.
  // BackButtonAction therefore reaches its listeners while the object is still on.
  SequenceUtil::SetActiveDelayed(this, GetGameObject(), false, kCloseDelay, false);
  BackButtonAction.Invoke();
  SetShown(prevButton, false);
  SetShown(nextButton, false);
}

void MapScreen::MoveTouchPos() {
  const engine::Vector2 canvas = CanvasSpace::GetCanvasPosByScreenPos(engine::Input::MousePosition());
  if (touchPos != nullptr) touchPos->SetAnchoredPosition(canvas);
}

void MapScreen::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    MoveTouchPos();
    // Both points restart at the press. Without this the first delta would span the jump from the
    // previous drag, such as -200 when that one ended at x 300 and this one starts at 100.
    lastTouch = currentTouch = touchPos != nullptr ? touchPos->AnchoredPosition()
                                                   : CanvasSpace::GetCanvasPosByScreenPos(engine::Input::MousePosition());
  }
  const engine::EventSystem* events = engine::EventSystem::Current();
  // No drag is reported while the event system has a selected object, so holding a selected button
  // does not turn the planet.
  if (!engine::Input::GetMouseButton(0) || (events != nullptr && events->CurrentSelectedGameObject() != nullptr)) return;
  // Must come before currentTouch is overwritten, or the delta would be zero on every frame.
  lastTouch = currentTouch;
  MoveTouchPos();
  currentTouch = touchPos != nullptr ? touchPos->AnchoredPosition()
                                     : CanvasSpace::GetCanvasPosByScreenPos(engine::Input::MousePosition());
  touchDelta = currentTouch - lastTouch;
  TouchAction.Invoke(touchDelta);
}
