#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "game/scenes/PlanetPlaceInfo.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

// The scene data of a PlanetModel, copied whole with it.
struct PlanetModelSettings {
  engine::Color OpenColor = engine::Color::White();
  engine::Color LockColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  // In the order of the children of "Stages".
  std::vector<PlanetPlaceInfo> PlaceInfo;
};

// One planet of the stage map with its five places: locked places wear the
// lock material, and the selected locked place shows its lock sign.
class PlanetModel : public engine::ComponentClone<PlanetModel>, public PlanetModelSettings {
 public:
  static constexpr int kPlacesPerPlanet = 5;
  static constexpr const char* kComingSoon = "Comming Soon";

  PlanetModel() = default;
  PlanetModel(const PlanetModel& o) : ComponentClone<PlanetModel>(o), PlanetModelSettings(o) {}

  int PlanetIndex() const { return planetIndex; }
  void SetPlanetIndex(int index) { planetIndex = index; }
  int PlaceCount() const { return placeCount; }

  // Shows the saved lock state of every place and the planet's body colour.
  void Init();
  // The selected place's lock sign, when that stage is locked.
  void ShowPlace(int place);
  // Every lock sign that shows shrinks away.
  void HideLock();

  engine::GameObject* PlaceLock(int place) const;
  engine::Material* PlanetMaterial() const { return planetMaterial; }
  engine::GameObject* ColliderNode() const { return colliderNode; }
  const std::shared_ptr<engine::Material>& LockMaterial() const { return lockMaterial; }

  void Awake() override;

 private:
  void SetPlaceLocked(int place, bool locked);
  bool ValidPlace(int place) const { return place >= 0 && place < placeCount; }

  int planetIndex = 0;
  engine::Ref<engine::MeshRenderer> planetRenderer;
  engine::Material* planetMaterial = nullptr;
  engine::Ref<engine::GameObject> colliderNode;
  std::vector<engine::Ref<engine::GameObject>> placeLocks;
  int firstStageNum = 1;
  int placeCount = 0;
  engine::Ref<engine::GameObject> animatingLock;
  std::vector<std::shared_ptr<engine::Material>> scratchMaterials;
  // The registry's stage lock material, the same for every model.
  std::shared_ptr<engine::Material> lockMaterial;
};
