/*
 * Turns one creature spec into an object hierarchy. The materials are made once and shared by the
 * body and its parts; each mesh is generated, has its faces sorted by slot and is then hung in the
 * tree with the full material list. The remaining helper objects are placed from the spec's body
 * and mouth measures, and the Character component finally receives pointers to them. The slot
 * constants tie the steps together: the same number picks a material, a sub-mesh and the index
 * given to Character.
 */
#include "app/content/CharacterModelBuilder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/content/MeshBuilder.h"
#include "app/content/PropBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

// Filled by slot constant rather than by push_back, so the position in the list is the sub-mesh
// number whatever the order of these lines.
MaterialList CreatureMaterials(const CreatureSpec& spec) {
  MaterialList materials(CharacterModelBuilder::kSlotCount);
  materials[CharacterModelBuilder::kTopSlot] = PropBuilder::Flat(spec.name + "_Top", spec.top);
  materials[CharacterModelBuilder::kBottomSlot] = PropBuilder::Flat(spec.name + "_Bottom", spec.bottom);
  // Scaling the colour by 0.8 scales its alpha too, so 0.2 is added back: an opaque top gives 0.8
  // + 0.2 = 1.
  materials[CharacterModelBuilder::kFinSlot] =
      PropBuilder::Flat(spec.name + "_Fin", spec.top * 0.8f + Color(0, 0, 0, 0.2f));
  materials[CharacterModelBuilder::kMouthSlot] =
      PropBuilder::Flat(spec.name + "_Mouth", {0.55f, 0.1f, 0.12f, 1.0f});
  materials[CharacterModelBuilder::kEyeSlot] = PropBuilder::Flat(spec.name + "_Eye", Color::Black());
  return materials;
}

// Box leaves the switch and shares the final return, so a shape without a case also becomes a box.
// A cone uses only size.x and size.z; changing size.y has no effect on it.
std::shared_ptr<engine::Mesh> PartMesh(const std::string& creature, const CreatureSpec::Part& part) {
  const std::string name = creature + "_" + part.name;
  switch (part.shape) {
    case CreatureSpec::Shape::Ellipsoid:
      return MeshBuilder::Ellipsoid(name, part.size);
    case CreatureSpec::Shape::Cone:
      return MeshBuilder::Cone(name, part.size.x, part.size.z);
    case CreatureSpec::Shape::Box:
      break;
  }
  return MeshBuilder::Box(name, part.size);
}

// Coat ends up at the fin slot here, but that result is not used: SortFacesIntoSlots picks the
// slot of a coat face from the direction it faces.
int SurfaceSlot(CreatureSpec::Surface surface) {
  switch (surface) {
    case CreatureSpec::Surface::Mouth:
      return CharacterModelBuilder::kMouthSlot;
    case CreatureSpec::Surface::Eye:
      return CharacterModelBuilder::kEyeSlot;
    case CreatureSpec::Surface::Coat:
    case CreatureSpec::Surface::Fin:
      break;
  }
  return CharacterModelBuilder::kFinSlot;
}

// Every part renderer carries all five materials and material i draws
// sub-mesh i, so each mesh gets five sub-meshes: its faces in the slots they
// show, the other slots empty (with fewer sub-meshes the spare materials
// would paint the whole part again).
void SortFacesIntoSlots(engine::Mesh& mesh, CreatureSpec::Surface surface) {
  // The faces are all copied out here before the mesh is changed below, so the loop never reads
  // triangles that are being rewritten.
  std::array<std::vector<std::int32_t>, CharacterModelBuilder::kSlotCount> slots;
  const std::vector<std::int32_t>& triangles = mesh.Triangles();
  const std::vector<Vector3>& v = mesh.Vertices();
  // Stepping by whole triples ignores an incomplete one at the end: 7 indices give two faces, and
  // the last index is dropped.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int slot = SurfaceSlot(surface);
    if (surface == CreatureSpec::Surface::Coat) {
      const Vector3& a = v[static_cast<std::size_t>(triangles[i])];
      const Vector3& b = v[static_cast<std::size_t>(triangles[i + 1])];
      const Vector3& c = v[static_cast<std::size_t>(triangles[i + 2])];
      // The normal is not unit length, so the tolerance is scaled by its magnitude instead of
      // dividing. A normal of (0, -2, 0) compares -2 with -0.0002 and goes to the bottom; a face
      // without area compares 0 with 0 and goes to the top.
      const Vector3 normal = Vector3::Cross(b - a, c - a);
      // Upright faces (a box's sides) count as the upper side.
      slot = normal.y >= -1e-4f * normal.Magnitude() ? CharacterModelBuilder::kTopSlot
                                                     : CharacterModelBuilder::kBottomSlot;
    }
    auto& list = slots[static_cast<std::size_t>(slot)];
    list.insert(list.end(), triangles.begin() + static_cast<std::ptrdiff_t>(i),
                triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  // The count comes first so that slots 0 to 4 exist when their lists are set, empty lists
  // included.
  mesh.SetSubMeshCount(CharacterModelBuilder::kSlotCount);
  for (int slot = 0; slot < CharacterModelBuilder::kSlotCount; ++slot) {
    mesh.SetTriangles(slots[static_cast<std::size_t>(slot)], slot);
  }
}

// The material list holds shared pointers, so the parts of a creature refer to the same five
// material objects. Changing one of those objects changes it on the whole creature.
GameObject* MeshObject(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                       const MaterialList& materials) {
  GameObject* object = GameObject::Create(name, parent);
  auto* renderer = object->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(std::move(mesh));
  renderer->SetSharedMaterials(materials);
  return object;
}

// Returns null when the spec does not own this motion. Otherwise the chosen CreatureAnimation
// builder runs with the creature's own motion values, and the clip is named after both, as in the
// creature's name followed by "_Swim".
std::shared_ptr<engine::AnimationClip> OwnClip(
    bool own, const CreatureSpec& spec, const char* clip,
    std::shared_ptr<engine::AnimationClip> (*make)(std::string, const CreatureAnimation::Motion&)) {
  if (!own) return nullptr;
  return make(spec.name + "_" + clip, spec.motion);
}

}  // namespace

