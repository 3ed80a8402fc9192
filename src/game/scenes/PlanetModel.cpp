/*
 * Prepares one planet's places and switches their looks between locked and open. Awake reads the
 * child nodes once and remembers each place's own materials, so that SetPlaceLocked can swap in
 * the lock material and later put the originals back. Init applies the saved states and must
 * follow SetPlanetIndex, since it derives the first stage number that ShowPlace also relies on.
 * The lock signs are separate from the materials: ShowPlace switches one on for a selected place
 * and HideLock takes it away again.
 */
#include "game/scenes/PlanetModel.h"

#include <string>

#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/StageState.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/SimpleScaleAnimation.h"

namespace {

engine::GameObject* DirectChild(const engine::GameObject& parent, std::string_view name) {
  const engine::Transform* child = parent.GetTransform()->Find(name);
  return child != nullptr ? child->GetGameObject() : nullptr;
}

}  // namespace

void PlanetModel::Awake() {
  if (lockMaterial == nullptr) lockMaterial = ResourceManager::StageLockMaterial();
  engine::GameObject& self = *GetGameObject();
  colliderNode = DirectChild(self, "Collider");
  if (engine::GameObject* body = DirectChild(self, "Planet")) planetRenderer = body->GetComponent<engine::MeshRenderer>();
  planetMaterial = planetRenderer != nullptr ? planetRenderer->GetMaterial() : nullptr;

  engine::GameObject* stages = DirectChild(self, "Stages");
  // A missing Stages node counts as zero children, which brings placeCount to 0, so the loop below
  // never reaches the null pointer.
  const int children = stages != nullptr ? stages->GetTransform()->ChildCount() : 0;
  placeCount = static_cast<int>(PlaceInfo.size());
  if (placeCount > children) {
    engine::Log::Error("PlanetModel \"" + self.Name() + "\": " + std::to_string(placeCount) + " places but " +
                       std::to_string(children) + " children of Stages; the places past them are dropped");
    placeCount = children;
  }
  if (placeCount > kPlacesPerPlanet) {
    // A planet holds five stages: a sixth place would name the next planet's first stage.
    engine::Log::Error("PlanetModel \"" + self.Name() + "\": " + std::to_string(placeCount) +
                       " places; a planet holds " + std::to_string(kPlacesPerPlanet) + ", the rest are dropped");
    placeCount = kPlacesPerPlanet;
  }
  PlaceInfo.resize(static_cast<std::size_t>(placeCount));
  placeLocks.assign(static_cast<std::size_t>(placeCount), nullptr);

  std::vector<engine::MeshRenderer*> decos;
  for (int i = 0; i < placeCount; ++i) {
    PlanetPlaceInfo& info = PlaceInfo[static_cast<std::size_t>(i)];
    engine::GameObject* place = stages->GetTransform()->GetChild(i)->GetGameObject();
    placeLocks[static_cast<std::size_t>(i)] = DirectChild(*place, "PlaceLock");
    if (engine::GameObject* plate = DirectChild(*place, "Plate")) {
      info.PlateRenderer = plate->GetComponent<engine::MeshRenderer>();
      if (info.PlateRenderer != nullptr) info.PlateInitMaterial = info.PlateRenderer->GetSharedMaterial();
    }
    // A cloned model arrives with these lists already copied in its settings; without the clearing
    // they would hold each entry twice.
    info.DecoRenderers.clear();
    info.DecoInitMaterials.clear();
    if (engine::GameObject* deco = DirectChild(*place, "Deco")) {
      decos.clear();
      deco->GetComponentsInChildren(decos, true);
      for (engine::MeshRenderer* renderer : decos) {
        info.DecoRenderers.emplace_back(renderer);
        for (const auto& material : renderer->GetSharedMaterials()) info.DecoInitMaterials.push_back(material);
      }
    }
    engine::GameObject* point = DirectChild(*place, "Point");
    if (point != nullptr && colliderNode != nullptr) {
      // Stored in the collider's space because Planet compares it with a ray hit converted to that
      // same space. Without a Point or Collider node, Position keeps the value it had.
      info.Position = colliderNode->GetTransform()->InverseTransformPoint(point->GetTransform()->Position());
    }
  }
  GetTransform()->SetRotation(engine::Quaternion::Identity());
}

