#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine

// The scene data of a GiftBox, copied whole with it.
struct GiftBoxSettings {
  engine::Ref<engine::TextMesh> goldText;
  // The caption of a skin opening; its animation shows it.
  engine::Ref<engine::GameObject> skinText;
  // The skin sample: material 0 takes the top colour, material 1 the bottom one.
  engine::Ref<engine::MeshRenderer> skinRender;
};

// One box of the bonus game's grid: it only shows the opening the grid chose,
// to an amount of gold (and then flies that gold to the counter) or to a
// colour skin.
class GiftBox : public engine::ComponentClone<GiftBox>, public GiftBoxSettings {
 public:
  static constexpr const char* kGoldOpen = "GoldOpen";
  static constexpr const char* kSkinOpen = "SkinOpen";
  static constexpr float kGoldRevealDelay = 1.0f;

  GiftBox() = default;
  GiftBox(const GiftBox& o) : ComponentClone<GiftBox>(o), GiftBoxSettings(o) {}

  // Run with the box's local position a second after each gold opening.
  engine::Action<engine::Vector3> GoldAnimAction;

  void ShowGold(int amount);
  void ShowSkin(int colorId);
  // Back to the closed look the scene starts it in, for the next bonus game;
  // a gold reveal still waiting is dropped.
  void Close();

  bool IsGoldOpen() const;
  bool IsSkinOpen() const;
  engine::Animator* BoxAnimator() const { return animator; }

  void Awake() override;

 private:
  engine::Sequence GoldRevealRoutine();

  engine::Ref<engine::Animator> animator;
};
