/*
 * Shows a pooled character model with its materials swapped for mask copies, and lifts a fill
 * height through them as the gauge grows. Show returns the previous model, pulls and places the
 * next, swaps the materials and applies the height; StartRiseGauge then animates that height from
 * the stored percentage. The renderer list and the saved materials run in parallel, so that
 * ReturnModel can undo the swap. Positions build on what SetUp takes, so Show and InitPosY call it
 * themselves.
 */
#include "game/creatures/NewShark.h"

#include <cmath>
#include <utility>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/Character.h"

namespace {

constexpr float kPosYOffset = 0.2f;
int HeightId() {
  static const int id = engine::Shader::PropertyToID("_Height");
  return id;
}

// Where a character's model stands apart from the others in the reveal.
void PlaceModel(int characterId, engine::Transform& model, engine::Transform& root) {
  // The single cases move only the model and overwrite the position copied from its template, so
  // this runs after that copy. The grouped cases shift root from where it stands; Show puts root
  // back to basePosition first, or the 0.2 would add up with each show.
  switch (characterId) {
    case 22:
      model.SetLocalPosition({0.0f, 0.05f, 0.0f});
      break;
    case 29:
      model.SetLocalPosition({0.0f, 0.11f, 0.0f});
      break;
    case 36:
    case 47:
    case 48:
    case 49:
    case 50:
      root.SetLocalPosition(root.LocalPosition() + engine::Vector3(-0.2f, 0.0f, 0.0f));
      break;
    default:
      break;
  }
}

}  // namespace

void NewShark::Awake() { SetUp(); }

void NewShark::SetUp() {
  // The reveal is first shown while its object is still off: what its
  // creation takes is taken then, and once.
  if (root != nullptr) return;
  root = GetTransform();
  modelHolder = root->ChildCount() > 0 ? root->GetChild(0) : root.Get();
  basePosition = root->LocalPosition();
}

// Show and the rise go straight to ApplyMaskHeight, so MaskHeightRatio reports only what was set
// here.
void NewShark::SetMaskHeightRatio(float ratio) {
  maskHeightRatio = ratio;
  ApplyMaskHeight(ratio);
}

void NewShark::ApplyMaskHeight(float ratio) {
  if (!hasRenderers || root == nullptr) return;
  const float centre = maskCenter != nullptr ? maskCenter->Position().y : root->Position().y;
  maskBottom = centre - maskLength * 0.5f;
  maskTop = centre + maskLength * 0.5f;
  currentHeight = engine::Mathf::Lerp(maskBottom, maskTop, ratio);
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    for (const auto& material : renderer->GetSharedMaterials()) {
      if (material != nullptr) material->SetFloat(HeightId(), currentHeight);
    }
  }
}

// Each material slot needs its own copy because each takes its own colour. The pool only grows, so
// later shows reuse it. Renderers must be filled before the call.
void NewShark::EnsureMaskMaterials() {
  std::size_t slots = 0;
  for (const engine::SkinnedMeshRenderer* renderer : renderers) slots += renderer->GetSharedMaterials().size();
  while (maskMaterialPool.size() < slots) {
    maskMaterialPool.push_back(maskMaterial != nullptr ? std::make_shared<engine::Material>(*maskMaterial)
                                                       : engine::Material::Create("Unlit/Color"));
  }
}

void NewShark::ReturnModel() {
  if (modelTransform == nullptr) return;
  // The saved lists are never shrunk and may outnumber the renderers, hence both bounds.
  for (std::size_t i = 0; i < renderers.size() && i < originalMaterials.size(); ++i) {
    renderers[i]->SetSharedMaterials(originalMaterials[i]);
  }
  ObjectManager::Push(modelTransform->GetGameObject());
  modelTransform = nullptr;
  modelCharacter = nullptr;
  renderers.clear();
  hasRenderers = false;
}

