/*
 * Assembles the planets as a tree of primitive meshes: a root, a spinner, one slot per planet and
 * in each slot an inactive model. Build calls Model for each planet, Model calls Place for each of
 * its places, and Place calls Decorate and LockSign. Colours, directions and names come from
 * tables read with the same world and place numbers, so the tables must stay in step. The root is
 * inactive from the start, and layers are applied only once the tree below it is complete.
 */
#include "app/content/PlanetContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/content/GameLayers.h"
#include "app/content/PropBuilder.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scenes/Planet.h"
#include "game/scenes/PlanetModel.h"
#include "ui/toolkit/SimpleScaleAnimation.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Model units: the shown slot is at half scale and the planet at 1.2, so a
// model radius of this size is kWorldRadius in the view.
constexpr float kSlotScale = 0.5f;
constexpr float kSelectedScale = 1.2f;
// With the present numbers 2.5 / (0.5 * 1.2) gives about 4.17 model units. The sphere, its
// collider and the places' distance from the centre all use this value and so move together;
// plates, decorations and locks have fixed sizes and do not follow it.
constexpr float kRadius = PlanetContent::kWorldRadius / (kSlotScale * kSelectedScale);
constexpr float kSpinnerLength = 9.0f;

// One planet's palette: body paints the sphere and is also PlanetModel's open colour, plate paints
// the discs of the places, and decoA and decoB go to the two materials in Decorate.
struct World {
  Color body;
  Color plate;
  Color decoA;
  Color decoB;
};

const World kWorlds[PlanetContent::kPlanets] = {
    {Color(0.16f, 0.62f, 0.86f, 1.0f), Color(0.96f, 0.86f, 0.6f, 1.0f), Color(1.0f, 0.45f, 0.55f, 1.0f),
     Color(0.25f, 0.75f, 0.35f, 1.0f)},
    {Color(0.18f, 0.55f, 0.42f, 1.0f), Color(0.78f, 0.68f, 0.48f, 1.0f), Color(0.35f, 0.8f, 0.3f, 1.0f),
     Color(0.55f, 0.36f, 0.2f, 1.0f)},
    {Color(0.62f, 0.82f, 0.95f, 1.0f), Color(0.95f, 0.98f, 1.0f, 1.0f), Color(0.55f, 0.85f, 1.0f, 1.0f),
     Color(0.2f, 0.25f, 0.35f, 1.0f)},
};

// The places spread over the front half of the sphere: the middle one
// straight ahead, the others around it.
const Vector3 kDirections[PlanetContent::kPlaces] = {
    {0.0f, 0.0f, -1.0f}, {0.75f, 0.35f, -0.55f}, {-0.7f, 0.45f, -0.55f}, {-0.55f, -0.55f, -0.6f},
    {0.6f, -0.5f, -0.6f}};

// Reaches only what is already attached below the object, so it has to run after the last child is
// in place.
void SetLayerRecursively(GameObject& object, int layer) {
  object.SetLayer(layer);
  Transform* t = object.GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(*t->GetChild(i)->GetGameObject(), layer);
}

