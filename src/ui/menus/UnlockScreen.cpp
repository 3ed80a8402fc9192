/*
 * Presents newly won characters one after another and marks each as unlocked when it is collected.
 * Show gathers the waiting ids, ShowNext takes the front one, and Collect, reached from the button
 * or a tap on "Blind", saves it and moves on. An id waits in pendingIds until its turn, then lives
 * in currentId with presenting set, so Show must check both places.
 */
#include "ui/menus/UnlockScreen.h"

#include <algorithm>

#include "common/SequenceUtil.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"

void UnlockScreen::Awake() { FindParts(); }

void UnlockScreen::FindParts() {
  if (partsFound) return;
  partsFound = true;
  const engine::GameObject& root = *GetGameObject();
  if (characterImage == nullptr) characterImage = ChildLookup::Find<engine::Image>(root, "CharacterImage");
  if (collectButton == nullptr) collectButton = ChildLookup::Find<engine::Button>(root, "CollectButton");
  if (characterIcon == nullptr) characterIcon = ChildLookup::Find<engine::Image>(root, "CharacterIcon");
  if (characterName == nullptr) characterName = ChildLookup::Find<engine::Text>(root, "CharacterName");
  if (collectButton != nullptr) Listen(collectButton->onClick, [this] { Collect(); });
}

void UnlockScreen::Show() {
  FindParts();
  // Every creature the game has, not a fixed count of them.
  const int count = static_cast<int>(ResourceManager::CharacterModelList().size());
  // A character's id is its position in the model list, so the ids are queued in ascending order.
  for (int id = 0; id < count; ++id) {
    if (PlayerPrefsManager::GetCharacterState(id) != ItemState::New) continue;
    // A second Show while one waits (or shows) does not list it twice.
    const bool listed = std::find(pendingIds.begin(), pendingIds.end(), id) != pendingIds.end() ||
                        (presenting && id == currentId);
    if (!listed) pendingIds.push_back(id);
  }
  // The one being presented stays until it is collected.
  if (presenting && GetGameObject()->ActiveSelf()) return;
  ShowNext();
}

// With 3 and 7 waiting, 3 is shown first and 7 after it is collected; the following call finds the
// queue empty and hides the screen.
void UnlockScreen::ShowNext() {
  if (pendingIds.empty()) {
    presenting = false;
    GetGameObject()->SetActive(false);
    return;
  }
  GetGameObject()->SetActive(true);
  const int id = pendingIds.front();
  pendingIds.erase(pendingIds.begin());
  ShowItem(id);
}

void UnlockScreen::ShowItem(int id) {
  // Every presentation starts from the first picture, whichever one the previous blink stopped on.
  if (characterImage != nullptr) characterImage->SetSprite(firstPicture);
  currentId = id;
  presenting = true;
  if (characterIcon != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    characterIcon->SetSprite(sprites != nullptr ? sprites->GetSharkPreview(id) : nullptr);
  }
  if (characterName != nullptr) {
    const auto& models = ResourceManager::CharacterModelList();
    // An id outside the list, or an empty entry in it, gives null and so a blank name instead of a
    // read past the end.
    const engine::GameObject* model =
        id >= 0 && id < static_cast<int>(models.size()) ? static_cast<const engine::GameObject*>(models[static_cast<std::size_t>(id)]) : nullptr;
    characterName->SetText(model != nullptr ? model->Name() : "");
  }
  // Blink has no end of its own, so it is run through a single slot instead of being started loose
  // for each character.
  SequenceUtil::RunInSlot(this, blinkSequence, Blink());
}

// Waits in real time, so the blinking goes on when game time is paused. The wait comes before the
// image check, so a missing image cannot turn the loop into one that never yields.
engine::Sequence UnlockScreen::Blink() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(kBlinkTime);
    if (characterImage == nullptr) continue;
    characterImage->SetSprite(characterImage->GetSprite() == firstPicture ? secondPicture : firstPicture);
  }
}

void UnlockScreen::Collect() {
  presenting = false;
  GetGameObject()->SetActive(false);
  // Until this is saved the character still counts as New, and a later Show would queue it again.
  PlayerPrefsManager::SetCharacterState(currentId, ItemState::Unlock);
  ShowNext();
}

void UnlockScreen::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events == nullptr) return;
  engine::PointerEventData pointer(events);
  pointer.position = engine::Input::MousePosition2D();
  // The list is a member reused between taps, so the previous tap's hits must be removed first.
  hits.Get().clear();
  events->RaycastAll(pointer, hits.Get());
  const std::vector<engine::RaycastResult>& found = hits.Get();
  // Just the front hit is examined: when something else lies over "Blind" at that point, the tap
  // does not collect.
  if (!found.empty() && found.front().gameObject != nullptr && found.front().gameObject->Name() == "Blind") Collect();
}