void PlanetModel::Init() {
  // Planet index 2 starts at stage 2 * 5 + 1 = 11, so its places cover stages 11 to 15 when it has
  // all five.
  firstStageNum = planetIndex * kPlacesPerPlanet + 1;
  for (int i = 0; i < placeCount; ++i) {
    SetPlaceLocked(i, PlayerPrefsManager::GetStageState(firstStageNum + i) == StageState::Lock);
  }
  const bool comingSoon = placeCount > 0 && PlaceInfo[0].Name == kComingSoon;
  if (planetMaterial != nullptr) planetMaterial->SetColor(comingSoon ? LockColor : OpenColor);
}

void PlanetModel::SetPlaceLocked(int place, bool locked) {
  if (!ValidPlace(place)) return;
  // The sign goes off for locked places too; ShowPlace brings it back for the selected one.
  if (engine::GameObject* sign = placeLocks[static_cast<std::size_t>(place)]) sign->SetActive(false);
  PlanetPlaceInfo& info = PlaceInfo[static_cast<std::size_t>(place)];
  if (info.PlateRenderer != nullptr) info.PlateRenderer->SetSharedMaterial(locked ? lockMaterial : info.PlateInitMaterial);
  // Runs on across renderers to match the flat material list: if the first renderer has two slots
  // it uses entries 0 and 1, and the second starts at 2. It advances in the locked case as well.
  std::size_t next = 0;
  for (const auto& renderer : info.DecoRenderers) {
    if (renderer == nullptr) continue;
    scratchMaterials.clear();
    const std::size_t slots = renderer->GetSharedMaterials().size();
    for (std::size_t slot = 0; slot < slots; ++slot) {
      const std::shared_ptr<engine::Material>& own =
          next < info.DecoInitMaterials.size() ? info.DecoInitMaterials[next] : nullptr;
      ++next;
      scratchMaterials.push_back(locked ? lockMaterial : own);
    }
    renderer->SetSharedMaterials(scratchMaterials);
  }
}

void PlanetModel::ShowPlace(int place) {
  if (!ValidPlace(place)) return;
  // Asks the saved state again instead of the look set by Init, so a stage unlocked in between
  // shows no sign.
  if (PlayerPrefsManager::GetStageState(firstStageNum + place) != StageState::Lock) return;
  if (engine::GameObject* sign = placeLocks[static_cast<std::size_t>(place)]) sign->SetActive(true);
}

void PlanetModel::HideLock() {
  for (const auto& lock : placeLocks) {
    engine::GameObject* sign = lock.Get();
    if (sign == nullptr || !sign->ActiveSelf()) continue;
    auto* shrink = sign->GetComponentInChildren<SimpleScaleAnimation>(true);
    if (shrink == nullptr) {
      sign->SetActive(false);
      continue;
    }
    // Planet::Rotate calls this at each drag step, so a shrink already under way must be left to
    // finish rather than start over.
    if (shrink->Animating()) continue;
    animatingLock = sign;
    // Each sign goes off at the end of its own shrink, however many shrink at once.
    const engine::ObjectRef<engine::GameObject> own(sign);
    shrink->StartAnimation(true, [own] {
      // The sign is looked up again when the shrink ends, and nothing happens if it is gone by
      // then.
      if (engine::GameObject* live = own.Get()) live->SetActive(false);
    });
  }
}

engine::GameObject* PlanetModel::PlaceLock(int place) const {
  return ValidPlace(place) ? placeLocks[static_cast<std::size_t>(place)].Get() : nullptr;
}
