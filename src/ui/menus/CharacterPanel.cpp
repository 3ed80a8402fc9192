/*
 * Paints one character's cell from the saved state. Init ties the cell to an id and a tap
 * callback, and UpdateState reads ownership and selection again from PlayerPrefsManager on each
 * call, so whoever changes either must call it afterwards. Only the highlight is passed in.
 */
#include "ui/menus/CharacterPanel.h"

#include <utility>
#include <vector>

#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "ui/toolkit/ChildLookup.h"

void CharacterPanel::Awake() { FindParts(); }

// Init may come before the panel first wakes (the screen fills a grid that is
// still off), so the parts are found by whichever comes first.
void CharacterPanel::FindParts() {
  if (found) return;
  found = true;
  engine::GameObject& self = *GetGameObject();
  button = GetComponent<engine::Button>();
  if (button != nullptr) {
    // ID and ClickAction are read at the tap, not when the listener is attached, so the values of
    // the latest Init count.
    Listen(button->onClick, [this] { ClickAction.Invoke(ID); });
  }
  lockObject = ChildLookup::FindObject(self, "Lock");
  checkObject = ChildLookup::FindObject(self, "Chack");
  if (characterImage == nullptr) characterImage = ChildLookup::Find<engine::Image>(self, "CharacterImage");
  std::vector<engine::Outline*> outlines;
  // The outlines are told apart only by their order on the object: the first is the one
  // OutlineShown reports.
  GetComponents(outlines);
  if (!outlines.empty()) outline = outlines[0];
  if (outlines.size() > 1) extraOutline = outlines[1];
}

void CharacterPanel::Init(int id, engine::Action<int> clickAction) {
  FindParts();
  ID = id;
  ClickAction = std::move(clickAction);
  if (characterImage != nullptr) {
    if (const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance()) {
      characterImage->SetSprite(sprites->GetSharkPreview(id));
    }
  }
  UpdateState(id == PlayerPrefsManager::SelectedCharacter());
}

void CharacterPanel::UpdateState(bool highlighted) {
  FindParts();
  if (outline != nullptr) outline->SetEnabled(highlighted);
  if (extraOutline != nullptr) extraOutline->SetEnabled(highlighted);
  // Both marks go off first, so at most one of them is on afterwards.
  if (lockObject != nullptr) lockObject->SetActive(false);
  if (checkObject != nullptr) checkObject->SetActive(false);
  const bool owned = PlayerPrefsManager::GetCharacterState(ID) != ItemState::Lock;
  if (owned) {
    // The check follows the saved selection, not the highlight: with 2 selected, a tap on locked 4
    // outlines 4 while the check stays on 2.
    if (checkObject != nullptr) checkObject->SetActive(PlayerPrefsManager::SelectedCharacter() == ID);
    if (characterImage != nullptr) characterImage->SetColor(engine::Color::White());
  } else {
    if (lockObject != nullptr) lockObject->SetActive(true);
    if (characterImage != nullptr) characterImage->SetColor(engine::Color::Black());
  }
}

// Reads the mark's own switch, so the answer holds while the grid around it is off.
bool CharacterPanel::LockShown() const { return lockObject != nullptr && lockObject->ActiveSelf(); }
bool CharacterPanel::CheckShown() const { return checkObject != nullptr && checkObject->ActiveSelf(); }
bool CharacterPanel::OutlineShown() const { return outline != nullptr && outline->Enabled(); }
