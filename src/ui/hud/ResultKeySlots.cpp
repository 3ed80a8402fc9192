/*
 * Counts the lit slots from the saved keys plus a key not saved yet, then colours each image and
 * switches the effect that FindEffects stored for that slot.
 */
#include "ui/hud/ResultKeySlots.h"

#include "data/PlayerPrefsManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void ResultKeySlots::FindEffects() {
  for (std::size_t i = 0; i < keyImages.size(); ++i) {
    keyEffects[i] = keyImages[i] != nullptr ? keyImages[i]->GetGameObject()->GetComponentInChildren<engine::ParticleSystem>(true)
                                            : nullptr;
  }
}

void ResultKeySlots::Refresh(bool keyTaken) const {
  const int held = PlayerPrefsManager::KeyNum() + (keyTaken ? 1 : 0);
  lit = 0;
  for (std::size_t i = 0; i < keyImages.size(); ++i) {
    // With 1 key saved and one taken, held is 2 and slots 0 and 1 light.
    const bool on = static_cast<int>(i) < held;
    lit += on ? 1 : 0;
    if (keyImages[i] != nullptr) keyImages[i]->SetColor(on ? keyOnColor : keyOffColor);
    if (keyEffects[i] != nullptr) keyEffects[i]->GetGameObject()->SetActive(on);
  }
}