void NewShark::Show(int characterId, int percent) {
  SetUp();
  // A rise left running would go on writing its heights and percentages over the new show.
  StopAllSequences();
  root->SetLocalPosition(basePosition);
  ReturnModel();

  gaugePercent = percent;
  shownCharacterId = characterId;
  modelTemplate = ResourceManager::GetCharacterModel(characterId);
  // The id and gauge are already stored, so a rise started now still reports its percentages and
  // runs its endAction; only the mask step does nothing.
  if (modelTemplate == nullptr) {
    engine::Log::Error("NewShark.Show: no model for character " + std::to_string(characterId));
    GetGameObject()->SetActive(true);
    if (backEffect != nullptr) backEffect->SetActive(false);
    return;
  }
  engine::GameObject* model = ObjectManager::Pull(modelTemplate);
  modelCharacter = model->GetComponent<Character>();
  modelTransform = model->GetTransform();
  modelTransform->SetParent(modelHolder, false);
  const engine::Transform* shape = modelTemplate->GetTransform();
  modelTransform->SetLocalPosition(shape->LocalPosition());
  PlaceModel(characterId, *modelTransform, *root);
  modelTransform->SetLocalEulerAngles(shape->LocalEulerAngles());
  modelTransform->SetLocalScale(shape->LocalScale());
  model->SetActive(true);
  if (modelCharacter != nullptr) {
    // The character is set up before its materials are read below, so a colour it puts on them
    // reaches the mask copies.
    modelCharacter->Init(false);
    modelCharacter->SetModelsLayer(engine::LayerMask::NameToLayer(kModelLayerName));
    modelCharacter->SetColor(characterId);
  }

  model->GetComponentsInChildren(renderers, true);
  hasRenderers = true;
  EnsureMaskMaterials();
  if (originalMaterials.size() < renderers.size()) originalMaterials.resize(renderers.size());
  // Counts on across renderers: with 2 slots and then 1, they take pool entries 0 and 1, then 2.
  std::size_t next = 0;
  for (std::size_t r = 0; r < renderers.size(); ++r) {
    engine::SkinnedMeshRenderer* renderer = renderers[r];
    originalMaterials[r] = renderer->GetSharedMaterials();
    slotMaterials.clear();
    for (const auto& own : originalMaterials[r]) {
      const std::shared_ptr<engine::Material>& mask = maskMaterialPool[next++];
      if (own != nullptr) mask->SetColor(own->GetColor());
      mask->SetFloat(HeightId(), currentHeight);
      slotMaterials.push_back(mask);
    }
    renderer->SetSharedMaterials(slotMaterials);
  }

  ApplyMaskHeight(static_cast<float>(gaugePercent) * 0.01f);
  UpdatePercentAction.Invoke(gaugePercent);
  GetGameObject()->SetActive(true);
  if (backEffect != nullptr) backEffect->SetActive(false);
}

void NewShark::StartRiseGauge(engine::Action<> endAction) {
  SequenceUtil::RunInSlot(this, riseRoutine, GaugeFillSequence(std::move(endAction)));
}

// Leaves gaugePercent as Show set it, so another rise starts from the same value. From 20 the goal
// is 70, and 0.75 s in the value is 45, cut to a whole percent.
engine::Sequence NewShark::GaugeFillSequence(engine::Action<> endAction) {
  float elapsed = 0.0f;
  const float from = static_cast<float>(gaugePercent);
  const int to = gaugePercent + kRiseAmount;
  co_await engine::NextFrame();
  while (elapsed < kRiseTime) {
    elapsed += engine::Time::DeltaTime();
    const int value =
        static_cast<int>(std::trunc(engine::Mathf::Lerp(from, static_cast<float>(to), elapsed / kRiseTime)));
    ApplyMaskHeight(static_cast<float>(value) * 0.01f);
    UpdatePercentAction.Invoke(value);
    // The step that reaches the end does not wait, so the exact final value below follows in the
    // same frame.
    if (elapsed < kRiseTime) co_await engine::NextFrame();
  }
  ApplyMaskHeight(static_cast<float>(to) * 0.01f);
  UpdatePercentAction.Invoke(to);
  co_await engine::WaitForSeconds(kHoldTime);
  endAction.Invoke();
}

void NewShark::ShowEffect() {
  if (backEffect != nullptr) backEffect->SetActive(true);
}

void NewShark::InitPosY(float y) {
  SetUp();
  engine::Vector3 world = root->Position();
  world.y = y + kPosYOffset;
  root->SetPosition(world);
  // Only y is taken over: a sideways shift made by PlaceModel must not become part of the base.
  basePosition.y = root->LocalPosition().y;
  // Moving root can move the fill span, so the height is worked out again.
  ApplyMaskHeight(static_cast<float>(gaugePercent) * 0.01f);
}
