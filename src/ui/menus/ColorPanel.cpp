/*
 * Fills one cell of the colour grid from stored data and reports presses with the id the cell was
 * given. Init binds the id and the callback, tints the two halves and places the cell, then passes
 * to UpdateState, which can run again whenever the selection or the ownership changes. Both go
 * through FindParts first, so neither depends on Awake having run.
 */
#include "ui/menus/ColorPanel.h"

#include <utility>

#include "data/CharacterColor.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/toolkit/ChildLookup.h"

void ColorPanel::Awake() { FindParts(); }

// Init may come before the panel first wakes, so whichever comes first finds the parts.
void ColorPanel::FindParts() {
  // Later calls return here, so the button gets one listener and a press invokes the action once.
  if (found) return;
  found = true;
  engine::GameObject& self = *GetGameObject();
  button = GetComponent<engine::Button>();
  if (button != nullptr) {
    // The id and the action are read at the moment of the press, so a later Init redirects the
    // same listener.
    Listen(button->onClick, [this] { clickAction.Invoke(colorId); });
  }
  if (upImage == nullptr) upImage = ChildLookup::Find<engine::Image>(self, "Up");
  if (downImage == nullptr) downImage = ChildLookup::Find<engine::Image>(self, "Down");
  if (touch == nullptr) touch = ChildLookup::FindObject(self, "Touch");
  if (check == nullptr) check = ChildLookup::FindObject(self, "Check");
  if (lockImage == nullptr) lockImage = ChildLookup::FindObject(self, "Lock");
}

void ColorPanel::Init(int id, engine::Action<int> action) {
  FindParts();
  colorId = id;
  clickAction = std::move(action);
  if (const CharacterColor* colour = ResourceManager::GetColor(id)) {
    if (upImage != nullptr && colour->Top != nullptr) upImage->SetColor(colour->Top->GetColor());
    if (downImage != nullptr && colour->Bottom != nullptr) downImage->SetColor(colour->Bottom->GetColor());
  }
  // The id doubles as the position among the siblings, so the grid's order follows the ids.
  GetTransform()->SetSiblingIndex(id);
  UpdateState(id == PlayerPrefsManager::SelectedColor());
}

void ColorPanel::UpdateState(bool selected) {
  FindParts();
  if (touch != nullptr) touch->SetActive(selected);
  if (check != nullptr) check->SetActive(selected);
  const ItemState state = PlayerPrefsManager::GetColorState(colorId);
  unlocked = state != ItemState::Lock;
  if (lockImage != nullptr) lockImage->SetActive(!unlocked);
  if (upImage != nullptr) upImage->GetGameObject()->SetActive(unlocked);
  if (downImage != nullptr) downImage->GetGameObject()->SetActive(unlocked);
  // The new state lasts for one refresh: it is written back as Unlock, while a locked colour is
  // left as it is.
  if (unlocked && state == ItemState::New) PlayerPrefsManager::SetColorState(colorId, ItemState::Unlock);
}
