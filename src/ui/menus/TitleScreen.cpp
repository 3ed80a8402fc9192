/*
 * Drives the title: it fills in the saved name, flag and marks, edits the name, and turns button
 * presses into actions for the owner. FindParts connects everything once; Init then refreshes what
 * depends on saved progress, and Show activates the screen and makes it accept input again.
 * isLeaving is shared by the button handlers: the first press that leaves the title sets it, and
 * later presses are dropped until Show clears it.
 */
#include "ui/menus/TitleScreen.h"

#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/flow/GameManager.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/UpgradeButtons.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIAnimationReverser.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// A reference that is already set is kept, so parts assigned beforehand win over the lookup by
// name.
template <class T>
void FindIfUnset(engine::Ref<T>& field, const engine::GameObject& root, const char* name) {
  if (field == nullptr) field = ChildLookup::Find<T>(root, name);
}

// Overload resolution prefers this plain function to the template, so GameObject fields are
// searched with FindObject instead of as components.
void FindIfUnset(engine::Ref<engine::GameObject>& field, const engine::GameObject& root, const char* name) {
  if (field == nullptr) field = ChildLookup::FindObject(root, name);
}

// Depth first, the object itself before its children; the search ends at the first match and gives
// null when the tree has none.
HouseAdNative* FindHouseAd(const engine::GameObject& object) {
  if (auto* found = object.GetComponent<HouseAdNative>()) return found;
  const engine::Transform* transform = object.GetTransform();
  for (int i = 0, n = transform->ChildCount(); i < n; ++i) {
    if (HouseAdNative* found = FindHouseAd(*transform->GetChild(i)->GetGameObject())) return found;
  }
  return nullptr;
}

}  // namespace

// Decodes the UTF-8 text one code point at a time and counts the ones it keeps. A tab between two
// letters disappears without using up the limit, and 20 plain letters are cut to 16. Because the
// limit is not in bytes, 16 letters of two bytes each are kept whole as 32 bytes.
std::string TitleScreen::CleanName(std::string_view text) {
  std::string clean;
  std::size_t offset = 0;
  int kept = 0;
  while (offset < text.size() && kept < kMaxNameLength) {
    const char32_t c = engine::Utf8::Next(text, offset);
    // Drops the control ranges below 0x20 and from 0x7f to 0x9f, and the Unicode line and
    // paragraph separators, which could break the name over lines. An ordinary space, 0x20,
    // passes.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) continue;
    engine::Utf8::Append(clean, c);
    ++kept;
  }
  return clean;
}

void TitleScreen::Awake() { FindParts(); }

