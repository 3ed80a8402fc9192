#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/math/Color.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// The scene data of a Character, copied whole with it.
struct CharacterSettings {
  // Scene data of each model template.
  engine::Ref<engine::GameObject> Crown;
  int TopMaterialIndex = 0;
  int BotMaterialIndex = 0;
  int EyeMaterialIndex = 4;
  engine::Ref<engine::SphereCollider> mouthColid;
  engine::Ref<engine::Transform> eatSharkPos;
  std::shared_ptr<engine::AnimationClip> SwimClip;
  std::shared_ptr<engine::AnimationClip> JumpClip;
  std::shared_ptr<engine::AnimationClip> GroundClip;
  std::shared_ptr<engine::AnimationClip> AttackClip;
  std::shared_ptr<engine::AnimationClip> ShakeClip;
  std::shared_ptr<engine::AnimationClip> DeathClip;
};

// The look of one creature model: its skinned meshes and their colours (or
// the uniform locked look), the rank crown, the mouth collider and the hold
// point of swallowed prey, the light of the local player's model, the scene
// layer of its meshes, and its own clips over the animation graph that every
// creature shares. It neither moves the creature nor drives its animator.
class Character : public engine::ComponentClone<Character>, public CharacterSettings {
 public:
  // The clips of the shared graph that a model may replace with its own.
  static constexpr std::string_view SwimClipName = "Swim";
  static constexpr std::string_view JumpClipName = "Jump";
  static constexpr std::string_view GroundClipName = "Ground";
  static constexpr std::string_view AttackClipName = "Attack";
  static constexpr std::string_view ShakeClipName = "Shake";
  static constexpr std::string_view DeathClipName = "Death";
  // Prey the hold point keeps room for: every other actor of a match, since
  // a large eater on a crowded stage swallows a dozen within one hold's time.
  static constexpr int kHeldPreyRoom = 69;

  Character() = default;
  // A copy takes the scene data only; what the creation step finds and
  // builds belongs to the copy's own tree and is found again there.
  Character(const Character& other);

  void Awake() override;

  // The neutral in-game state for the local player's model or another one.
  void Init(bool isLocal);
  // Applies colour entry colorId, or the locked look for -1.
  void SetColor(int colorId);
  void SetEyeColor(const engine::Color& color);
  // Shows the crown in the material of rank 1, 2 or 3.
  void ShowCrown(int rank);
  // Puts the weight of the animator's second layer back to full.
  void ResetLayerWeight();
  // Moves every mesh object (not their children) to the layer.
  void SetModelsLayer(int layer);

  // What the creation step found and built.
  const std::vector<engine::SkinnedMeshRenderer*>& Renderers() const { return renderers; }
  const std::vector<engine::GameObject*>& Models() const { return models; }
  engine::Animator* GetAnimator() const { return animator; }
  const std::shared_ptr<engine::RuntimeAnimatorController>& BaseController() const { return baseController; }
  const std::shared_ptr<engine::AnimatorOverrideController>& OverrideController() const {
    return overrideController;
  }
  engine::Light* ModelLight() const { return modelLight; }
  const std::vector<std::shared_ptr<engine::Material>>& OriginalMaterials() const {
    return originalMaterials;
  }
  const std::vector<std::shared_ptr<engine::Material>>& LockedMaterials() const { return lockedMaterials; }

  // Eyes are white on the dark colours, black on all others.
  static bool HasWhiteEyes(int colorId);
  // The crown material of rank 1, 2 or 3; none for any other rank.
  static std::shared_ptr<engine::Material> GetCrownMaterial(int rank);

 private:
  void OverrideClip(std::string_view clipName, const std::shared_ptr<engine::AnimationClip>& clip);
  void CaptureMaterials();
  // Gives every renderer the list as its own materials.
  void ApplyMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials);
  void SetTopColor(const engine::Color& color);
  void SetBottomColor(const engine::Color& color);
  // The renderer's material in the slot, or null (logged once per model).
  engine::Material* SlotMaterial(engine::SkinnedMeshRenderer& renderer, int slot);

  std::vector<engine::SkinnedMeshRenderer*> renderers;
  std::vector<engine::GameObject*> models;
  engine::Animator* animator = nullptr;
  std::shared_ptr<engine::RuntimeAnimatorController> baseController;
  std::shared_ptr<engine::AnimatorOverrideController> overrideController;
  engine::Light* modelLight = nullptr;
  std::vector<std::shared_ptr<engine::Material>> originalMaterials;
  std::vector<std::shared_ptr<engine::Material>> lockedMaterials;
  bool modelsBuilt = false;
  bool materialsCaptured = false;
  bool missingSlotReported = false;
};
