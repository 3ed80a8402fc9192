#pragma once

#include <memory>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/RaycastResult.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// Presents, one after another, every character the player has obtained but
// not yet seen, and makes each owned for good when the player collects it
// (its button, the back key or a tap on the backdrop named "Blind").
class UnlockScreen : public engine::ComponentClone<UnlockScreen, BaseScreen> {
 public:
  // Found by the child names "CharacterImage", "CollectButton",
  // "CharacterIcon" and "CharacterName" when not set; the icon and the name
  // show which creature it is and may be missing.
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<engine::Image> characterIcon;
  engine::Ref<engine::Text> characterName;
  // The two pictures the presented item blinks between.
  std::shared_ptr<engine::Sprite> firstPicture;
  std::shared_ptr<engine::Sprite> secondPicture;

  static constexpr float kBlinkTime = 0.3f;

  // Nothing to rebuild.
  void Init() override {}
  // Queues every character in the new state, in id order, behind those still
  // waiting, each once, and presents the first unless one is being presented.
  void Show() override;
  void OnClickBackButton() override { Collect(); }
  void Collect();

  int CurrentId() const { return currentId; }
  const std::vector<int>& PendingIds() const { return pendingIds; }

  void Awake() override;
  void Update() override;

 private:
  void FindParts();
  void ShowNext();
  void ShowItem(int id);
  engine::Sequence Blink();

  std::vector<int> pendingIds;
  int currentId = 0;
  bool presenting = false;
  engine::SequenceHandle blinkSequence;
  engine::NotCopied<std::vector<engine::RaycastResult>> hits;
  engine::NotCopied<bool> partsFound{false};
};