void TitleScreen::FindParts() {
  if (partsFound) return;
  // Awake, Init and Show all come through here; setting the flag first keeps the listeners below
  // from being added twice.
  partsFound = true;
  const engine::GameObject& root = *GetGameObject();
  FindIfUnset(background, root, "Background");
  FindIfUnset(blind, root, "Blind");
  FindIfUnset(tapToStart, root, "TapToStart");
  FindIfUnset(nameField, root, "NameField");
  FindIfUnset(nameTextParent, root, "NameTextParent");
  FindIfUnset(flagImage, root, "FlagImage");
  FindIfUnset(nameText, root, "NameText");
  FindIfUnset(nextWorld, root, "NextWorld");
  FindIfUnset(tapToStartButton, root, "TapToStartButton");
  FindIfUnset(stageButton, root, "StageButton");
  FindIfUnset(characterButton, root, "CharacterButton");
  FindIfUnset(settingsButton, root, "SettingsButton");
  FindIfUnset(UpgradeButtons, root, "UpgradeButtons");
  FindIfUnset(battleModeButton, root, "BattleModeButton");
  FindIfUnset(characterButtonNewMark, root, "CharacterButtonNewMark");
  FindIfUnset(stageButtonNewMark, root, "StageButtonNewMark");
  FindIfUnset(battleModeButtonNewMark, root, "BattleModeButtonNewMark");
  FindIfUnset(unlockBattleModePopup, root, "UnlockBattleModePopup");
  FindIfUnset(backgroundOnOffButton, root, "BackgroundOnOffButton");

  animationReverser = GetGameObject()->GetComponent<UIAnimationReverser>();
  if (tapToStartButton != nullptr) Listen(tapToStartButton->onClick, [this] { OnClickTapToStartButton(); });
  if (stageButton != nullptr) Listen(stageButton->onClick, [this] { OnClickStageButton(); });
  if (characterButton != nullptr) Listen(characterButton->onClick, [this] { OnClickCharacterButton(); });
  if (settingsButton != nullptr) Listen(settingsButton->onClick, [this] { OnClickSettingsButton(); });
  if (battleModeButton != nullptr) Listen(battleModeButton->onClick, [this] { OnClickBattleModeButton(); });
  SetShown(background, false);
  houseAdNative = FindHouseAd(root);
  if (nameField != nullptr) {
    // The same limit as in CleanName, which still has to filter the characters the field lets
    // through.
    nameField->SetCharacterLimit(kMaxNameLength);
    Listen(nameField->onValueChanged, [this](const std::string& text) { OnNameChanged(text); });
    // A field left empty shows the name that stayed saved.
    Listen(nameField->onEndEdit, [this](const std::string& text) {
      if (CleanName(text).empty() && nameField != nullptr) nameField->SetTextWithoutNotify(PlayerPrefsManager::Name());
    });
  }
  if (backgroundOnOffButton != nullptr) {
    Listen(backgroundOnOffButton->onClick, [this] { OnClickBackgroundOnOffButton(); });
  }
  if (unlockBattleModePopup != nullptr) {
    // Searched inside the notice, not from the screen's root, so an "OkButton" elsewhere on the
    // title is not picked up.
    if (auto* ok = ChildLookup::Find<engine::Button>(*unlockBattleModePopup, "OkButton")) {
      Listen(ok->onClick, [this] { CloseUnlockBattleModePopup(); });
    }
  }
  SetShown(unlockBattleModePopup, false);
}

void TitleScreen::Init() {
  FindParts();
  SetShown(blind, false);
  if (flagImage != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    const std::string country = PlayerPrefsManager::CountryName();
    // Without the atlas manager or a saved country there is no flag, and the image is given null.
    flagImage->SetSprite(sprites != nullptr && !country.empty() ? sprites->GetCountryFlag(country) : nullptr);
    // An image without a picture would draw a plain box.
    flagImage->SetEnabled(flagImage->GetSprite() != nullptr);
  }
  if (nameText != nullptr) nameText->SetText(PlayerPrefsManager::Name());
  SetShown(nextWorld, false);
  // The highest stage number must be past 5: at 5 the button is hidden, at 6 it shows.
  if (battleModeButton != nullptr) battleModeButton->GetGameObject()->SetActive(PlayerPrefsManager::MaxStageNum() > 5);
  RefreshNewMarks();
  if (UpgradeButtons != nullptr) {
    UpgradeButtons->ResetAdUpgrades();
    UpgradeButtons->Init();
  }
  ShowUnlockBattleMode = false;
  if (PlayerPrefsManager::BattleModeOpen()) {
    // The saved flag is used up here, so the notice opens for one Init, and the next one reports
    // ShowUnlockBattleMode as false unless the flag was saved again.
    PlayerPrefsManager::SetBattleModeOpen(false);
    SetShown(unlockBattleModePopup, true);
    ShowUnlockBattleMode = true;
  }
}

// Starts from all marks off, so a mark whose reason has gone disappears on the next call. The
// character mark has three possible reasons: a new character, something that can be bought, or a
// new colour.
void TitleScreen::RefreshNewMarks() {
  SetShown(characterButtonNewMark, false);
  SetShown(stageButtonNewMark, false);
  SetShown(battleModeButtonNewMark, false);
  if (PlayerPrefsManager::NewCharacter() || PlayerPrefsManager::CanBuy() || PlayerPrefsManager::NewColor()) {
    SetShown(characterButtonNewMark, true);
  }
  if (PlayerPrefsManager::NewStage()) SetShown(stageButtonNewMark, true);
  if (PlayerPrefsManager::BattleModePlayNum() == 0) SetShown(battleModeButtonNewMark, true);
}

