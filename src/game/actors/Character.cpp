/*
 * Dresses one creature model. Awake gathers the renderers, animator and light from the model's own
 * tree, lays the model's clips over the shared animation graph and captures the materials. Init
 * then sets the state for a match, and SetColor switches between the locked look and a colour
 * entry, starting from the captured materials each time. The renderer list from Awake is what the
 * colour methods walk, so before Awake they change nothing on screen.
 */
#include "game/actors/Character.h"

#include <string>

#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/LayerMask.h"

namespace {

constexpr float kTopMetallic = 0.5f;
constexpr float kTopGlossiness = 0.3f;

std::string OwnerName(const Character& character) {
  return character.GetGameObject() ? character.GetGameObject()->Name() : std::string();
}

}  // namespace

// Only the base and the settings are copied. The remaining members start from their defaults, so
// the built and captured flags are false and Awake fills the lists from the copy's own tree
// instead of pointing into the source's.
Character::Character(const Character& other) : ComponentClone<Character>(other), CharacterSettings(other) {}

void Character::Awake() {
  // Prey swallowed in quick succession share the hold point.
  if (eatSharkPos != nullptr) eatSharkPos->ReserveChildren(kHeldPreyRoom);
  // This comes first because the model list and the captured materials below are both derived from
  // the renderers.
  GetComponentsInChildren(renderers);
  animator = GetComponent<engine::Animator>();
  modelLight = GetComponentInChildren<engine::Light>();

  if (animator != nullptr && animator->GetController() != nullptr) {
    baseController = animator->GetController();
    // The override controller wraps the shared graph, so replacing a clip here changes this model
    // only and the graph other creatures use stays as it was.
    overrideController = std::make_shared<engine::AnimatorOverrideController>(baseController);
    OverrideClip(SwimClipName, SwimClip);
    OverrideClip(JumpClipName, JumpClip);
    OverrideClip(GroundClipName, GroundClip);
    OverrideClip(AttackClipName, AttackClip);
    OverrideClip(ShakeClipName, ShakeClip);
    OverrideClip(DeathClipName, DeathClip);
    animator->SetController(overrideController);
  }

  // Runs once: a repeated Awake keeps the list already built.
  if (!modelsBuilt) {
    models.clear();
    models.reserve(renderers.size());
    for (engine::SkinnedMeshRenderer* renderer : renderers) models.push_back(renderer->GetGameObject());
    modelsBuilt = true;
  }
  if (!materialsCaptured) CaptureMaterials();
}

void Character::OverrideClip(std::string_view clipName, const std::shared_ptr<engine::AnimationClip>& clip) {
  // An empty clip keeps the shared one.
  if (clip) overrideController->SetClip(clipName, clip);
}

void Character::CaptureMaterials() {
  materialsCaptured = true;
  originalMaterials.clear();
  lockedMaterials.clear();
  if (renderers.empty()) return;
  // This model's own copies: colouring it must not colour every other copy.
  originalMaterials = renderers.front()->GetMaterials();
  std::shared_ptr<engine::Material> locked = ResourceManager::CharacterUnlockMaterial();
  if (!locked) engine::Log::Warning("Character " + OwnerName(*this) + ": no locked-character material");
  // One entry per original slot, so a model with five slots gets the same locked material five
  // times.
  lockedMaterials.assign(originalMaterials.size(), locked);
}

void Character::ApplyMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials) {
  for (engine::SkinnedMeshRenderer* renderer : renderers) renderer->SetMaterials(materials);
}

// Resets what a match may have changed: scale goes back to one, the crown is hidden and the mouth
// collider is off until something enables it. The layer and the light are the parts that depend on
// isLocal.
void Character::Init(bool isLocal) {
  GetTransform()->SetLocalScale(engine::Vector3::One());
  if (Crown != nullptr) Crown->SetActive(false);
  if (mouthColid != nullptr) mouthColid->SetEnabled(false);

  const char* layerName = isLocal ? "LocalPlayer" : "Player";
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // A negative index means that the name is unknown; the meshes then keep the layer they had.
  if (layer < 0) {
    engine::Log::Error("Character " + OwnerName(*this) + ": no layer named " + layerName);
  } else {
    SetModelsLayer(layer);
  }

  if (animator != nullptr) ResetLayerWeight();
  if (modelLight != nullptr) {
    // A light on the model's own object is switched, not its object, which is the model itself.
    if (modelLight->GetGameObject() == GetGameObject()) {
      modelLight->SetEnabled(isLocal);
    } else {
      modelLight->GetGameObject()->SetActive(isLocal);
    }
  }
}