GameObject* CharacterModelBuilder::Build(const CreatureSpec& spec,
                                         const std::shared_ptr<engine::RuntimeAnimatorController>& controller,
                                         const std::shared_ptr<engine::Material>& crownMaterial) {
  GameObject* root = GameObject::CreateTemplate(spec.name);
  engine::Transform* rootTransform = root->GetTransform();
  const MaterialList materials = CreatureMaterials(spec);

  auto bodyMesh = MeshBuilder::Ellipsoid(spec.name + "_Body", spec.bodyRadii);
  SortFacesIntoSlots(*bodyMesh, CreatureSpec::Surface::Coat);
  // The body is named by the same constant the clip curves use as their path, so the two cannot
  // drift apart.
  GameObject* body = MeshObject(CreatureAnimation::kBodyPath, rootTransform, std::move(bodyMesh), materials);
  for (const CreatureSpec::Part& part : spec.parts) {
    auto mesh = PartMesh(spec.name, part);
    SortFacesIntoSlots(*mesh, part.surface);
    // Parts are children of the body, so their positions are relative to it and they follow the
    // roll, swing and stretch the clips put on the body.
    GameObject* object = MeshObject(part.name, body->GetTransform(), std::move(mesh), materials);
    object->GetTransform()->SetLocalPositionAndRotation(part.position,
                                                        engine::Quaternion::Euler(part.eulerAngles));
  }

  GameObject* crown = GameObject::Create("Crown", rootTransform);
  // The height follows the body: a vertical radius of 1.0 puts the crown at 1.45.
  crown->GetTransform()->SetLocalPosition({0.0f, spec.bodyRadii.y + 0.45f, 0.0f});
  crown->AddComponent<engine::MeshFilter>()->SetSharedMesh(
      MeshBuilder::Cone(spec.name + "_Crown", 0.22f, 0.3f, 5));
  // The quarter turn about x carries the local z axis to the vertical.
  crown->GetTransform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  crown->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(crownMaterial);
  // Starts hidden; Character gets the pointer below, through which it can be shown.
  crown->SetActive(false);

  GameObject* mouth = GameObject::Create("Mouth", rootTransform);
  mouth->GetTransform()->SetLocalPosition(spec.mouthPosition);
  auto* mouthCollider = mouth->AddComponent<engine::SphereCollider>();
  // As a trigger the mouth reports overlaps without pushing other bodies away.
  mouthCollider->SetIsTrigger(true);
  mouthCollider->SetRadius(spec.mouthRadius);

  GameObject* hold = GameObject::Create("EatSharkPos", rootTransform);
  // The head points towards -z, so adding to z moves the hold point back into the mouth: a radius
  // of 0.4 sets it 0.2 behind the centre.
  hold->GetTransform()->SetLocalPosition(spec.mouthPosition + Vector3(0.0f, 0.0f, spec.mouthRadius * 0.5f));

  GameObject* lightObject = GameObject::Create("ModelLight", rootTransform);
  lightObject->GetTransform()->SetLocalPosition({0.0f, 2.0f, -2.0f});
  auto* light = lightObject->AddComponent<engine::Light>();
  light->SetIntensity(1.2f);
  // It lights the local player's model only, where the scene names that layer.
  const int localPlayerLayer = engine::LayerMask::NameToLayer("LocalPlayer");
  // The mask has one bit per layer, so layer 8 gives 256. A negative layer number must not reach
  // the shift; the light then keeps its default mask.
  if (localPlayerLayer >= 0) light->SetCullingMask(1 << localPlayerLayer);

  auto* character = root->AddComponent<Character>();
  character->Crown = crown;
  character->TopMaterialIndex = kTopSlot;
  character->BotMaterialIndex = kBottomSlot;
  character->EyeMaterialIndex = kEyeSlot;
  character->mouthColid = mouthCollider;
  character->eatSharkPos = hold->GetTransform();
  // A clip left null means the creature has no motion of its own for it. The shared controller
  // carries a general clip for each of these six motions.
  character->SwimClip = OwnClip(spec.ownSwim, spec, "Swim", &CreatureAnimation::SwimClip);
  character->JumpClip = OwnClip(spec.ownJump, spec, "Jump", &CreatureAnimation::JumpClip);
  character->GroundClip = OwnClip(spec.ownGround, spec, "Ground", &CreatureAnimation::GroundClip);
  character->AttackClip = OwnClip(spec.ownAttack, spec, "Attack", &CreatureAnimation::AttackClip);
  character->ShakeClip = OwnClip(spec.ownShake, spec, "Shake", &CreatureAnimation::ShakeClip);
  character->DeathClip = OwnClip(spec.ownDeath, spec, "Death", &CreatureAnimation::DeathClip);

  // The animator sits on the root because the curve paths, such as the one of the body, are
  // relative to it.
  root->AddComponent<engine::Animator>()->SetController(controller);
  return root;
}