void TitleScreen::Show() {
  FindParts();
  // Returning within half a second of leaving would otherwise let the reversed animation and the
  // pending hide run on and switch the title off again.
  if (animationReverser != nullptr) animationReverser->StopAnimation();
  StopAllSequences();
  GetGameObject()->SetActive(true);
  RebuildNameLayout();
  if (houseAdNative != nullptr) {
    houseAdNative->GetGameObject()->SetActive(true);
    houseAdNative->Init();
  }
  SetShown(tapToStart, true);
  isLeaving = false;
  // Set without notifying, so that filling the field does not go through OnNameChanged and save
  // the name again.
  if (nameField != nullptr) nameField->SetTextWithoutNotify(PlayerPrefsManager::Name());
  if (UpgradeButtons != nullptr) UpgradeButtons->Show();
}

void TitleScreen::RebuildNameLayout() {
  if (nameTextParent != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*nameTextParent);
}

// The advert disappears at once, while the rest of the title stays active for half a second so
// that its reversed animation can be seen.
void TitleScreen::HideWithAnimation() {
  if (houseAdNative != nullptr) houseAdNative->GetGameObject()->SetActive(false);
  if (animationReverser != nullptr) animationReverser->StartAnimation();
  SequenceUtil::SetActiveDelayed(this, GetGameObject(), false, 0.5f, false);
}

void TitleScreen::OnClickBackButton() {
  if (isLeaving) return;
  // The notice takes the back press for itself, so a second press is needed to reach the exit
  // dialog.
  if (unlockBattleModePopup != nullptr && unlockBattleModePopup->ActiveSelf()) {
    CloseUnlockBattleModePopup();
    return;
  }
  CommonUI::ShowExitScreen();
}

void TitleScreen::CloseUnlockBattleModePopup() { SetShown(unlockBattleModePopup, false); }

void TitleScreen::OnClickTapToStartButton() {
  if (isLeaving) return;
  // An offline tap ends at the caution screen with isLeaving still false, so the title's buttons
  // keep working.
  if (!unblockNoInternetPlay && !DeviceManager::InternetEnabled()) {
    CommonUI::ShowInternetCautionScreen();
    DeviceManager::SetInternetEnabled(true);
    return;
  }
  isLeaving = true;
  // Set before TapToStartAction is raised, so its handler already finds the chosen mode.
  GameManager::gameMode = GameMode::Infinity;
  HideWithAnimation();
  TapToStartAction.Invoke();
}

void TitleScreen::OnClickBattleModeButton() {
  if (isLeaving) return;
  if (!DeviceManager::InternetEnabled()) {
    CommonUI::ShowInternetCautionScreen();
    DeviceManager::SetInternetEnabled(true);
    return;
  }
  // Unlike the other ways out, this one neither hides the title nor sets the game mode; both are
  // left to whoever handles the action. The title ignores further presses until its next Show.
  isLeaving = true;
  BattleModeButtonAction.Invoke();
}

void TitleScreen::OnClickStageButton() {
  if (isLeaving) return;
  // Set before the animation starts, because the buttons remain on screen for another half second
  // and could be pressed again.
  isLeaving = true;
  HideWithAnimation();
  StageButtonAction.Invoke();
}

void TitleScreen::OnClickCharacterButton() {
  if (isLeaving) return;
  isLeaving = true;
  HideWithAnimation();
  CharacterButtonAction.Invoke();
}

void TitleScreen::OnClickSettingsButton() {
  if (isLeaving) return;
  // isLeaving stays false here, since the title remains in place under the settings panel.
  SettingsButtonAction.Invoke();
}

void TitleScreen::OnClickBackgroundOnOffButton() { BackgroundOnOffButtonAction.Invoke(); }

void TitleScreen::OnNameChanged(const std::string& text) {
  const std::string name = CleanName(text);
  // A field emptied on the way to a new name leaves the saved one alone.
  if (name.empty()) return;
  // The field is rewritten when cleaning changed the text, such as "Ann" followed by a tab.
  // Notifying would call this method again from inside itself.
  if (name != text && nameField != nullptr) nameField->SetTextWithoutNotify(name);
  if (nameText != nullptr) nameText->SetText(name);
  PlayerPrefsManager::SetName(name);
  // Follows the new text, because the layout has to be measured with the name now shown. The
  // listeners come last and find the name already saved.
  RebuildNameLayout();
  NameChangedAction.Invoke(name);
}
