/*
 * Opens the box through two animator flags and fills in what each opening reveals: the gold amount
 * as text, the skin as tints on two materials. A gold opening also starts a delayed sequence that
 * hands the box's position to GoldAnimAction. Close undoes both openings. The text, animator and
 * renderer may each be missing, and the steps that need them are then skipped.
 */
#include "game/creatures/GiftBox.h"

#include <string>

#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSeconds.h"

void GiftBox::Awake() { animator = GetComponent<engine::Animator>(); }

void GiftBox::ShowGold(int amount) {
  if (goldText != nullptr) goldText->SetText(std::to_string(amount));
  if (animator != nullptr) animator->SetBool(kGoldOpen, true);
  // Each opening keeps its own reveal: a box opened twice flies its gold twice.
  StartSequence(GoldRevealRoutine());
}

engine::Sequence GiftBox::GoldRevealRoutine() {
  co_await engine::WaitForSeconds(kGoldRevealDelay);
  // The position is read after the wait, so a box moved meanwhile reports where it stands by then.
  GoldAnimAction.Invoke(GetTransform()->LocalPosition());
}

void GiftBox::ShowSkin(int colorId) {
  const CharacterColor* color = ResourceManager::GetColor(colorId);
  // An unknown colour is only logged: the box still opens, with the sample's tint unchanged.
  if (color == nullptr) {
    engine::Log::Error("GiftBox.ShowSkin: no colour " + std::to_string(colorId));
  } else if (skinRender != nullptr) {
    // The renderer's own copies: the colour table's materials stay as they are.
    const auto& materials = skinRender->GetMaterials();
    if (materials.size() > 0 && color->Top != nullptr) materials[0]->SetColor(color->Top->GetColor());
    if (materials.size() > 1 && color->Bottom != nullptr) materials[1]->SetColor(color->Bottom->GetColor());
  }
  if (animator != nullptr) animator->SetBool(kSkinOpen, true);
}

void GiftBox::Close() {
  StopAllSequences();
  if (goldText != nullptr) goldText->SetText("");
  if (animator != nullptr) {
    animator->SetBool(kGoldOpen, false);
    animator->SetBool(kSkinOpen, false);
    animator->Rebind();
  }
}

bool GiftBox::IsGoldOpen() const { return animator != nullptr && animator->GetBool(kGoldOpen); }
bool GiftBox::IsSkinOpen() const { return animator != nullptr && animator->GetBool(kSkinOpen); }
