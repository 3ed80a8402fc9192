#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}  // namespace engine

// The scene data of a NewSharkPopup, copied whole with it.
struct NewSharkPopupSettings {
  engine::Ref<engine::Button> getItButton;
  engine::Ref<engine::Button> noThanksButton;
};

// The offer of a new playable character whose unlock gauge filled in this
// match: a rewarded advert unlocks and selects it with its colour, or the
// player declines. Closing raises the opener's completion once.
class NewSharkPopup : public engine::ComponentClone<NewSharkPopup>, public NewSharkPopupSettings {
 public:
  // Raised as the popup opens; the overlay view dims and lights the model.
  engine::Action<> ShowNewSharkEffectAction;

  NewSharkPopup() = default;
  // A copy takes the scene data; the offer and the callbacks are its own.
  NewSharkPopup(const NewSharkPopup& other) : ComponentClone(other), NewSharkPopupSettings(other) {}

  void Awake() override;

  void Show(int characterId, engine::Action<> onClose);
  void OnClickGetIt();
  void OnClickNoThanks();

  int CharacterId() const { return characterId; }
  bool IsOpen() const { return open; }

 private:
  void OnGetItRewarded(unsigned asked);
  void Close();

  engine::Action<> onClose;
  int characterId = -1;
  bool open = false;
  unsigned showing = 0;
};