void Character::SetColor(int colorId) {
  if (!materialsCaptured) CaptureMaterials();
  if (colorId == -1) {
    // Shared, so that nobody's later colour change reaches the asset itself.
    for (engine::SkinnedMeshRenderer* renderer : renderers) renderer->SetSharedMaterials(lockedMaterials);
    return;
  }

  // The originals go back on before any tint, which also undoes the locked look. An entry without
  // a top or bottom material therefore leaves that slot as the originals have it, not in the
  // colour of an earlier call.
  ApplyMaterials(originalMaterials);
  if (const CharacterColor* entry = ResourceManager::GetColor(colorId)) {
    if (entry->Top) SetTopColor(entry->Top->GetColor());
    if (entry->Bottom) SetBottomColor(entry->Bottom->GetColor());
  }
  // By the id as given, not by the entry an id past the list wraps to.
  SetEyeColor(HasWhiteEyes(colorId) ? engine::Color::White() : engine::Color::Black());
}

bool Character::HasWhiteEyes(int colorId) {
  // The ids that count as dark colours. The locked look's -1 does not reach this from SetColor,
  // which returns before asking.
  switch (colorId) {
    case 4:
    case 16:
    case 24:
    case 25:
    case 26:
    case 33:
    case 34:
    case 35:
    case 41:
      return true;
    default:
      return false;
  }
}

engine::Material* Character::SlotMaterial(engine::SkinnedMeshRenderer& renderer, int slot) {
  const auto& materials = renderer.GetMaterials();
  // A negative slot, one past the list and an empty one all give null, and the callers then skip
  // that renderer. With the default eye slot of 4, a renderer needs at least five materials to
  // have its eyes coloured.
  if (slot < 0 || slot >= static_cast<int>(materials.size()) || !materials[static_cast<std::size_t>(slot)]) {
    // One flag serves all slots and renderers, so repeated colour changes do not flood the log;
    // the message names the first miss only.
    if (!missingSlotReported) {
      missingSlotReported = true;
      engine::Log::Error("Character " + OwnerName(*this) + ": renderer " + renderer.GetGameObject()->Name() +
                         " has no material in slot " + std::to_string(slot));
    }
    return nullptr;
  }
  return materials[static_cast<std::size_t>(slot)].get();
}

// Besides the colour, the top slot gets a fixed metallic and gloss value, so the finish is the
// same for each colour entry; the bottom and eye slots get a colour alone.
void Character::SetTopColor(const engine::Color& color) {
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    if (engine::Material* material = SlotMaterial(*renderer, TopMaterialIndex)) {
      material->SetColor(color);
      material->SetFloat("_Metallic", kTopMetallic);
      material->SetFloat("_Glossiness", kTopGlossiness);
    }
  }
}

// SetColor calls this after SetTopColor. When both indices name the same slot, as their defaults
// of 0 do, the bottom colour is the one that stays, together with the top's metallic and gloss
// values.
void Character::SetBottomColor(const engine::Color& color) {
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    if (engine::Material* material = SlotMaterial(*renderer, BotMaterialIndex)) material->SetColor(color);
  }
}

void Character::SetEyeColor(const engine::Color& color) {
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    if (engine::Material* material = SlotMaterial(*renderer, EyeMaterialIndex)) material->SetColor(color);
  }
}

std::shared_ptr<engine::Material> Character::GetCrownMaterial(int rank) {
  switch (rank) {
    case 1:
      return ResourceManager::Rank1stCrownMaterial();
    case 2:
      return ResourceManager::Rank2ndCrownMaterial();
    case 3:
      return ResourceManager::Rank3rdCrownMaterial();
    default:
      return nullptr;
  }
}

void Character::ShowCrown(int rank) {
  if (Crown == nullptr) {
    engine::Log::Error("Character " + OwnerName(*this) + ": no crown");
    return;
  }
  // Shown before the rank is looked up, so rank 4 also leaves a visible crown, with an error
  // logged.
  Crown->SetActive(true);
  std::shared_ptr<engine::Material> material = GetCrownMaterial(rank);
  if (!material) {
    // The crown keeps the look it had rather than showing without a material.
    engine::Log::Error("Character.ShowCrown: no crown material for rank " + std::to_string(rank));
    return;
  }
  if (auto* renderer = Crown->GetComponentInChildren<engine::MeshRenderer>(true)) {
    renderer->SetSharedMaterial(std::move(material));
  }
}

void Character::ResetLayerWeight() {
  // Layer indices start at 0, so index 1 exists only from two layers up; an animator with a single
  // layer is left alone.
  if (animator != nullptr && animator->LayerCount() >= 2) animator->SetLayerWeight(1, 1.0f);
}

void Character::SetModelsLayer(int layer) {
  for (engine::GameObject* model : models) model->SetLayer(layer);
}
