/*
 * Shows a stage's thumbnail and waits for the confirming button. The tap starts the reversed
 * animation, and Close follows after a delay to raise the completion and hide the popup.
 */
#include "ui/hud/NewWorldPopup.h"

#include "common/SequenceUtil.h"
#include "data/SpriteAtlasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/toolkit/UIAnimationReverser.h"

void NewWorldPopup::Awake() {
  if (GreatButton != nullptr) Listen(GreatButton->onClick, [this] { OnClickGreat(); });
  animationReverser = GetGameObject()->GetComponent<UIAnimationReverser>();
}

void NewWorldPopup::Show(int stageNum, engine::Action<> newOnClose) {
  onClose = std::move(newOnClose);
  GetGameObject()->SetActive(true);
  const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
  // Without a sprite manager the picture is cleared, so an earlier world's thumbnail does not
  // stay.
  if (WorldImage != nullptr) WorldImage->SetSprite(sprites != nullptr ? sprites->GetStageThumbnail(stageNum) : nullptr);
}

void NewWorldPopup::OnClickGreat() {
  if (animationReverser != nullptr) animationReverser->StartAnimation();
  // Hiding at once would cut the reversed animation off, so it gets 0.3 seconds.
  SequenceUtil::InvokeDelayed(this, kCloseDelay, [this] { Close(); }, false);
}

void NewWorldPopup::Close() {
  // Taken out first, so a second wait still running can raise nothing.
  const engine::Action<> completion = std::move(onClose);
  onClose = nullptr;
  completion.Invoke();
  // Hidden last: the completion still runs with the popup active.
  GetGameObject()->SetActive(false);
}