// World 0 grows coral and palms, world 1 kelp and a wreck, world 2 ice spikes and rocks.
void Decorate(Transform* deco, int world, int place, const World& look) {
  const auto a = PropBuilder::Flat("PlanetDecoA", look.decoA);
  const auto b = PropBuilder::Flat("PlanetDecoB", look.decoB);
  // Gives each place its own turn so that equal decorations do not look alike: 0 degrees for place
  // 0, 37 for place 1, 148 for place 4.
  const float turn = 37.0f * static_cast<float>(place);
  switch (world) {
    case 0:
      PropBuilder::Part("Coral", deco, engine::ProceduralMesh::Cone(0.22f, 0.8f), a, {0.3f, 0.4f, 0.1f});
      PropBuilder::Part("Coral", deco, engine::ProceduralMesh::Cone(0.16f, 0.55f), a, {-0.2f, 0.28f, -0.3f});
      PropBuilder::Part("Palm", deco, engine::ProceduralMesh::Sphere(0.32f, 12, 8), b, {-0.3f, 0.55f, 0.3f});
      break;
    case 1:
      for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the x is -0.35, 0 and 0.35 and the z is 0, 0.25 and 0, so the middle
        // stalk stands out of line.
        PropBuilder::Part("Kelp", deco, engine::ProceduralMesh::Cone(0.12f, 1.1f), a,
                          {-0.35f + 0.35f * static_cast<float>(i), 0.55f, 0.25f * static_cast<float>(i % 2)});
      }
      // The wreck's own turn comes on top of the one the whole deco object gets at the end.
      PropBuilder::Part("Wreck", deco, engine::ProceduralMesh::Box({0.7f, 0.3f, 0.3f}), b, {0.1f, 0.15f, -0.35f},
                        {0.0f, turn, 12.0f});
      break;
    default:
      PropBuilder::Part("Ice", deco, engine::ProceduralMesh::Cone(0.2f, 0.95f), a, {0.25f, 0.48f, 0.15f});
      PropBuilder::Part("Ice", deco, engine::ProceduralMesh::Cone(0.14f, 0.6f), a, {-0.3f, 0.3f, 0.2f});
      PropBuilder::Part("Rock", deco, engine::ProceduralMesh::Sphere(0.2f, 10, 6), b, {-0.1f, 0.12f, -0.35f});
      break;
  }
  deco->SetLocalEulerAngles({0.0f, turn, 0.0f});
}

// A padlock standing up from the place, popping in when it shows.
GameObject* LockSign(Transform* parent) {
  GameObject* lock = GameObject::Create("PlaceLock", parent);
  lock->GetTransform()->SetLocalPosition({0.0f, 1.1f, 0.0f});
  GameObject* icon = GameObject::Create("Icon", lock->GetTransform());
  const auto gold = PropBuilder::Flat("PlaceLockBody", Color(1.0f, 0.78f, 0.2f, 1.0f));
  const auto steel = PropBuilder::Flat("PlaceLockShackle", Color(0.85f, 0.88f, 0.92f, 1.0f));
  PropBuilder::Part("Body", icon->GetTransform(), engine::ProceduralMesh::Box({0.8f, 0.62f, 0.3f}), gold, Vector3::Zero());
  PropBuilder::Part("Shackle", icon->GetTransform(), engine::ProceduralMesh::Torus(0.26f, 0.07f), steel,
                    {0.0f, 0.36f, 0.0f}, {90.0f, 0.0f, 0.0f});
  auto* pop = icon->AddComponent<SimpleScaleAnimation>();
  pop->AnimateOnEnable = true;
  pop->ScaleToInitScale = true;
  pop->DeltaScale = Vector3::One();
  pop->AnimTime = 0.2f;
  pop->AnimCurve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
  // Only the holder is switched off. The pop sits on the icon below it, so activating the holder
  // enables the icon and starts the animation, while the scaling leaves the holder's transform
  // alone.
  lock->SetActive(false);
  return lock;
}

GameObject* Place(Transform* stages, int world, int place, const World& look) {
  // The table's directions are not exactly of length one, so they are normalised before use;
  // otherwise a place would float above the sphere or sink into it.
  const Vector3 direction = kDirections[place].Normalized();
  GameObject* object = GameObject::Create("Stage" + std::to_string(place + 1), stages);
  Transform* t = object->GetTransform();
  t->SetLocalPosition(direction * kRadius);
  // Turns the place's local up to point out of the sphere, so its children can be laid out as if
  // on flat ground. Place 0 sits at (0, 0, -4.17) with its up along -z.
  t->SetLocalRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
  PropBuilder::Part("Plate", t, engine::ProceduralMesh::Cylinder(0.85f, 0.12f, 28),
                    PropBuilder::Flat("PlanetPlate", look.plate), Vector3::Zero());
  GameObject* deco = GameObject::Create("Deco", t);
  Decorate(deco->GetTransform(), world, place, look);
  GameObject::Create("Point", t);
  // Seen from the front the lock leans toward the viewer, clear of the decorations.
  LockSign(t);
  return object;
}

