#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class Character;

// The scene data of a NewShark, copied whole with it.
struct NewSharkSettings {
  // Copies of it replace the model's materials; its "_Height" is the world
  // height up to which the model shows as filled.
  std::shared_ptr<engine::Material> maskMaterial;
  // Height of the fill span in world units.
  float maskLength = 1.0f;
  // Its world y is the middle of the fill span.
  engine::Ref<engine::Transform> maskCenter;
  // Shown behind the model by ShowEffect.
  engine::Ref<engine::GameObject> backEffect;
};

// The reveal of the next character to be won, filled from the bottom up as
// its gauge rises.
class NewShark : public engine::ComponentClone<NewShark>, public NewSharkSettings {
 public:
  static constexpr float kRiseTime = 1.5f;
  static constexpr int kRiseAmount = 50;
  static constexpr float kHoldTime = 1.0f;
  static constexpr const char* kModelLayerName = "Ortho";

  NewShark() = default;
  NewShark(const NewShark& o) : ComponentClone<NewShark>(o), NewSharkSettings(o) {}

  // Run with the gauge percentage while it rises.
  engine::Action<int> UpdatePercentAction;

  // The model of the character filled to gaugePercent; stops a running rise.
  void Show(int characterId, int gaugePercent);
  // The gauge rises by 50 over 1.5 s, then holds 1 s and runs endAction. A
  // second call replaces a rise still running.
  void StartRiseGauge(engine::Action<> endAction);
  void ShowEffect();
  // World y = y + 0.2, kept for later shows.
  void InitPosY(float y);

  float MaskHeightRatio() const { return maskHeightRatio; }
  void SetMaskHeightRatio(float ratio);

  // What tests and the overlay read of the shown model.
  float CurrentHeight() const { return currentHeight; }
  int GaugePercent() const { return gaugePercent; }
  int ShownCharacterId() const { return shownCharacterId; }
  engine::Transform* ModelTransform() const { return modelTransform; }
  std::size_t MaskMaterialCount() const { return maskMaterialPool.size(); }
  engine::Vector3 BasePosition() const { return basePosition; }

  void Awake() override;

 private:
  engine::Sequence GaugeFillSequence(engine::Action<> endAction);
  void SetUp();
  void ApplyMaskHeight(float ratio);
  void EnsureMaskMaterials();
  // The shown model gets back the materials it came with, then returns to the pool.
  void ReturnModel();

  float maskHeightRatio = 0.0f;
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Transform> modelHolder;
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  bool hasRenderers = false;
  std::vector<std::shared_ptr<engine::Material>> maskMaterialPool;
  std::vector<std::shared_ptr<engine::Material>> slotMaterials;
  // The shown model's own materials, one list per renderer, restored before
  // the model goes back to the pool where other users take it.
  std::vector<std::vector<std::shared_ptr<engine::Material>>> originalMaterials;
  float currentHeight = 0.0f;
  int gaugePercent = 0;
  engine::Vector3 basePosition;
  float maskBottom = 0.0f;
  float maskTop = 0.0f;
  int shownCharacterId = -1;
  engine::Ref<engine::GameObject> modelTemplate;
  engine::Ref<Character> modelCharacter;
  engine::Ref<engine::Transform> modelTransform;
  engine::SequenceHandle riseRoutine;
};
