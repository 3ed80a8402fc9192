#include "app/content/GameContent.h"

#include "app/content/CharacterContent.h"
#include "app/content/CharacterPreviewArt.h"
#include "app/content/Effects.h"
#include "app/content/FishContent.h"
#include "app/content/LocalPlayerTemplate.h"
#include "app/content/StageContent.h"
#include "app/content/StickmanContent.h"
#include "app/content/WalkableUnitContent.h"
#include "data/ResourceManager.h"
#include "engine/scene/GameObject.h"

ResourceManager* GameContent::BuildResourceRegistry() {
  engine::GameObject* registryObject = engine::GameObject::Create("ResourceManager");
  registryObject->SetActive(false);
  auto* registry = registryObject->AddComponent<ResourceManager>();
  CharacterContent::Fill(*registry);
  FishContent::Fill(*registry);
  StickmanContent::Fill(*registry);
  WalkableUnitContent::Fill(*registry);
  Effects::Fill(*registry);
  LocalPlayerTemplate::Fill(*registry);
  // The stages are checked against the models above, so they come last.
  StageContent::Fill(*registry);
  registryObject->SetActive(true);
  // The grids' pictures are drawn from the models just made.
  CharacterPreviewArt::Install(*registry);
  return registry;
}
