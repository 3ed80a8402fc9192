#pragma once

#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class HouseAdNative;
class UIAnimationReverser;
class UpgradeButtons;

// The first screen of the game: the player's name and flag, the prompt that
// starts a match, the buttons to the map, the characters, the settings and
// the battle mode, the upgrade panel and the notice that the battle mode has
// opened. Every outcome is a callback the scene driver handles.
class TitleScreen : public engine::ComponentClone<TitleScreen, BaseScreen> {
 public:
  // The longest name the player can give, in characters.
  static constexpr int kMaxNameLength = 16;

  // True when the last Init opened the battle-mode notice.
  bool ShowUnlockBattleMode = false;
  // Development switch of the scene driver: the start button ignores a
  // missing network (the battle button never does).
  bool unblockNoInternetPlay = false;

  // Each part not set before the screen wakes is found by its child name:
  // "Background", "Blind", "TapToStart", "NameField", "NameTextParent",
  // "FlagImage", "NameText", "NextWorld", "TapToStartButton", "StageButton",
  // "CharacterButton", "SettingsButton", "UpgradeButtons",
  // "BattleModeButton", "CharacterButtonNewMark", "StageButtonNewMark",
  // "BattleModeButtonNewMark", "UnlockBattleModePopup",
  // "BackgroundOnOffButton". The notice closes by its "OkButton".
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> blind;
  engine::Ref<engine::GameObject> tapToStart;
  engine::Ref<engine::InputField> nameField;
  engine::Ref<engine::RectTransform> nameTextParent;
  engine::Ref<engine::Image> flagImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> nextWorld;
  engine::Ref<engine::Button> tapToStartButton;
  engine::Ref<engine::Button> stageButton;
  engine::Ref<engine::Button> characterButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<::UpgradeButtons> UpgradeButtons;
  engine::Ref<engine::Button> battleModeButton;
  engine::Ref<engine::GameObject> characterButtonNewMark;
  engine::Ref<engine::GameObject> stageButtonNewMark;
  engine::Ref<engine::GameObject> battleModeButtonNewMark;
  engine::Ref<engine::GameObject> unlockBattleModePopup;
  engine::Ref<engine::Button> backgroundOnOffButton;

  engine::Action<> TapToStartAction;
  engine::Action<> StageButtonAction;
  engine::Action<> CharacterButtonAction;
  engine::Action<> SettingsButtonAction;
  engine::Action<> BattleModeButtonAction;
  engine::Action<> BackgroundOnOffButtonAction;
  engine::Action<const std::string&> NameChangedAction;

  // The name as it may be saved: control characters dropped, cut to
  // kMaxNameLength characters.
  static std::string CleanName(std::string_view text);

  void Init() override;
  void Show() override;
  // The exit dialog, unless a button is leaving the title; an open
  // battle-mode notice closes first.
  void OnClickBackButton() override;

  void OnClickTapToStartButton();
  void OnClickStageButton();
  void OnClickCharacterButton();
  void OnClickSettingsButton();
  void OnClickBattleModeButton();
  void OnClickBackgroundOnOffButton();
  // An empty name saves nothing and keeps the previous one.
  void OnNameChanged(const std::string& text);
  void CloseUnlockBattleModePopup();

  bool IsLeaving() const { return isLeaving; }

  void Awake() override;

 private:
  void FindParts();
  void RefreshNewMarks();
  void HideWithAnimation();
  void RebuildNameLayout();

  engine::Ref<HouseAdNative> houseAdNative;
  engine::Ref<UIAnimationReverser> animationReverser;
  bool isLeaving = false;
  engine::NotCopied<bool> partsFound{false};
};
