/*
 * Gives walkable units their shared collider and rigid body, and fills the registry with the
 * templates. Fill reaches AddUnitBody indirectly, through WalkableAnimalContent::BuildAnimal.
 */
#include "app/content/WalkableUnitContent.h"

#include "app/content/EquipedStickmanContent.h"
#include "app/content/GameLayers.h"
#include "app/content/MermaidContent.h"
#include "app/content/WalkableAnimalContent.h"
#include "data/ResourceManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

void WalkableUnitContent::AddUnitBody(engine::GameObject* root, float radius, float length) {
  root->SetTag("Stickman");
  root->SetLayer(GameLayers::Food);
  auto* collider = root->AddComponent<engine::CapsuleCollider>();
  collider->SetDirection(0);
  collider->SetRadius(radius);
  collider->SetHeight(length);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // Leaves movement along x and y free; collisions can neither tip the unit over nor push it off
  // the plane.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);
}

void WalkableUnitContent::Fill(ResourceManager& registry) {
  const auto animals = WalkableAnimalContent::BuildController();
  // Assignment replaces the list, so a second Fill does not append duplicates. Both animals share
  // one controller.
  registry.walkableUnitList = {
      EquipedStickmanContent::BuildEquipedStickman(),
      WalkableAnimalContent::BuildAnimal(WalkableAnimalContent::Crab(), animals),
      WalkableAnimalContent::BuildAnimal(WalkableAnimalContent::Turtle(), animals),
      MermaidContent::BuildMermaid(),
  };
}