// The world number must be below kPlanets, as it indexes the palette and the names unchecked. The
// model is switched off before parts and components are added, so PlanetModel gets its colours and
// places while inactive.
GameObject* Model(Transform* slot, int world) {
  const World& look = kWorlds[world];
  GameObject* model = GameObject::Create("PlanetModel" + std::to_string(world + 1), slot);
  model->SetActive(false);
  Transform* t = model->GetTransform();
  PropBuilder::Part("Planet", t, engine::ProceduralMesh::Sphere(kRadius, 32, 20), PropBuilder::Flat("PlanetBody", look.body),
                    Vector3::Zero());
  GameObject* collider = GameObject::Create("Collider", t);
  collider->AddComponent<engine::SphereCollider>()->SetRadius(kRadius);
  GameObject* stages = GameObject::Create("Stages", t);
  auto* component = model->AddComponent<PlanetModel>();
  component->OpenColor = look.body;
  component->LockColor = Color(0.45f, 0.48f, 0.55f, 1.0f);
  for (int p = 0; p < PlanetContent::kPlaces; ++p) {
    Place(stages->GetTransform(), world, p, look);
    PlanetPlaceInfo info;
    // The names form one flat list, five per world: world 1, place 2 reads index 7, "Jelly Drift".
    info.Name = std::string(PlanetContent::PlaceNames()[static_cast<std::size_t>(world * PlanetContent::kPlaces + p)]);
    // The turn that brings the place to the viewer's side of the planet.
    info.Rotation = Quaternion::FromToRotation(kDirections[p].Normalized(), {0.0f, 0.0f, -1.0f}).EulerAngles();
    // Pushed in the same order as the stage objects are created, so entry p describes "Stage" p +
    // 1.
    component->PlaceInfo.push_back(info);
  }
  return model;
}

}  // namespace

// The views point at string literals and stay valid for the whole run. Entries are grouped by
// world, in the order of kDirections within each group; a missing name would still compile and
// leave an empty view at the end.
const std::array<std::string_view, PlanetContent::kPlanets * PlanetContent::kPlaces>& PlanetContent::PlaceNames() {
  static const std::array<std::string_view, kPlanets * kPlaces> names = {
      "Sunny Shoal",  "Coral Garden", "Turtle Cove",   "Pearl Lagoon", "Shell Beach",
      "Kelp Forest",  "Sunken Ship",  "Jelly Drift",   "Whale Bay",    "Treasure Trench",
      "Iceberg Pass", "Frozen Fjord", "Penguin Point", "Aurora Deep",  "Polar Crown"};
  return names;
}

GameObject* PlanetContent::Build(Transform* parent, engine::Camera* camera) {
  GameObject* root = GameObject::Create("Planet", parent);
  root->SetActive(false);
  root->GetTransform()->SetLocalPosition({0.0f, kCentreY, 0.0f});
  GameObject* spinner = GameObject::Create("Spinner", root->GetTransform());
  for (int k = 0; k < kPlanets; ++k) {
    GameObject* slot = GameObject::Create("Slot" + std::to_string(k + 1), spinner->GetTransform());
    Model(slot->GetTransform(), k);
  }
  // Hangs from parent rather than from the root, so the root's height offset, inactive state and
  // layer do not apply to it.
  GameObject* ray = GameObject::Create("RayPos", parent);
  SetLayerRecursively(*root, GameLayers::OrthoBack);
  auto* planet = root->AddComponent<Planet>();
  planet->RotateSpeed = 14.0f;
  planet->SelectedScale = kSelectedScale;
  planet->ScaleDownTime = 0.1f;
  planet->RayPos = ray->GetTransform();
  // A mask with one bit, not a layer number: it must name the layer given to the tree above, which
  // holds the planets' colliders.
  planet->TouchLayer = 1 << GameLayers::OrthoBack;
  planet->spinnerLength = kSpinnerLength;
  planet->Cam = camera;
  return root;
}
